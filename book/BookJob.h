#pragma once

#include "BookOptions.h"
#include "BookWriter.h"

#include <QDate>
#include <QString>

#include <atomic>

// Making a book from start to end, on whichever thread calls it: the archive read through a
// read-only connection of the job's own, the book written under a hidden name beside the chosen
// file, and only then put in its place. The window runs the writing on a thread of its own and
// puts the book in place on the interface thread; the command line does both in turn.
namespace cradix::book {

// What a written book came to.
struct BookOutcome
{
    QString staged; // the finished book under its hidden name, until it is put in place
    int pages = 0;
    int photosLeftOut = 0;
};

class BookJob
{
public:
    // Reads the archive at `archive` and writes the book for `target` under a hidden name beside it.
    // Throws Cancelled, or Error with the reason (the staged file removed either way).
    static BookOutcome stage(const QString &archive, const QString &target, const BookOptions &options,
                             const BookWriter::Progress &progress = {},
                             const std::atomic<bool> *cancelled = nullptr);
    // Both steps at once. Throws Error with the reason; `target` is untouched on failure.
    static BookOutcome write(const QString &archive, const QString &target, const BookOptions &options);

    // The range a book covers unless the user says otherwise: from the birth date (or, without one,
    // the first record) to `today`. Reads the archive at `archive`.
    static BookOptions defaultOptions(const QString &archive, const QDate &today);
    // "成长档案册-<乳名或姓名>-<YYYYMMDD>.pdf": the file name offered for a book made on `today`.
    static QString defaultFileName(const QString &archive, const QDate &today);

    // Whether `target` would overwrite the archive itself (or its log files).
    static bool isArchiveFile(const QString &target, const QString &archive);
};

} // namespace cradix::book
