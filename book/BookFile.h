#pragma once

#include <QIODevice>
#include <QString>

namespace cradix::book {

// The file a book is written to: a hidden file beside the chosen one, written straight to disk, and
// renamed to the chosen name only once the book is whole. A book that is cancelled or fails leaves
// nothing behind, and a file already there is only ever replaced by a whole book.
class BookFile : public QIODevice
{
    Q_OBJECT

public:
    // The hidden name beside `target` that a book for it is written under.
    static QString stagedNameFor(const QString &target);

    // Creates `staged` (never an existing file) and opens it for writing. Throws Error with the
    // reason when it cannot be made.
    explicit BookFile(const QString &staged);
    ~BookFile() override;

    // Brings what was written to the disk and closes the file. Throws Error with the reason when any
    // write failed (a full disk, a file too large).
    void finish();

    // Renames a finished staged file to `target`, replacing a file there. Throws Error with the
    // reason, leaving `target` as it was.
    static void putInPlace(const QString &staged, const QString &target);
    // Removes a staged file; nothing when there is none.
    static void discard(const QString &staged);

    // What an error number of the system means, in words a user understands.
    static QString reasonOf(int error);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_descriptor = -1;
    int m_failure = 0; // the first write's error number
};

} // namespace cradix::book
