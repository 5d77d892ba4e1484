/*
 * Turns an archive into a finished book file in two steps. stage reads the content through a
 * read-only connection that is gone before writing begins, then writes the book into a staged file
 * beside the target and removes that file on any exception. write follows stage with the rename
 * over the target. defaultOptions and defaultFileName each open their own connection and read only
 * the first tb_Birthdate row by RowKey. isArchiveFile compares a target with the archive and its
 * two log files.
 */
#include "BookJob.h"

#include "BookContent.h"
#include "BookFile.h"

#include "core/ChildAge.h"
#include "core/Errors.h"
#include "core/ReadOnlyArchive.h"
#include "core/Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace cradix::book {

namespace {

// A name as part of a file name: no folder separators, no control characters, no leading dots.
QString fileNamePart(QString name)
{
    QString out;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            continue;
        out += c;
    }
    // Dots are stripped only after the separators are gone, so "../x" first becomes "..x" in the
    // loop and then "x" here.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.trimmed();
}

} // namespace

BookOutcome BookJob::stage(const QString &archive, const QString &target, const BookOptions &options,
                           const BookWriter::Progress &progress, const std::atomic<bool> *cancelled)
{
    if (progress)
        progress(QStringLiteral("读取档案"), 0);
    BookContent content;
    {
        // The connection's scope ends with this block, so it no longer exists when the long
        // writing starts; only the content read from it goes on.
        const ReadOnlyArchive connection(archive);
        content = readContent(connection.database(), options);
    }
    // Cancellation is checked once between reading and writing; from here on the writer checks the
    // same flag at each progress report.
    if (cancelled && cancelled->load())
        throw Cancelled{};

    BookWriter writer(std::move(content), options);
    writer.setProgress(progress);
    writer.setCancelFlag(cancelled);
    const QString staged = BookFile::stagedNameFor(target);
    try {
        // Made inside the try, so that a failure to create the staged file is also followed by
        // discard, which does nothing when there is no file.
        BookFile file(staged);
        writer.write(&file);
        file.finish();
    } catch (...) {
        BookFile::discard(staged);
        // The same exception, Cancelled or Error, goes on to the caller once the staged file is
        // gone.
        throw;
    }
    // The book stays under its staged name; the caller decides when it replaces the target.
    return BookOutcome{staged, writer.pageCount(), writer.photosLeftOut()};
}

BookOutcome BookJob::write(const QString &archive, const QString &target, const BookOptions &options)
{
    const BookOutcome outcome = stage(archive, target, options);
    // Runs only after stage returned, so a stage that throws leaves the target as it was.
    BookFile::putInPlace(outcome.staged, target);
    return outcome;
}

BookOptions BookJob::defaultOptions(const QString &archive, const QDate &today)
{
    const ReadOnlyArchive connection(archive);
    BookOptions options;
    options.to = today;
    QSqlQuery birth = sql::run(connection.database(),
                               QStringLiteral("SELECT 出生日期 FROM tb_Birthdate ORDER BY RowKey LIMIT 1"));
    if (birth.next()) {
        // A stored date that cannot be read leaves from invalid, so the first record's day is used
        // instead.
        options.from = age::storedDate(birth.value(0).toString()).value_or(QDate());
    }
    if (!options.from.isValid())
        options.from = firstRecordDay(connection.database()).value_or(today);
    // A birth or first record dated after today is pulled back, so from never lies after to.
    if (options.from > today)
        options.from = today;
    return options;
}

QString BookJob::defaultFileName(const QString &archive, const QDate &today)
{
    const ReadOnlyArchive connection(archive);
    QSqlQuery names
        = sql::run(connection.database(),
                   QStringLiteral("SELECT 宝宝乳名, 宝宝姓名 FROM tb_Birthdate ORDER BY RowKey LIMIT 1"));
    QString name;
    if (names.next()) {
        // The first column is preferred; the second is used only when the first comes out empty
        // after cleaning, and the fixed fallback only when both do.
        name = fileNamePart(names.value(0).toString());
        if (name.isEmpty())
            name = fileNamePart(names.value(1).toString());
    }
    if (name.isEmpty())
        name = QStringLiteral("宝宝");
    return QStringLiteral("成长档案册-%1-%2.pdf").arg(name, today.toString(QStringLiteral("yyyyMMdd")));
}

bool BookJob::isArchiveFile(const QString &target, const QString &archive)
{
    const auto same = [](const QString &a, const QString &b) {
        const QFileInfo first(a);
        const QFileInfo second(b);
        // Canonical paths are compared only when both files exist; otherwise the cleaned absolute
        // paths are, so a target not yet made still matches by its spelling.
        if (first.exists() && second.exists())
            return first.canonicalFilePath() == second.canonicalFilePath();
        return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
    };
    // The two files named with -wal and -shm beside the archive count as the archive too, so none
    // of the three can be chosen as the target.
    for (const QString &own : {archive, archive + QStringLiteral("-wal"), archive + QStringLiteral("-shm")}) {
        if (same(target, own))
            return true;
    }
    return false;
}

} // namespace cradix::book
