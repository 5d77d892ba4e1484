#pragma once

#include "BookContent.h"
#include "BookOptions.h"

#include <QString>

#include <atomic>
#include <functional>

class QIODevice;

namespace cradix::book {

// Thrown by a writer whose work was cancelled.
struct Cancelled
{
};

// Lays the book out on A4 pages and writes it as a PDF: the cover, the contents with page numbers,
// then the chapters the options ask for, with a running head and a page number on every page but
// the cover. Text stays text (an embedded CJK font), growth charts are vector drawings, and the
// photos are decoded one at a time, downscaled for print, as their page is written.
//
// A writer touches no widget and no connection: it can run on a thread of its own.
class BookWriter
{
public:
    // What the writer is doing ("成长纪事 · 3岁") and how far it has come, 0 to 100.
    using Progress = std::function<void(const QString &step, int percent)>;

    BookWriter(BookContent content, BookOptions options);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Checked between records and between pages; once set, write() throws Cancelled.
    void setCancelFlag(const std::atomic<bool> *cancelled) { m_cancelled = cancelled; }

    // Writes the whole book to `device`, which is open for writing. Throws Cancelled when cancelled.
    void write(QIODevice *device);

    // After write(): the number of pages, and the linked photos left out because their file is not
    // there or cannot be read as a picture.
    int pageCount() const { return m_pages; }
    int photosLeftOut() const { return m_photosLeftOut; }

    // The book's title, as its cover and running heads say: "小明的成长档案册".
    static QString titleOf(const BookContent &content);

private:
    BookContent m_content;
    BookOptions m_options;
    Progress m_progress;
    const std::atomic<bool> *m_cancelled = nullptr;
    int m_pages = 0;
    int m_photosLeftOut = 0;
};

} // namespace cradix::book
