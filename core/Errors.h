#pragma once

#include <QString>
#include <stdexcept>

// A failure that ends the handler that raised it; the application-wide handler shows its text
// in an error box and the program goes on (see CradixApplication).
class CradixError : public std::runtime_error
{
public:
    explicit CradixError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The database refused a statement or could not be opened; carries the database's own message.
class DbError : public CradixError
{
public:
    using CradixError::CradixError;
};

// A picture could not be decoded; carries the decoder's message.
class PictureError : public CradixError
{
public:
    using CradixError::CradixError;
};
