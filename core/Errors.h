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
// the statement that failed is kept for the log and never shown. The database's own error code
// (SQLite's, as text) tells a damaged file from other failures.
class DbError : public Error
{
public:
    explicit DbError(const QString &text, const QString &statement = {}, const QString &code = {})
        : Error(text), m_statement(statement), m_code(code)
    {}
    const QString &statement() const { return m_statement; }
    const QString &code() const { return m_code; }

private:
    QString m_statement;
    QString m_code;
};

// A picture could not be decoded; carries the decoder's message.
class PictureError : public Error
{
public:
    using Error::Error;
};

} // namespace cradix
