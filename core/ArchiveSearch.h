#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QSqlDatabase;

// Finding a text in every record of the archive: every searched column of every kind
// (core/ArchiveKinds), any substring from one character up, Latin letters in either case. The text
// is always a bound value: a typed `%`, `_`, `\` or quote matches itself.
namespace cradix::search {

// One record that holds the text.
struct Hit
{
    int kind = 0; // its index in kinds::all()
    qint64 key = 0;
    QString date;  // as shown (a record date text); empty for an undated record
    QDate day;     // the date, when it reads as one
    QString title; // what names the record
    // A short piece of the first column that holds the text, on one line, and where the text is
    // in it.
    QString excerpt;
    int markStart = 0;
    int markLength = 0;
};

// The LIKE pattern that matches any text holding `term`, with `\` as its escape character.
QString likePattern(const QString &term);

// Every record holding `term` (nothing for a term that is empty after trimming), kind by kind in
// the kinds' order, the newest first within a kind, undated ones last; read through the data module.
QList<Hit> find(const QString &term);
// The same through a connection of one's own, so that it can run off the interface thread.
QList<Hit> find(const QString &term, const QSqlDatabase &db);

// The piece of `text` around the `length` characters at `at`: some context before, more after, on
// one line, with an ellipsis where it was cut. `markStart` receives where the hit is in the piece.
QString excerptAround(const QString &text, qsizetype at, qsizetype length, int &markStart);

} // namespace cradix::search
