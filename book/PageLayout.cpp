/*
 * Measures text against a paint device and lays it out down A4 pages, recording each page's
 * drawing as deferred painter steps rather than painting at once. Sizes come from the device's
 * logical DPI, so the same layout fits any resolution. A vertical cursor moves down the body
 * rectangle, and a new page resets it to the body's top. Callers split text with lines() and then
 * place it with flowLines() or placeLine(), which breaks pages as room runs out.
 */
#include "PageLayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace cradix::book {

namespace {

// A4, and where the running head and the page number leave room for the body.
constexpr double PageWidthMm = 210;
constexpr double PageHeightMm = 297;
constexpr double SideMarginMm = 20;
constexpr double TopMarginMm = 24;
constexpr double BottomMarginMm = 22;

} // namespace

// Tabs become four spaces and newlines stay for paragraph splitting, while other control and
// format characters are dropped, so "a\tb" plus a zero-width space becomes "a    b".
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t')
            out += QStringLiteral("    ");
        else if (c == u'\n' || !(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format))
            out += c;
    }
    return out;
}

// Dots per mm come from the vertical logical DPI, so at 300 dpi one mm is about 11.81 dots and the
// page is about 2480 dots wide; the body is 170 by 251 mm.
PageLayout::PageLayout(QPaintDevice *device)
    : m_device(device), m_dotsPerMm(device->logicalDpiY() / 25.4),
      m_page(0, 0, PageWidthMm * m_dotsPerMm, PageHeightMm * m_dotsPerMm),
      m_body(mm(SideMarginMm), mm(TopMarginMm), mm(PageWidthMm - 2 * SideMarginMm),
             mm(PageHeightMm - TopMarginMm - BottomMarginMm))
{}

void PageLayout::newPage(const QString &section, bool plain)
{
    m_pages << Page{.section = section, .plain = plain, .steps = {}};
    m_y = m_body.top();
}

void PageLayout::freshPage(const QString &section)
{
    // An untouched, non-plain last page is reused by renaming its section, which avoids leaving a
    // blank page.
    if (m_pages.isEmpty() || !atTop() || m_pages.last().plain)
        newPage(section);
    else
        m_pages.last().section = section;
}

void PageLayout::ensureRoom(double height)
{
    // A block taller than a whole body is placed on a page that has no content yet, rather than
    // opening empty pages without end.
    if (height > room() && !atTop())
        newPage(section());
}

double PageLayout::lineHeight(const QFont &font, double spacing) const
{
    return QFontMetricsF(font, m_device).lineSpacing() * spacing;
}

double PageLayout::width(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, m_device).horizontalAdvance(text);
}

QList<TextLine> PageLayout::lines(const QString &text, const QFont &font, double width, double spacing) const
{
    const QFontMetricsF metrics(font, m_device);
    const double height = metrics.lineSpacing() * spacing;
    // The extra spacing goes above the glyphs, half of it, so that a line's ink sits in its middle.
    const double ascent = metrics.ascent() + (height - metrics.lineSpacing()) / 2;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<TextLine> out;
    for (const QString &paragraph : printable(text).split(u'\n')) {
        // Blank paragraphs still take one line of height, so empty lines keep their vertical
        // space.
        if (paragraph.trimmed().isEmpty()) {
            out << TextLine{QString(), height, ascent};
            continue;
        }
        QTextLayout layout(paragraph, font, m_device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            out << TextLine{paragraph.mid(line.textStart(), line.textLength()), height, ascent};
        }
        layout.endLayout();
    }
    return out;
}

void PageLayout::placeLine(const TextLine &line, const QFont &font, const QColor &colour, double left)
{
    // The copies captured below let the step be painted after this call returns, and empty lines
    // add no step but still advance the cursor.
    if (!line.text.isEmpty()) {
        const QPointF at(left, m_y + line.ascent);
        add([font, colour, at, text = line.text](QPainter &painter) {
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(at, text);
        });
    }
    m_y += line.height;
}

void PageLayout::flowLines(const QList<TextLine> &lines, const QFont &font, const QColor &colour, double left)
{
    for (const TextLine &line : lines) {
        ensureRoom(line.height);
        placeLine(line, font, colour, left);
    }
}

} // namespace cradix::book
