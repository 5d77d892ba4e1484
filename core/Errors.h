#pragma once

#include <QString>
#include <stdexcept>

namespace cradix {

// A failure that ends the handler that raised it: the guard around every handler shows its text in
// an error box and the program goes on (see Guard.h).
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The database refused a statement or could not be opened. The text is the database's own message;
// the statement that failed is kept for the log and never shown.
class DbError : public Error
{
public:
    explicit DbError(const QString &text, const QString &statement = {}) : Error(text), m_statement(statement)
    {}
    const QString &statement() const { return m_statement; }

private:
    QString m_statement;
};

// A picture could not be decoded; carries the decoder's message.
class PictureError : public Error
{
public:
    using Error::Error;
};

} // namespace cradix
