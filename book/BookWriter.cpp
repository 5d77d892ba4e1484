/*
 * Lays out the whole book before painting any of it. Composer walks the chapters in a fixed order,
 * asking PageLayout for wrapped lines, room and new pages and queuing paint steps on each page;
 * BookWriter::write then replays those steps page by page into a QPdfWriter on the given device.
 * The contents pages are reserved right after the cover from a count of the entries the chapters
 * will add, and filled only at the end, when every page number is known. Photos are measured
 * during layout but decoded inside their paint step, so one at a time is held. Progress runs from
 * 0 to 15 percent while records are composed and from 15 to 100 while pages are painted, and each
 * report checks the cancel flag first.
 */
#include "BookWriter.h"

#include "BookChart.h"
#include "BookPhoto.h"
#include "PageLayout.h"

#include "core/ChildAge.h"
#include "core/DisplayText.h"
#include "core/Errors.h"
#include "core/GrowthCurves.h"
#include "core/JpegDecoder.h"

#include <QIODevice>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace cradix::book {

namespace {

// The book's colours: dark grey ink, a warm red-brown for headings, a pale tint behind labels.
const QColor Ink(45, 45, 48);
const QColor Muted(118, 114, 112);
const QColor Accent(168, 78, 62);
const QColor Tint(248, 237, 231);
const QColor Stripe(251, 247, 245);
const QColor RuleColour(214, 200, 194);

// Units of the PDF: 600 to the inch, fine enough for hairlines.
constexpr int Resolution = 600;
// Photos are printed at 200 pixels to the inch: sharp on paper, small in the file.
constexpr double PhotoDpi = 200;

QFont bookFont(double points, bool bold = false)
{
    QFont font;
    // A font whose glyphs embed as TrueType, so that the PDF carries it and its text can be copied.
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Droid Sans Fallback")});
    font.setPointSizeF(points);
    font.setBold(bold);
    // Hinting is turned off so the outlines are not snapped to the device grid at this high
    // resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// One set per Composer, every font built by bookFont; the sizes are in points.
struct Fonts
{
    QFont body = bookFont(10.5);
    QFont bodyBold = bookFont(10.5, true);
    QFont recordTitle = bookFont(12, true);
    QFont small = bookFont(8.5);
    QFont smallBold = bookFont(8.5, true);
    QFont tiny = bookFont(7.5);
    QFont subheading = bookFont(14, true);
    QFont chapter = bookFont(24, true);
    QFont year = bookFont(34, true);
    QFont coverTitle = bookFont(34, true);
    QFont coverName = bookFont(24, true);
    QFont coverText = bookFont(12);
};

QString longDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy年M月d日"));
}

// A record date text as growth::compute reads it.
QString recordDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy年MM月dd日"));
}

// A negative band means none was chosen; band 2 reads as the stage from 2 to 3 years.
QString bandText(int band)
{
    return band >= 0 ? QStringLiteral("%1-%2 岁阶段").arg(band).arg(band + 1)
                     : QStringLiteral("未选择年龄段");
}

// A part of the year-by-year chapters: one year of the child's life (or one calendar year, when
// the archive has no birth date), the time before the birth, or the records without a day.
struct Period
{
    // Whole years of age since the birth, -1 before the birth, the calendar year when there is no
    // birth date, or INT_MAX for records without a day; periods() orders the chapters by it.
    int key = 0;
    QString heading;
    // The first and last day the period covers, clipped to the book's range, or a note for the
    // periods without such days.
    QString span;
    QList<const Record *> records;
    QList<const SchoolExam *> schoolExams;
};

// Level 1 is a chapter and is printed bold; level 2 is a period under the year-by-year chapter and
// is indented. page is counted from one, as the footer numbers are.
struct ContentsEntry
{
    QString title;
    int level = 1;
    int page = 0;
};

// A line of a record with its font and colour.
struct StyledLine
{
    TextLine line;
    QFont font;
    QColor colour;
};

struct PhotoBlock
{
    QString path;
    QSizeF size;
    QList<TextLine> caption;
    double height = 0; // with the caption
};

struct TableColumn
{
    QString title;
    double share; // of the body's width
    Qt::Alignment align = Qt::AlignLeft;
};

// Builds every page's paint steps in the PageLayout it is given without painting anything. It
// holds references to the content, the options and the layout, which must outlive it; its paint
// steps also capture this, so painting must happen while it lives, as it does inside
// BookWriter::write.
class Composer
{
public:
    Composer(const BookContent &content, const BookOptions &options, PageLayout &layout,
             std::function<void(const QString &, int)> progress)
        : m_content(content), m_options(options), m_layout(layout), m_progress(std::move(progress)),
          m_title(BookWriter::titleOf(content))
    {}

    void compose();
    int photosLeftOut() const { return m_photosLeftOut; }

private:
    double mm(double v) const { return m_layout.mm(v); }
    void step(const QString &what);

    void cover();
    void messagePage();
    void reserveContents(int entries);
    void fillContents();
    void chapterHeading(const QString &title);
    void subheading(const QString &title);
    void paragraph(const QString &text, const QFont &font, const QColor &colour, double spacing = 1.55);
    void table(const QList<TableColumn> &columns, const QList<QStringList> &rows, bool lastRowsBold = false,
               int boldRows = 0);

    void birthData();
    void growthCharts();
    void period(const Period &period);
    void record(const Record &record, const QString &section);
    void schoolExams(const QList<const SchoolExam *> &exams);
    void accounts();
    void family();

    QList<Period> periods() const;
    QString ageOn(const QDate &day) const;
    bool canChart() const;

    const BookContent &m_content;
    const BookOptions &m_options;
    PageLayout &m_layout;
    std::function<void(const QString &, int)> m_progress;
    Fonts m_fonts;
    QString m_title;
    // Stays true when there is no message at all, so then no message page and no contents entry
    // for it are made.
    bool m_messageOnCover = true;
    QList<Period> m_periods;
    QList<ContentsEntry> m_contents;
    // The page number, from one, of the first reserved contents page; fillContents turns it into
    // an index into pages().
    int m_contentsFirstPage = 0;
    int m_contentsPages = 0;
    int m_recordsDone = 0;
    // Only the records of the periods count towards the composing progress; chapters other than
    // the periods report whatever share was last reached.
    int m_recordsTotal = 0;
    int m_photosLeftOut = 0;
};

void Composer::step(const QString &what)
{
    // Composing takes the first 15 percent: 320 of 640 records done gives 15 * 320 / 640 = 7.
    // Multiplying first keeps the integer division from dropping to zero.
    const int percent = m_recordsTotal > 0 ? 15 * m_recordsDone / m_recordsTotal : 0;
    m_progress(what, percent);
}

QString Composer::ageOn(const QDate &day) const
{
    // An empty text tells callers to show no age, when there is no birth date or the day is
    // unknown.
    if (!m_content.birth.isValid() || !day.isValid())
        return {};
    return age::text(m_content.birth, day);
}

bool Composer::canChart() const
{
    // Charts need both a birth date and a sex that who::sexOf recognises; growthCharts
    // dereferences the sex only after this check.
    return m_content.birth.isValid() && who::sexOf(m_content.sex).has_value();
}

// Groups the records, and the school exams when the year chapters are on, into periods and returns
// them in key order: before the birth first, then each year of age (or calendar year), with the
// records without a day last.
QList<Period> Composer::periods() const
{
    const QDate birth = m_content.birth;
    QMap<int, Period> byKey;
    const auto periodOf = [&](const QDate &day) -> Period & {
        // INT_MAX sorts the period of records without a day after every other key.
        int key = INT_MAX; // no day
        if (day.isValid()) {
            if (birth.isValid()) {
                const std::optional<age::Age> old = age::between(birth, day);
                // A day for which age::between gives no age goes to the -1 period, headed as the
                // time before the birth.
                key = old ? old->years : -1;
            } else {
                key = day.year();
            }
        }
        // operator[] makes the period on first use, so each key appears once however many records
        // share it.
        Period &period = byKey[key];
        period.key = key;
        return period;
    };
    for (const Record &record : m_content.records)
        periodOf(record.date).records << &record;
    if (m_options.years) {
        for (const SchoolExam &exam : m_content.schoolExams)
            periodOf(exam.date).schoolExams << &exam;
    }
    // Keeps a span within the book's range: a year of age from 3 March 2020 to 2 March 2021 with
    // from set to 1 June 2020 reads from 1 June 2020.
    const auto clipped = [&](QDate start, QDate end) {
        if (m_options.from.isValid() && start < m_options.from)
            start = m_options.from;
        if (m_options.to.isValid() && end > m_options.to)
            end = m_options.to;
        return QStringLiteral("%1 — %2").arg(longDate(start), longDate(end));
    };
    QList<Period> list;
    // A QMap iterates by ascending key, which fixes the order of the chapters.
    for (Period &period : byKey) {
        if (period.key == INT_MAX) {
            period.heading = QStringLiteral("宝宝之最");
            period.span = birth.isValid() ? QStringLiteral("未选择年龄段的记录")
                                          : QStringLiteral("填写出生日期后，这些记录会归入各自的年龄段");
        } else if (!birth.isValid()) {
            period.heading = QStringLiteral("%1年").arg(period.key);
            period.span = clipped(QDate(period.key, 1, 1), QDate(period.key, 12, 31));
        } else if (period.key < 0) {
            period.heading = QStringLiteral("出生以前");
            period.span = QStringLiteral("%1 出生").arg(longDate(birth));
        } else {
            period.heading
                = period.key == 0 ? QStringLiteral("出生第一年") : QStringLiteral("%1岁").arg(period.key);
            // A year of age runs from a birthday to the day before the next: with a birth on 3
            // March 2020, key 1 spans 3 March 2021 to 2 March 2022.
            period.span = clipped(birth.addYears(period.key), birth.addYears(period.key + 1).addDays(-1));
        }
        list << period;
    }
    return list;
}

// --- The cover and the contents -----------------------------------------------------------------

void Composer::cover()
{
    // A plain page, so BookWriter::write paints no running head or page number on it.
    m_layout.newPage(QString(), /*plain=*/true);
    const QRectF page = m_layout.pageRect();
    const double centre = page.center().x();
    const Fonts &f = m_fonts;

    // A double frame around the page.
    const QRectF outer = page.adjusted(mm(14), mm(14), -mm(14), -mm(14));
    const QRectF inner = outer.adjusted(mm(2.2), mm(2.2), -mm(2.2), -mm(2.2));
    // Values are captured by copy because the step runs only when the page is painted; this is
    // captured for mm().
    m_layout.add([outer, inner, this](QPainter &p) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Accent, mm(0.6)));
        p.drawRoundedRect(outer, mm(4), mm(4));
        p.setPen(QPen(RuleColour, mm(0.25)));
        p.drawRoundedRect(inner, mm(3), mm(3));
        p.restore();
    });

    // Places only the first line that lines() wraps the text into, centred on the width of the
    // whole text; topMm is measured from the top edge of the page.
    const auto centred = [&](const QString &text, const QFont &font, const QColor &colour, double topMm) {
        const double w = m_layout.width(text, font);
        const TextLine line = m_layout.lines(text, font, page.width()).value(0);
        m_layout.setY(mm(topMm));
        m_layout.placeLine(line, font, colour, centre - w / 2);
    };
    centred(QStringLiteral("成长档案册"), f.coverTitle, Accent, 40);

    // The avatar, or the first character of the name in a circle.
    const QRectF portrait(centre - mm(34), mm(72), mm(68), mm(68));
    QImage avatar;
    if (!m_content.avatar.isEmpty()) {
        try {
            // One and a half times what PhotoDpi needs for 68 mm: 68 / 25.4 * 200 * 1.5 gives 803
            // pixels a side.
            const int pixels = int(68 / 25.4 * PhotoDpi * 1.5);
            avatar = JpegDecoder::thumbnail(m_content.avatar, QSize(pixels, pixels));
        } catch (const Error &) {
            avatar = QImage(); // an avatar that cannot be decoded leaves the circle
        }
    }
    if (!avatar.isNull()) {
        // The avatar keeps its proportions inside the 68 mm square and is centred in it, so a wide
        // picture leaves space above and below.
        const QSizeF shown = QSizeF(avatar.size()).scaled(portrait.size(), Qt::KeepAspectRatio);
        const QRectF at(portrait.center().x() - shown.width() / 2, portrait.center().y() - shown.height() / 2,
                        shown.width(), shown.height());
        m_layout.add([avatar, at, this](QPainter &p) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            clip.addRoundedRect(at, mm(5), mm(5));
            p.setClipPath(clip);
            p.drawImage(at, avatar);
            p.setClipping(false);
            p.setPen(QPen(RuleColour, mm(0.4)));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(at, mm(5), mm(5));
            p.restore();
        });
    } else {
        const QString initial = m_content.childName().left(1);
        QFont big = bookFont(60, true);
        const double w = m_layout.width(initial, big);
        m_layout.add([portrait, initial, big, w, this](QPainter &p) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Tint);
            p.drawEllipse(portrait);
            p.setFont(big);
            p.setPen(Accent);
            const QFontMetricsF metrics(big, p.device());
            // Moving the baseline down by half of ascent minus descent puts the middle of the
            // glyph on the circle's centre.
            p.drawText(QPointF(portrait.center().x() - w / 2,
                               portrait.center().y() + (metrics.ascent() - metrics.descent()) / 2),
                       initial);
            p.restore();
        });
    }

    centred(m_content.childName(), f.coverName, Ink, 150);
    double next = 164;
    // A line for the milk name shows only when both names are filled and differ; next moves 8 mm
    // down for each line that is shown.
    if (!m_content.name.isEmpty() && !m_content.milkName.isEmpty() && m_content.milkName != m_content.name) {
        centred(QStringLiteral("乳名：%1").arg(m_content.milkName), f.coverText, Muted, next);
        next += 8;
    }
    if (m_content.birth.isValid()) {
        centred(QStringLiteral("%1 出生").arg(longDate(m_content.birth)), f.coverText, Muted, next);
        next += 8;
    }

    // The parents' message, when it fits the cover; a longer one gets a page of its own.
    if (!m_content.message.isEmpty()) {
        const double width = mm(128);
        const QList<TextLine> lines
            = m_layout.lines(QStringLiteral("“%1”").arg(m_content.message), f.coverText, width, 1.6);
        double height = 0;
        for (const TextLine &line : lines)
            height += line.height;
        // A message taller than 62 mm at the 128 mm width gets its own page after the contents,
        // which also adds one contents entry in compose().
        m_messageOnCover = height <= mm(62);
        if (m_messageOnCover) {
            m_layout.setY(mm(next + 14));
            // y is captured before the lines move it, so the short rule sits 5 mm above the
            // message's first line.
            m_layout.add([this, y = m_layout.y(), centre](QPainter &p) {
                p.setPen(QPen(RuleColour, mm(0.3)));
                p.drawLine(QPointF(centre - mm(12), y - mm(5)), QPointF(centre + mm(12), y - mm(5)));
            });
            for (const TextLine &line : lines)
                m_layout.placeLine(line, f.coverText, Ink,
                                   centre - m_layout.width(line.text, f.coverText) / 2);
        }
    }

    // The span of the book.
    QStringList range;
    range << (m_options.from.isValid() ? longDate(m_options.from) : QStringLiteral("最早的记录"));
    range << (m_options.to.isValid() ? longDate(m_options.to) : QStringLiteral("最近的记录"));
    // 252 mm from the top places the range near the foot, above the inner frame whose edge lies at
    // 297 - 14 - 2.2 = 280.8 mm.
    centred(range.join(QStringLiteral(" — ")), f.coverText, Muted, 252);
}

void Composer::messagePage()
{
    // Called right after the contents are reserved, so its entry is the first in m_contents and
    // its page follows the contents pages.
    m_layout.newPage(QStringLiteral("父母寄语"));
    m_contents << ContentsEntry{QStringLiteral("父母寄语"), 1, m_layout.pageNumber()};
    chapterHeading(QStringLiteral("父母寄语"));
    paragraph(m_content.message, m_fonts.body, Ink, 1.8);
}

void Composer::reserveContents(int entries)
{
    // The contents come right after the cover; their page numbers are known once every chapter
    // has been laid out, so their pages are kept free until then.
    const double titleHeight = mm(26);
    // The same entry height fillContents steps by, so the pages reserved here hold what it writes.
    const double entryHeight = m_layout.lineHeight(m_fonts.body, 1.9);
    // Entries that fit on the first page below the 26 mm title, and on each later page with the
    // whole body free.
    const int first = int((m_layout.body().height() - titleHeight) / entryHeight);
    const int other = int(m_layout.body().height() / entryHeight);
    // The rest is rounded up to whole pages: with first = 30, other = 35 and 40 entries, 1 + (10 +
    // 34) / 35 = 2 pages. entries has to match what compose() will add, since fillContents writes
    // only into these pages.
    m_contentsPages = 1 + (entries > first ? (entries - first + other - 1) / other : 0);
    // The pages made in the loop below are numbered from the current page count plus one.
    m_contentsFirstPage = m_layout.pageCount() + 1;
    for (int i = 0; i < m_contentsPages; ++i)
        m_layout.newPage(QStringLiteral("目录"));
    // The next chapter starts on a page of its own.
    m_layout.setY(m_layout.body().bottom());
}

void Composer::fillContents()
{
    // Writes straight into the reserved pages through pages(), since the layout's own position is
    // by now far past them.
    QList<Page> &pages = m_layout.pages();
    // From the page number, counted from one, to an index into pages.
    int page = m_contentsFirstPage - 1;
    const QRectF body = m_layout.body();
    const double entryHeight = m_layout.lineHeight(m_fonts.body, 1.9);
    double y = body.top();

    // The title, as a chapter heading on the first page.
    {
        const TextLine title = m_layout.lines(QStringLiteral("目录"), m_fonts.chapter, body.width()).value(0);
        const QFont font = m_fonts.chapter;
        // The same look as chapterHeading, drawn by hand because chapterHeading works only at the
        // layout's current position.
        pages[page].steps << [title, font, body, this](QPainter &p) {
            p.setFont(font);
            p.setPen(Accent);
            p.drawText(QPointF(body.left(), body.top() + title.ascent), title.text);
            p.setPen(QPen(RuleColour, mm(0.35)));
            const double rule = body.top() + title.height + mm(3);
            p.drawLine(QPointF(body.left(), rule), QPointF(body.right(), rule));
        };
        // The same 26 mm reserveContents set aside for the title on the first page.
        y += mm(26);
    }
    // With no entries at all, the first reserved page holds only the title and one line saying the
    // range has no records for the book.
    if (m_contents.isEmpty()) {
        const QFont font = m_fonts.body;
        pages[page].steps << [font, body, y](QPainter &p) {
            p.setFont(font);
            p.setPen(Muted);
            p.drawText(QPointF(body.left(), y + QFontMetricsF(font, p.device()).ascent()),
                       QStringLiteral("这段时间里，档案中还没有可以放进档案册的记录。"));
        };
        return;
    }
    for (const ContentsEntry &entry : std::as_const(m_contents)) {
        // An entry that would cross the bottom goes to the next reserved page; the 0.5 units allow
        // for rounding, as in record().
        if (y + entryHeight > body.bottom() + 0.5) {
            ++page;
            y = body.top();
        }
        const bool chapter = entry.level == 1;
        const QFont font = chapter ? m_fonts.bodyBold : m_fonts.body;
        const QColor colour = chapter ? Ink : Muted;
        // Entries under a chapter are indented 8 mm and drawn in the muted colour.
        const double indent = chapter ? 0 : mm(8);
        const double titleWidth = m_layout.width(entry.title, font);
        const QString number = QString::number(entry.page);
        const double numberWidth = m_layout.width(number, font);
        // The baseline lies at 70 percent of the entry's height, so the text sits in its upper
        // part.
        const double baseline = y + entryHeight * 0.7;
        // Everything is copied into the step; the widths were measured during layout so the number
        // is right-aligned and the dots fit between title and number.
        pages[page].steps << [=, this](QPainter &p) {
            p.setFont(font);
            p.setPen(colour);
            p.drawText(QPointF(body.left() + indent, baseline), entry.title);
            p.drawText(QPointF(body.right() - numberWidth, baseline), number);
            // Dots lead the eye from the title to its page.
            QPen dots(RuleColour.darker(120), mm(0.35));
            dots.setStyle(Qt::DotLine);
            p.setPen(dots);
            const double lineY = baseline - mm(0.6);
            p.drawLine(QPointF(body.left() + indent + titleWidth + mm(3), lineY),
                       QPointF(body.right() - numberWidth - mm(3), lineY));
        };
        y += entryHeight;
    }
}

// --- Shared pieces --------------------------------------------------------------------------------

void Composer::chapterHeading(const QString &title)
{
    // Only the first wrapped line of the title is placed.
    const TextLine line = m_layout.lines(title, m_fonts.chapter, m_layout.body().width()).value(0);
    m_layout.placeLine(line, m_fonts.chapter, Accent, m_layout.body().left());
    // placeLine has already moved y below the heading, so the rule sits 3 mm under it and the next
    // content starts 8 mm under the rule.
    const double rule = m_layout.y() + mm(3);
    const QRectF body = m_layout.body();
    m_layout.add([rule, body, this](QPainter &p) {
        p.setPen(QPen(RuleColour, mm(0.35)));
        p.drawLine(QPointF(body.left(), rule), QPointF(body.right(), rule));
    });
    m_layout.setY(rule + mm(8));
}

void Composer::subheading(const QString &title)
{
    // The width passed is the body's, so lines.first() exists for any heading and gives the line
    // height for the room check.
    const QList<TextLine> lines = m_layout.lines(title, m_fonts.subheading, m_layout.body().width(), 1.3);
    // A heading never stands alone at the foot of a page.
    m_layout.ensureRoom(lines.first().height * lines.size() + mm(24));
    // No gap above at the top of a page, so a heading there starts flush with the body.
    if (!m_layout.atTop())
        m_layout.advance(mm(4));
    const double top = m_layout.y();
    const double left = m_layout.body().left();
    // A thin accent bar beside the first line, from 18 to 82 percent of its height, with the text
    // 3.5 mm to its right.
    m_layout.add([top, left, h = lines.first().height, this](QPainter &p) {
        p.fillRect(QRectF(left, top + h * 0.18, mm(1.2), h * 0.64), Accent);
    });
    for (const TextLine &line : lines)
        m_layout.placeLine(line, m_fonts.subheading, Ink, left + mm(3.5));
    m_layout.advance(mm(2));
}

void Composer::paragraph(const QString &text, const QFont &font, const QColor &colour, double spacing)
{
    m_layout.flowLines(m_layout.lines(text, font, m_layout.body().width(), spacing), font, colour,
                       m_layout.body().left());
}

// Lays out a table at the current position, the header row repeated at the top of each page a row
// breaks onto. With lastRowsBold, the last boldRows rows use the bold font, as accounts() does for
// its total and balance.
void Composer::table(const QList<TableColumn> &columns, const QList<QStringList> &rows, bool lastRowsBold,
                     int boldRows)
{
    const QRectF body = m_layout.body();
    const double padX = mm(1.8);
    const double padY = mm(1.1);
    QList<double> lefts;
    QList<double> widths;
    double x = body.left();
    for (const TableColumn &column : columns) {
        lefts << x;
        // Shares are fractions of the body's width; every caller's shares add up to 1, so the
        // table spans the body.
        widths << body.width() * column.share;
        x += widths.last();
    }

    struct Row
    {
        QList<QList<TextLine>> cells;
        double height = 0;
        bool header = false;
        bool bold = false;
    };
    // A row is as tall as its tallest cell plus the padding above and below; texts.value(i) gives
    // an empty cell when a row has fewer texts than columns.
    const auto rowOf = [&](const QStringList &texts, bool header, bool bold) {
        Row row{.cells = {}, .height = 0, .header = header, .bold = bold};
        // Header and bold rows use the bold small font for both measuring and drawing, so widths
        // agree with what is painted.
        const QFont &font = header || bold ? m_fonts.smallBold : m_fonts.small;
        double tallest = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const QList<TextLine> lines = m_layout.lines(texts.value(i), font, widths[i] - 2 * padX, 1.25);
            double h = 0;
            for (const TextLine &line : lines)
                h += line.height;
            tallest = std::max(tallest, h);
            row.cells << lines;
        }
        row.height = tallest + 2 * padY;
        return row;
    };
    QStringList titles;
    for (const TableColumn &column : columns)
        titles << column.title;
    const Row header = rowOf(titles, true, false);

    const auto place = [&](const Row &row, int index) {
        const double top = m_layout.y();
        // x ends at the right edge of the last column, so the band covers every column.
        const QRectF band(body.left(), top, x - body.left(), row.height);
        // An invalid QColor means no fill; odd data rows get the stripe, even ones nothing.
        const QColor fill = row.header ? Tint : (index % 2 == 1 ? Stripe : QColor());
        m_layout.add([band, fill, header = row.header, this](QPainter &p) {
            if (fill.isValid())
                p.fillRect(band, fill);
            p.setPen(QPen(header ? Accent : RuleColour, mm(header ? 0.3 : 0.15)));
            p.drawLine(band.bottomLeft(), band.bottomRight());
        });
        const QFont font = row.header || row.bold ? m_fonts.smallBold : m_fonts.small;
        const QColor colour = row.header ? Accent : Ink;
        for (int i = 0; i < row.cells.size(); ++i) {
            double y = top + padY;
            for (const TextLine &line : row.cells[i]) {
                double left = lefts[i] + padX;
                // Right and centred cells are placed from each line's measured width within the
                // column, less the padding.
                if (columns[i].align & Qt::AlignRight)
                    left = lefts[i] + widths[i] - padX - m_layout.width(line.text, font);
                else if (columns[i].align & Qt::AlignHCenter)
                    left = lefts[i] + (widths[i] - m_layout.width(line.text, font)) / 2;
                // A line without text still takes its height but adds no step.
                if (!line.text.isEmpty()) {
                    const QPointF at(left, y + line.ascent);
                    m_layout.add([font, colour, at, text = line.text](QPainter &p) {
                        p.setFont(font);
                        p.setPen(colour);
                        p.drawText(at, text);
                    });
                }
                y += line.height;
            }
        }
        m_layout.advance(row.height);
    };

    // The header is kept with 12 mm more, so it does not stand alone at the foot of a page.
    m_layout.ensureRoom(header.height + mm(12));
    place(header, 0);
    for (int i = 0; i < rows.size(); ++i) {
        // With 5 rows and boldRows 2, rows 3 and 4 are bold, since i >= 5 - 2.
        const bool bold = lastRowsBold && i >= rows.size() - boldRows;
        const Row row = rowOf(rows[i], false, bold);
        // A row that does not fit opens a new page in the same section and repeats the header
        // there.
        if (row.height > m_layout.room()) {
            m_layout.newPage(m_layout.section());
            place(header, 0);
        }
        // The row's own index keeps the stripes alternating across page breaks.
        place(row, i);
    }
    m_layout.advance(mm(4));
}

// --- The chapters ---------------------------------------------------------------------------------

void Composer::birthData()
{
    const QString section = QStringLiteral("出生资料");
    step(section);
    m_layout.freshPage(section);
    // The entry takes the page number after freshPage, so the contents point to where the chapter
    // starts.
    m_contents << ContentsEntry{section, 1, m_layout.pageNumber()};
    chapterHeading(section);

    // The facts in two columns of label and value.
    const QRectF body = m_layout.body();
    const double columnWidth = (body.width() - mm(10)) / 2;
    const double labelWidth = mm(24);
    const QList<Fact> &facts = m_content.birthFacts;
    // The first column takes the extra fact when the count is odd: 7 facts give 4 and 3.
    const int perColumn = int((facts.size() + 1) / 2);
    const double top = m_layout.y();
    double bottom = top;
    for (int column = 0; column < 2; ++column) {
        // Both columns start from the same top; bottom keeps the lower end of the two.
        m_layout.setY(top);
        const double left = body.left() + column * (columnWidth + mm(10));
        for (int i = column * perColumn; i < std::min<int>(int(facts.size()), (column + 1) * perColumn);
             ++i) {
            const QList<TextLine> values
                = m_layout.lines(facts[i].value, m_fonts.body, columnWidth - labelWidth, 1.7);
            // Only the first line of a label is placed, in a fixed 24 mm.
            const TextLine label = m_layout.lines(facts[i].label, m_fonts.body, labelWidth, 1.7).value(0);
            const double lineTop = m_layout.y();
            m_layout.placeLine(label, m_fonts.body, Muted, left);
            // Back to the label's top, so the value lines start beside it on the same line.
            m_layout.setY(lineTop);
            for (const TextLine &value : values)
                m_layout.placeLine(value, m_fonts.bodyBold, Ink, left + labelWidth);
            const double separator = m_layout.y();
            m_layout.add([left, columnWidth, separator, this](QPainter &p) {
                p.setPen(QPen(RuleColour, mm(0.15)));
                p.drawLine(QPointF(left, separator), QPointF(left + columnWidth, separator));
            });
            m_layout.advance(mm(1));
        }
        bottom = std::max(bottom, m_layout.y());
    }
    m_layout.setY(bottom + mm(6));
}

void Composer::growthCharts()
{
    const QString section = QStringLiteral("成长曲线");
    step(section);
    m_layout.freshPage(section);
    m_contents << ContentsEntry{section, 1, m_layout.pageNumber()};
    chapterHeading(section);

    if (canChart()) {
        paragraph(
            QStringLiteral("图中的参考线来自世界卫生组织（WHO）的儿童生长标准（0–5岁，2006年）和生长参考值"
                           "（5–19岁，2007年）：浅蓝色带为第3至第97百分位，绿线为中位数，红点是宝宝每次体检的"
                           "测量值。每个孩子都有自己的生长节奏，曲线仅供参考；如有疑问，请咨询儿科医生。"),
            m_fonts.small, Muted, 1.5);
        m_layout.advance(mm(4));
        QList<growth::Exam> exams;
        for (const ExamRow &row : m_content.exams)
            exams << growth::Exam{recordDateText(row.date), row.height, row.weight, row.head};
        // canChart() has already checked that the sex is recognised.
        const who::Sex sex = *who::sexOf(m_content.sex);
        const growth::Curves curves = growth::compute(sex, m_content.birth, exams);
        for (growth::Indicator indicator : who::Indicators) {
            // An indicator without any measurement of the child gets no chart.
            if (curves.of(indicator).child.isEmpty())
                continue;
            const BookChart chart(curves, indicator, m_fonts.body, m_layout.dotsPerMm());
            const QString title = QStringLiteral("%1　%2孩").arg(chart.title(), m_content.sex);
            const double chartHeight = mm(92);
            const QList<TextLine> heading = m_layout.lines(title, m_fonts.bodyBold, m_layout.body().width());
            // The title and the 92 mm chart must both fit before either is placed, so they stay on
            // one page.
            m_layout.ensureRoom(heading.first().height + chartHeight + mm(4));
            m_layout.flowLines(heading, m_fonts.bodyBold, Ink, m_layout.body().left());
            const QRectF rect(m_layout.body().left(), m_layout.y(), m_layout.body().width(), chartHeight);
            // The chart is copied into the step and draws itself into the rectangle when the page
            // is painted.
            m_layout.add([chart, rect](QPainter &p) { chart.draw(p, rect); });
            m_layout.advance(chartHeight + mm(6));
            if (!curves.of(indicator).endNote.isEmpty())
                paragraph(curves.of(indicator).endNote, m_fonts.tiny, Muted, 1.4);
        }
    } else {
        paragraph(QStringLiteral("填写宝宝的性别和出生日期后，这里会画出生长曲线。"), m_fonts.body, Muted);
    }

    // The table of exams is shown even when no chart can be drawn.
    if (!m_content.exams.isEmpty()) {
        subheading(QStringLiteral("体检记录"));
        QList<QStringList> rows;
        for (const ExamRow &exam : m_content.exams) {
            QString eyes;
            // The eyes read as left / right only when at least one of the two is filled.
            if (!exam.leftEye.isEmpty() || !exam.rightEye.isEmpty())
                eyes = QStringLiteral("%1 / %2").arg(exam.leftEye, exam.rightEye);
            rows << QStringList{longDate(exam.date), ageOn(exam.date), exam.height, exam.weight,
                                exam.head,           exam.chest,       eyes};
        }
        table({{QStringLiteral("日期"), 0.17},
               {QStringLiteral("年龄"), 0.19},
               {QStringLiteral("身高（厘米）"), 0.13, Qt::AlignRight},
               {QStringLiteral("体重（公斤）"), 0.13, Qt::AlignRight},
               {QStringLiteral("头围（厘米）"), 0.13, Qt::AlignRight},
               {QStringLiteral("胸围（厘米）"), 0.13, Qt::AlignRight},
               {QStringLiteral("视力 左/右"), 0.12, Qt::AlignHCenter}},
              rows);
    }
}

// Lays out one period under a shared section name: a fresh page with a level-2 contents entry, the
// large heading, the span, counts by kind, then each record and finally the school exams.
void Composer::period(const Period &period)
{
    const QString section = QStringLiteral("成长纪事 · %1").arg(period.heading);
    step(section);
    m_layout.freshPage(section);
    m_contents << ContentsEntry{period.heading, 2, m_layout.pageNumber()};

    // The year's heading: the child's age, large, and the days it spans.
    const QRectF body = m_layout.body();
    const TextLine heading = m_layout.lines(period.heading, m_fonts.year, body.width()).value(0);
    m_layout.placeLine(heading, m_fonts.year, Accent, body.left());
    const TextLine span = m_layout.lines(period.span, m_fonts.body, body.width()).value(0);
    m_layout.placeLine(span, m_fonts.body, Muted, body.left());

    // What the year holds, counted by kind.
    QMap<int, int> kinds;
    // Counts by kind; the QMap orders the kinds by their enum values.
    for (const Record *record : period.records)
        ++kinds[int(record->kind)];
    QStringList counts;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        counts << QStringLiteral("%1 %2").arg(kindName(RecordKind(it.key()))).arg(it.value());
    if (!period.schoolExams.isEmpty())
        counts << QStringLiteral("考试成绩 %1").arg(period.schoolExams.size());
    const double rule = m_layout.y() + mm(2);
    m_layout.add([rule, body, this](QPainter &p) {
        p.setPen(QPen(Accent, mm(0.5)));
        p.drawLine(QPointF(body.left(), rule), QPointF(body.left() + mm(30), rule));
    });
    m_layout.setY(rule + mm(3));
    // The counts are joined on one paragraph, which is empty when the period has only exams that
    // are not counted by kind.
    paragraph(counts.join(QStringLiteral("　·　")), m_fonts.small, Muted, 1.4);
    m_layout.advance(mm(7));

    for (const Record *record : period.records) {
        // this-> is needed because the loop variable named record hides the member function.
        this->record(*record, section);
        ++m_recordsDone;
        // Every 64th record reports progress, and with it checks for cancellation.
        if (m_recordsDone % 64 == 0)
            step(section);
    }
    if (!period.schoolExams.isEmpty())
        schoolExams(period.schoolExams);
}

// Lays out one record: a heading line with a kind tag, the day and the age, then the text lines on
// the left and the photos in a right column, both flowing in step over as many pages as they need.
void Composer::record(const Record &record, const QString &section)
{
    const Fonts &f = m_fonts;
    const QRectF body = m_layout.body();

    // The heading: the kind on a tint, the day (the weekday too for a diary day) and the child's age.
    QString when;
    QList<Fact> facts = record.facts;
    // A record of firsts shows its band in place of a day, and the band fact is dropped so it is
    // not shown twice.
    if (record.kind == RecordKind::Best) {
        when = bandText(record.band);
        facts.removeIf([](const Fact &fact) { return fact.label == QStringLiteral("年龄段"); });
    } else {
        when = longDate(record.date);
        // A diary's weekday fact joins the day in the heading and is then removed from the facts.
        if (record.kind == RecordKind::Diary) {
            for (const Fact &fact : std::as_const(facts)) {
                if (fact.label == QStringLiteral("星期"))
                    when += QStringLiteral(" ") + fact.value;
            }
            facts.removeIf([](const Fact &fact) { return fact.label == QStringLiteral("星期"); });
        }
    }
    const QString age = record.kind == RecordKind::Best ? QString() : ageOn(record.date);
    const QString kind = kindName(record.kind);

    // The photos beside the text, in a column whose width the options choose.
    QList<PhotoBlock> photos;
    // No photos means no column, and the text takes the whole body width.
    const double column = record.photos.isEmpty()                   ? 0
                          : m_options.photoSize == PhotoSize::Large ? mm(80)
                                                                    : mm(52);
    for (const Photo &photo : record.photos) {
        const QSize pixels = uprightSize(photo.path);
        // A photo whose file cannot be measured is counted as left out and gets no place at all.
        if (!pixels.isValid() || pixels.isEmpty()) {
            ++m_photosLeftOut;
            continue;
        }
        // Wide photos fill the column; tall ones stand no higher than 1.3 times its width.
        QSizeF size(column, column * pixels.height() / pixels.width());
        if (size.height() > column * 1.3)
            size = QSizeF(column * 1.3 * pixels.width() / pixels.height(), column * 1.3);
        // height starts as the photo's own and grows by 1 mm and each caption line when there is a
        // title.
        PhotoBlock block{photo.path, size, {}, size.height()};
        if (!photo.title.isEmpty()) {
            block.caption = m_layout.lines(photo.title, f.tiny, column, 1.3);
            block.height += mm(1);
            for (const TextLine &line : block.caption)
                block.height += line.height;
        }
        photos << block;
    }
    const double gap = mm(6);
    const double textWidth = photos.isEmpty() ? body.width() : body.width() - column - gap;
    const double textLeft = body.left();
    const double photoLeft = body.right() - column;

    QList<StyledLine> lines;
    if (!record.title.isEmpty()) {
        for (const TextLine &line : m_layout.lines(record.title, f.recordTitle, textWidth, 1.35))
            lines << StyledLine{line, f.recordTitle, Ink};
    }
    if (!facts.isEmpty()) {
        QStringList parts;
        for (const Fact &fact : std::as_const(facts))
            parts << QStringLiteral("%1：%2").arg(fact.label, fact.value);
        for (const TextLine &line :
             m_layout.lines(parts.join(QStringLiteral("　　")), f.small, textWidth, 1.5))
            lines << StyledLine{line, f.small, Muted};
    }
    if (!record.text.isEmpty()) {
        if (!lines.isEmpty())
            lines << StyledLine{TextLine{QString(), mm(1.5), 0}, f.body, Ink};
        for (const TextLine &line : m_layout.lines(record.text, f.body, textWidth, 1.6))
            lines << StyledLine{line, f.body, Ink};
    }

    // The heading stays with the first lines of the record (or its first photo).
    const double headingHeight = m_layout.lineHeight(f.body, 1.3) + mm(2);
    // Up to three lines, or the first photo when there are no lines, are kept with the heading so
    // the heading never ends a page alone.
    double keep = headingHeight;
    for (int i = 0; i < std::min<int>(3, int(lines.size())); ++i)
        keep += lines[i].line.height;
    if (lines.isEmpty() && !photos.isEmpty())
        keep += photos.first().height;
    m_layout.ensureRoom(keep);

    // The heading line.
    {
        const double top = m_layout.y();
        // Only the first line of the day text is used; its height sets the tag's height.
        const TextLine first = m_layout.lines(when, f.bodyBold, body.width(), 1.3).value(0);
        const double tagWidth = m_layout.width(kind, f.smallBold) + mm(3.6);
        const QRectF tag(textLeft, top + mm(0.4), tagWidth, first.height - mm(1.2));
        const double dayLeft = textLeft + tagWidth + mm(3);
        const double baseline = top + first.ascent;
        const double ageLeft = dayLeft + m_layout.width(when, f.bodyBold) + mm(3);
        // Captured by copy, including the fonts f refers to, with this for mm().
        m_layout.add([=, this](QPainter &p) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Tint);
            p.drawRoundedRect(tag, mm(1), mm(1));
            p.setFont(f.smallBold);
            p.setPen(Accent);
            const QFontMetricsF small(f.smallBold, p.device());
            p.drawText(
                QPointF(tag.left() + mm(1.8), tag.center().y() + (small.ascent() - small.descent()) / 2),
                kind);
            p.setFont(f.bodyBold);
            p.setPen(Ink);
            p.drawText(QPointF(dayLeft, baseline), when);
            if (!age.isEmpty()) {
                p.setFont(f.small);
                p.setPen(Muted);
                p.drawText(QPointF(ageLeft, baseline), age);
            }
            p.restore();
        });
        // The heading takes a fixed height whatever the tag and the day measured.
        m_layout.setY(top + headingHeight);
    }

    // The text and the photos side by side; whatever does not fit goes on to the next page, which
    // says whose lines it carries on.
    double textY = m_layout.y();
    double photoY = textY;
    qsizetype line = 0;
    qsizetype photo = 0;
    const double bottom = body.bottom();
    // Each pass fills what fits of the text and the photo column on the current page; when either
    // has some left, a new page is begun and both carry on from its top.
    for (;;) {
        // 0.5 units of tolerance let a line end exactly on the bottom despite rounding.
        while (line < lines.size() && textY + lines[line].line.height <= bottom + 0.5) {
            const StyledLine &styled = lines[line];
            if (!styled.line.text.isEmpty()) {
                const QPointF at(textLeft, textY + styled.line.ascent);
                m_layout.add(
                    [font = styled.font, colour = styled.colour, at, text = styled.line.text](QPainter &p) {
                        p.setFont(font);
                        p.setPen(colour);
                        p.drawText(at, text);
                    });
            }
            textY += styled.line.height;
            ++line;
        }
        while (photo < photos.size()
               && (photoY + photos[photo].height <= bottom + 0.5 || photoY <= body.top() + mm(12))) {
            const PhotoBlock &block = photos[photo];
            const QRectF rect(photoLeft + (column - block.size.width()) / 2, photoY, block.size.width(),
                              block.size.height());
            // The pixels the print size needs at PhotoDpi: a 52 mm wide photo needs ceil(52 / 25.4
            // * 200) = 410.
            const QSize pixels(int(std::ceil(rect.width() / m_layout.dotsPerMm() / 25.4 * PhotoDpi)),
                               int(std::ceil(rect.height() / m_layout.dotsPerMm() / 25.4 * PhotoDpi)));
            // The file is read only in this step, while its page is painted, so one decoded photo
            // is held at a time; one that fails to read leaves a striped box with a note.
            m_layout.add([path = block.path, rect, pixels, this](QPainter &p) {
                const QImage picture = printImage(path, pixels);
                p.save();
                if (picture.isNull()) {
                    p.fillRect(rect, Stripe);
                    p.setFont(m_fonts.tiny);
                    p.setPen(Muted);
                    p.drawText(rect, Qt::AlignCenter, QStringLiteral("照片无法读取"));
                } else {
                    p.drawImage(rect, picture);
                }
                p.setPen(QPen(RuleColour, mm(0.2)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect);
                p.restore();
            });
            double captionY = photoY + block.size.height() + mm(1);
            for (const TextLine &caption : block.caption) {
                const double w = m_layout.width(caption.text, f.tiny);
                // Each caption line is centred in the column, under the photo.
                const QPointF at(photoLeft + (column - w) / 2, captionY + caption.ascent);
                m_layout.add([font = f.tiny, at, text = caption.text](QPainter &p) {
                    p.setFont(font);
                    p.setPen(Muted);
                    p.drawText(at, text);
                });
                captionY += caption.height;
            }
            // 4 mm follow each photo; after the last one this is taken off when the record ends.
            photoY += block.height + mm(4);
            ++photo;
        }
        if (line >= lines.size() && photo >= photos.size())
            break;
        // A new page in the same section begins with a small line naming the kind and the day,
        // marked as continued.
        m_layout.newPage(section);
        const TextLine carried
            = m_layout.lines(QStringLiteral("%1 · %2（续）").arg(kind, when), f.small, body.width(), 1.5)
                  .value(0);
        m_layout.placeLine(carried, f.small, Muted, textLeft);
        m_layout.advance(mm(1));
        textY = photoY = m_layout.y();
    }
    // The record ends below whichever column is longer, without the 4 mm after the last photo.
    m_layout.setY(std::max(textY, photoY - (photos.isEmpty() ? 0 : mm(4))));

    // A short rule between records.
    m_layout.advance(mm(3));
    // The short rule is drawn only with more than 8 mm left on the page; the 5 mm after it are
    // added either way.
    if (m_layout.room() > mm(8)) {
        const double y = m_layout.y();
        m_layout.add([y, body, this](QPainter &p) {
            p.setPen(QPen(RuleColour, mm(0.2)));
            p.drawLine(QPointF(body.center().x() - mm(6), y), QPointF(body.center().x() + mm(6), y));
        });
    }
    m_layout.advance(mm(5));
}

void Composer::schoolExams(const QList<const SchoolExam *> &exams)
{
    subheading(QStringLiteral("考试成绩"));
    // Only the subjects that have a score this year get a column.
    QStringList subjects;
    // A fixed order of subjects; a subject gets a column only when some exam of the period has a
    // score with that label, so scores with any other label are not shown.
    for (const char *subject : {"语文", "数学", "外语", "物理", "化学", "生物", "历史", "地理"}) {
        const QString name = QString::fromUtf8(subject);
        for (const SchoolExam *exam : exams) {
            if (std::any_of(exam->scores.cbegin(), exam->scores.cend(),
                            [&](const Fact &score) { return score.label == name; })) {
                subjects << name;
                break;
            }
        }
    }
    // The three fixed columns take 0.48; the subjects share the rest equally, so four subjects get
    // 0.13 each.
    const double fixed = 0.16 + 0.2 + 0.12;
    QList<TableColumn> columns{
        {QStringLiteral("日期"), 0.16}, {QStringLiteral("学习阶段"), 0.2}, {QStringLiteral("考试"), 0.12}};
    for (const QString &subject : std::as_const(subjects))
        columns << TableColumn{subject, (1 - fixed) / std::max<qsizetype>(1, subjects.size()),
                               Qt::AlignRight};
    QList<QStringList> rows;
    for (const SchoolExam *exam : exams) {
        QStringList row{longDate(exam->date), exam->stage, exam->kind};
        for (const QString &subject : std::as_const(subjects)) {
            QString score;
            // When an exam holds two scores for one subject, the last one is shown.
            for (const Fact &fact : exam->scores) {
                if (fact.label == subject)
                    score = fact.value;
            }
            row << score;
        }
        rows << row;
    }
    table(columns, rows);
}

void Composer::accounts()
{
    const QString section = QStringLiteral("收支账本");
    step(section);
    m_layout.freshPage(section);
    m_contents << ContentsEntry{section, 1, m_layout.pageNumber()};
    chapterHeading(section);
    paragraph(QStringLiteral("每年的收入和支出按项目汇总，金额单位为元。"), m_fonts.small, Muted, 1.5);
    m_layout.advance(mm(2));

    struct Sums
    {
        double income = 0;
        double expense = 0;
    };
    // Summed by calendar year, then by item; both maps keep their keys in order, so the years run
    // from the earliest and items start in name order.
    QMap<int, QMap<QString, Sums>> years;
    for (const AccountLine &line : m_content.accounts) {
        Sums &sums = years[line.date.year()][line.item];
        (line.income ? sums.income : sums.expense) += line.amount;
    }
    const auto money = [](double value) {
        // A zero sum shows as an empty cell; any other is rounded to cents before display::amount
        // writes it.
        return value == 0 ? QString() : display::amount(QVariant(std::round(value * 100) / 100));
    };
    for (auto year = years.cbegin(); year != years.cend(); ++year) {
        subheading(QStringLiteral("%1年").arg(year.key()));
        // Income items first, then expenses, each by its total, largest first.
        QList<std::pair<QString, Sums>> items;
        Sums total;
        for (auto item = year->cbegin(); item != year->cend(); ++item) {
            items << std::pair{item.key(), item.value()};
            total.income += item.value().income;
            total.expense += item.value().expense;
        }
        std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
            // An item counts as income when its income is at least its expense, so one with
            // neither counts as income.
            const bool incomeA = a.second.income >= a.second.expense;
            const bool incomeB = b.second.income >= b.second.expense;
            if (incomeA != incomeB)
                return incomeA;
            // Within each group the larger totals come first; stable_sort keeps equal items in
            // their map order.
            return std::max(a.second.income, a.second.expense) > std::max(b.second.income, b.second.expense);
        });
        QList<QStringList> rows;
        for (const auto &[item, sums] : items)
            rows << QStringList{item, money(sums.income), money(sums.expense)};
        // The total and the balance are the last two rows, the two that the table call below makes
        // bold.
        rows << QStringList{QStringLiteral("合计"), money(total.income), money(total.expense)};
        // Rounded to cents, so a balance of a few thousandths is written as 0.00 rather than a
        // tiny amount.
        const double balance = std::round((total.income - total.expense) * 100) / 100;
        // The balance is always written, 0.00 too, in the program's one money style.
        rows << QStringList{QStringLiteral("结余"), display::amount(QVariant(balance)), QString()};
        table({{QStringLiteral("项目"), 0.5},
               {QStringLiteral("收入"), 0.25, Qt::AlignRight},
               {QStringLiteral("支出"), 0.25, Qt::AlignRight}},
              rows, true, 2);
    }
}

void Composer::family()
{
    const QString section = QStringLiteral("家族成员");
    step(section);
    m_layout.freshPage(section);
    m_contents << ContentsEntry{section, 1, m_layout.pageNumber()};
    chapterHeading(section);
    const QRectF body = m_layout.body();
    // Members appear by branch, in the order of the branches; a member whose branch is not listed
    // is left out.
    for (const QString &branch : m_content.branches) {
        QList<const Member *> members;
        for (const Member &member : m_content.members) {
            if (member.branch == branch)
                members << &member;
        }
        if (members.isEmpty())
            continue;
        subheading(branch);
        for (const Member *member : members) {
            QList<StyledLine> lines;
            QString name = member->name;
            if (!member->calledBy.isEmpty())
                name += QStringLiteral("　") + member->calledBy;
            for (const TextLine &line : m_layout.lines(name, m_fonts.recordTitle, body.width(), 1.35))
                lines << StyledLine{line, m_fonts.recordTitle, Ink};
            QStringList parts;
            if (!member->generation.isEmpty())
                parts << member->generation;
            for (const Fact &fact : member->facts)
                parts << QStringLiteral("%1：%2").arg(fact.label, fact.value);
            if (!parts.isEmpty()) {
                for (const TextLine &line :
                     m_layout.lines(parts.join(QStringLiteral("　　")), m_fonts.small, body.width(), 1.5))
                    lines << StyledLine{line, m_fonts.small, Muted};
            }
            if (!member->about.isEmpty()) {
                for (const TextLine &line : m_layout.lines(member->about, m_fonts.body, body.width(), 1.6))
                    lines << StyledLine{line, m_fonts.body, Ink};
            }
            // The first three lines of a member are kept together so the name does not stand alone
            // at a page's foot; the rest follow line by line.
            double keep = 0;
            for (int i = 0; i < std::min<int>(3, int(lines.size())); ++i)
                keep += lines[i].line.height;
            m_layout.ensureRoom(keep);
            for (const StyledLine &line : lines) {
                m_layout.ensureRoom(line.line.height);
                m_layout.placeLine(line.line, line.font, line.colour, body.left());
            }
            m_layout.advance(mm(5));
        }
    }
}

void Composer::compose()
{
    m_periods = periods();
    for (const Period &period : std::as_const(m_periods))
        m_recordsTotal += int(period.records.size());

    // Which chapters have something to show.
    const bool birth = m_options.birthData && !m_content.birthFacts.isEmpty();
    const bool growth = m_options.growth && !m_content.exams.isEmpty();
    const bool years = m_options.years && !m_periods.isEmpty();
    const bool accounts = m_options.accounts && !m_content.accounts.isEmpty();
    bool family = false;
    if (m_options.family) {
        for (const Member &member : m_content.members)
            family = family || m_content.branches.contains(member.branch);
    }

    step(QStringLiteral("封面"));
    cover();
    // Counts the entries the chapters will add: the message page when it is not on the cover, each
    // single chapter, and for the year chapters one heading entry plus one for each period.
    const int entries = (!m_messageOnCover ? 1 : 0) + int(birth) + int(growth)
                        + (years ? 1 + int(m_periods.size()) : 0) + int(accounts) + int(family);
    // Reserved after the cover, because the cover's layout decides whether the message needs a
    // page and an entry of its own.
    reserveContents(entries);
    if (!m_messageOnCover)
        messagePage();
    if (birth)
        birthData();
    if (growth)
        growthCharts();
    if (years) {
        // The heading entry has no page of its own; it takes the number of the next page,
        // pageCount() + 1, before the first period starts.
        m_contents << ContentsEntry{QStringLiteral("成长纪事"), 1, m_layout.pageCount() + 1};
        for (const Period &period : std::as_const(m_periods))
            this->period(period);
    }
    if (accounts)
        this->accounts();
    if (family)
        this->family();
    // Last, when every chapter's page number is known.
    fillContents();
}

} // namespace

QString BookWriter::titleOf(const BookContent &content)
{
    return QStringLiteral("%1的成长档案册").arg(content.childName());
}

BookWriter::BookWriter(BookContent content, BookOptions options)
    : m_content(std::move(content)), m_options(std::move(options))
{
    // The year-by-year chapters are the only reason to read the records; the growth chapter reads
    // the exams from them.
    if (!m_options.years)
        m_content.records.clear();
}

void BookWriter::write(QIODevice *device)
{
    // The flag may be null; it is loaded again at each report.
    const auto cancelled = [this] { return m_cancelled && m_cancelled->load(); };
    // Every report checks cancellation first, so both composing and painting stop at the next
    // report by throwing Cancelled.
    const auto report = [this, cancelled](const QString &what, int percent) {
        if (cancelled())
            throw Cancelled{};
        if (m_progress)
            m_progress(what, percent);
    };

    QPdfWriter writer(device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins, so the layout's positions are measured from the paper's edge.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(Resolution);
    writer.setTitle(titleOf(m_content));
    writer.setCreator(QStringLiteral("Cradix"));

    PageLayout layout(&writer);
    Composer composer(m_content, m_options, layout, report);
    composer.compose();
    // The photos the content already lacked plus those the composer could not measure.
    m_photosLeftOut = m_content.missingPhotos + composer.photosLeftOut();
    const QList<Page> &pages = layout.pages();
    m_pages = int(pages.size());

    // Painting: every page with its running head and number, photos decoded as their page comes.
    const QFont headFont = bookFont(8);
    const QString title = titleOf(m_content);
    const QRectF body = layout.body();
    // The head and the foot sit at fixed millimetres from the top of the A4 page, which is 297 mm
    // tall.
    const double headBaseline = layout.mm(15);
    const double headRule = layout.mm(17.2);
    const double footBaseline = layout.mm(284);
    QPainter painter;
    // A painter that cannot begin throws Error, which makes BookJob::stage remove the staged file.
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("无法开始写 PDF 文件。"));
    for (int i = 0; i < pages.size(); ++i) {
        // The writer begins with one page, so a new one is asked for only from the second page on.
        if (i > 0)
            writer.newPage();
        const Page &page = pages[i];
        // Painting covers 15 to 100 percent: page 50 of 100 reports 15 + 85 * 49 / 100 = 56.
        report(QStringLiteral("%1（第 %2 页，共 %3 页）")
                   .arg(page.section.isEmpty() ? QStringLiteral("封面") : page.section)
                   .arg(i + 1)
                   .arg(pages.size()),
               15 + 85 * i / int(pages.size()));
        // Plain pages, the cover only, get neither the running head nor the page number.
        if (!page.plain) {
            painter.setFont(headFont);
            painter.setPen(Muted);
            painter.drawText(QPointF(body.left(), headBaseline), title);
            const double sectionWidth = QFontMetricsF(headFont, &writer).horizontalAdvance(page.section);
            painter.drawText(QPointF(body.right() - sectionWidth, headBaseline), page.section);
            painter.setPen(QPen(RuleColour, layout.mm(0.2)));
            painter.drawLine(QPointF(body.left(), headRule), QPointF(body.right(), headRule));
            const QString number = QString::number(i + 1);
            painter.setFont(bookFont(9));
            painter.setPen(Ink);
            const double numberWidth = QFontMetricsF(bookFont(9), &writer).horizontalAdvance(number);
            painter.drawText(QPointF(body.center().x() - numberWidth / 2, footBaseline), number);
        }
        // The steps run in the order the layout added them, so later steps draw over earlier ones,
        // as a table's text over its band.
        for (const PaintStep &step : page.steps)
            step(painter);
    }
    painter.end();
}

} // namespace cradix::book
