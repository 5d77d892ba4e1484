#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QPaintDevice;
class QPainter;

namespace cradix::book {

// One step of drawing a page, run when the page is painted.
using PaintStep = std::function<void(QPainter &)>;

// A page as laid out: what it draws, and what its running head says.
struct Page
{
    QString section;    // the running head's right-hand side: the chapter or the year
    bool plain = false; // the cover: no running head and no page number
    QList<PaintStep> steps;
};

// A line of text as broken to a width.
struct TextLine
{
    QString text;
    double height = 0; // from the top of this line to the top of the next
    double ascent = 0;
};

// Lays A4 pages out in the units of a paint device (the PDF writer): a cursor runs down the body of
// the page, and whatever does not fit in the room left goes on a new page. Text is broken into
// lines here and placed line by line, so that a page break only ever falls between two lines.
class PageLayout
{
public:
    // `device` gives the units (its resolution) and the fonts' metrics; nothing is painted here.
    explicit PageLayout(QPaintDevice *device);

    // Millimetres in the device's units.
    double mm(double millimetres) const { return millimetres * m_dotsPerMm; }
    double dotsPerMm() const { return m_dotsPerMm; }
    // The whole page, and its body: below the running head and above the page number.
    QRectF pageRect() const { return m_page; }
    QRectF body() const { return m_body; }

    // Starts a new page whose running head names `section`.
    void newPage(const QString &section, bool plain = false);
    // A new page only when the current one has something on it.
    void freshPage(const QString &section);
    QList<Page> &pages() { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    Page &page() { return m_pages.last(); }
    // The number of the page being laid out, counting from 1.
    int pageNumber() const { return pageCount(); }
    QString section() const { return m_pages.isEmpty() ? QString() : m_pages.last().section; }

    // The cursor: where the next thing goes on the current page.
    double y() const { return m_y; }
    void setY(double y) { m_y = y; }
    void advance(double dy) { m_y += dy; }
    double room() const { return m_body.bottom() - m_y; }
    bool atTop() const { return m_y <= m_body.top() + 0.5; }
    // A new page (with the same running head) unless `height` fits in the room left.
    void ensureRoom(double height);

    void add(PaintStep step) { m_pages.last().steps << std::move(step); }

    // Text broken into lines no wider than `width`; "\n" starts a new paragraph and an empty
    // paragraph is an empty line. Tabs become blanks and other control characters are dropped.
    QList<TextLine> lines(const QString &text, const QFont &font, double width, double spacing = 1.0) const;
    // The height of one line of `font` with `spacing`.
    double lineHeight(const QFont &font, double spacing = 1.0) const;
    // The width of a text in `font`.
    double width(const QString &text, const QFont &font) const;

    // Places one line with its top at the cursor, at `left`.
    void placeLine(const TextLine &line, const QFont &font, const QColor &colour, double left);
    // Places lines from the cursor down, going on to new pages as needed.
    void flowLines(const QList<TextLine> &lines, const QFont &font, const QColor &colour, double left);

private:
    QPaintDevice *m_device;
    double m_dotsPerMm;
    QRectF m_page;
    QRectF m_body;
    QList<Page> m_pages;
    double m_y = 0;
};

// A text as the book prints it: tabs as blanks, no other control characters but line breaks.
QString printable(const QString &text);

} // namespace cradix::book
