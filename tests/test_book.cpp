// The archive as a book: a small seeded archive written as a PDF and read back with the PDF tools
// a user has (pdftotext, pdfimages, pdffonts), from the 工具 menu's window, from the command line
// and from the writer itself; the span of days, the photos upright, the page numbers and running
// heads, a long diary day carried on to the next page, and no file left behind by a cancel or a
// failed write.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/Forms.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/TestMain.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "book/BookFile.h"
#include "book/BookJob.h"
#include "book/BookWriter.h"
#include "book/TBook_Form.h"
#include "core/Errors.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace cradix;

namespace {

// These texts are written into the archive by seed and then searched for in the extracted PDF
// text. Each must be distinct enough that finding it means that record was printed.
const QString ChildName = QStringLiteral("林小雨");
const QString DiaryText = QStringLiteral("今天雨雨第一次自己翻身，全家人都围着她拍手。");
const QString OutsideText = QStringLiteral("这一篇写在范围之外，不应出现在档案册里。");
const QString LaterText = QStringLiteral("雨雨在公园里追着小鸽子跑了好几圈。");
const QString ExamHeight = QStringLiteral("67.3");
const QString MemberName = QStringLiteral("林国强");

// What one of the PDF tools says about a file.
QString pdfTool(const QString &tool, const QStringList &arguments)
{
    // Runs one of the poppler command-line tools and returns its standard output as UTF-8. If the
    // program does not finish or exits non-zero, the current test is marked failed with the tool's
    // standard error, and whatever output there was is still returned to the caller.
    const ProgramRun run = runProgram(tool, arguments);
    if (!run.finished || run.exitCode != 0)
        QTest::qFail(qPrintable(QStringLiteral("%1 failed: %2").arg(tool, QString::fromUtf8(run.errors))),
                     __FILE__, __LINE__);
    return QString::fromUtf8(run.output);
}

// The text of the whole book in reading order, or of one page (counting from 1) as it stands on the
// page, top to bottom.
QString bookText(const QString &pdf, int page = 0)
{
    // Page 0 means the whole book in reading order, without -layout. A positive page adds -layout
    // with -f and -l set to the same number, so only that page is printed and its lines keep their
    // places top to bottom. That is what puts the running head on the first line and the page
    // number on the last.
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-layout") << QStringLiteral("-f") << QString::number(page)
                  << QStringLiteral("-l") << QString::number(page);
    // The trailing "-" makes pdftotext write to standard output, which pdfTool captures, rather
    // than to a text file next to the PDF.
    return pdfTool(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
}

int pageCount(const QString &pdf)
{
    // Reads the "Pages:" line of pdfinfo's report. If no such line matches, 0 is returned, so a
    // loop over pages then runs zero times.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(pdfTool(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The files of a folder, hidden ones too.
QStringList filesIn(const QString &folder)
{
    // Only files, not subfolders, and only this folder's own entries. The photo folder and
    // anything beneath it never appear here, but a stray temporary or hidden file left next to the
    // book does.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Sorted so the list can be compared with a literal QStringList whatever order the file system
    // returns.
    names.sort();
    return names;
}

// Where `needle` first stands in `text`, failing the test when it is not there.
qsizetype positionOf(const QString &text, const QString &needle)
{
    // qFail records the failure but does not leave the calling test. The negative index is still
    // returned, so comparisons made with it afterwards are meaningless once this has failed.
    const qsizetype at = text.indexOf(needle);
    if (at < 0)
        QTest::qFail(qPrintable(QStringLiteral("not in the book: ") + needle), __FILE__, __LINE__);
    return at;
}

} // namespace

// Drives the book export end to end: through BookJob directly, through the TBook_Form window
// opened from the main window's menu, and through the copied executable on the command line. Every
// check reads the finished PDF back with the poppler tools. Each test slot gets a freshly seeded
// archive from init and loses it in cleanup.
class TestBook : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

    // A small archive: a child born on 14 March 2008 with a message on the cover, two diary days
    // within 2008 and 2009 (one with a photo taken with the camera on its side) and one before the
    // range the tests choose, an exam, a celebration, a family member.
    void seed()
    {
        // fx->insert takes a table name and column/value pairs. This birth record gives the cover
        // its name and the date the years of life are counted from; 出生证号码 is seeded so a test can
        // check that it stays out of the book.
        fx->insert("tb_Birthdate", {{"宝宝姓名", ChildName},
                                    {"宝宝乳名", "雨雨"},
                                    {"宝宝性别", "女"},
                                    {"出生日期", "2008年03月14日"},
                                    {"出生证号码", "Q123456789"},
                                    {"身长", "50"},
                                    {"体重", "3.3"}});
        // The cover message; theBookHoldsTheArchiveInOrder looks for it on page 1.
        fx->insert("tb_Head", {{"寄语", "亲爱的雨雨，愿你快乐长大。"}});
        // Dated before the range most tests use, so it shows whether the lower bound of the date
        // range is applied; only the "open start" row and theYearsAreTheChildsYearsOfLife expect
        // it in the book.
        fx->insert("tb_Diary", {{"类别", "生活日记"},
                                {"日期", "2007年12月01日"},
                                {"星期", "星期六"},
                                {"天气", "晴"},
                                {"宝宝状况", "很乖"},
                                {"日记正文", OutsideText}});
        // Falls in the first year after the birth date: 14 March plus one month is 14 April, plus
        // 17 days is 1 May. That gives the "1个月17天" age the years test expects.
        fx->insert("tb_Diary", {{"类别", "生活日记"},
                                {"日期", "2008年05月01日"},
                                {"星期", "星期四"},
                                {"天气", "晴"},
                                {"宝宝状况", "很乖"},
                                {"日记正文", DiaryText}});
        // Falls in the second year: one year to 14 March 2009, two months to 14 May, then 18 days
        // to 1 June, giving "1岁2个月18天".
        fx->insert("tb_Diary", {{"类别", "生活日记"},
                                {"日期", "2009年06月01日"},
                                {"星期", "星期一"},
                                {"天气", "多云"},
                                {"宝宝状况", "很乖"},
                                {"日记正文", LaterText}});
        // ExamHeight is the figure looked for in the growth chapter's table; this record's date
        // places it between the two diary days.
        fx->insert("tb_Physical", {{"类别", "体检档案"},
                                   {"日期", "2008年09月14日"},
                                   {"身高", ExamHeight},
                                   {"体重", "7.6"},
                                   {"头围", "42.5"}});
        // The first birthday; its name 周岁 is what the range rows look for to tell whether this
        // record was kept.
        fx->insert("tb_Celebration", {{"类别", "庆典记录"},
                                      {"庆典日名称", "周岁"},
                                      {"庆典日期", "2009年03月14日"},
                                      {"参加人数", "20"}});
        // The phone number is seeded only so theBookHoldsTheArchiveInOrder can check that contact
        // details are not printed. The family records carry no date, so every range includes them.
        fx->insert("tb_Familytree", {{"类别", "祖父家族"},
                                     {"辈分", "宝宝祖辈"},
                                     {"序号", 2},
                                     {"姓名", MemberName},
                                     {"宝宝称谓", "爷爷"},
                                     {"电话", "13800000000"},
                                     {"特点描述", "喜欢下象棋。"}});
        // A photo 400 wide and 200 high as stored, taken with the camera turned: it stands upright
        // 200 wide and 400 high.
        QImage stored(400, 200, QImage::Format_RGB32);
        // One flat colour, so only the image's size and orientation matter to pdfimages.
        stored.fill(QColor(90, 150, 210));
        // Orientation 6 in the EXIF data means the stored pixels must be turned a quarter turn to
        // stand upright, so the 400×200 image should be printed 200 wide and 400 high.
        const QString photo = writeFile(fx->folder() + QStringLiteral("/照片/翻身.jpg"),
                                        withExifOrientation(jpegBytes(stored), 6));
        // Same day as the first diary entry, so the photo belongs to that day.
        fx->insert("tb_Photo",
                   {{"类别", "成长相册"}, {"日期", "2008年05月01日"}, {"路径", photo}, {"标题", "翻身"}});
        // A linked photo whose file is gone is left out, not drawn empty.
        fx->insert("tb_Photo", {{"类别", "成长相册"},
                                {"日期", "2009年06月01日"},
                                {"路径", fx->folder() + QStringLiteral("/照片/不在了.jpg")}});
    }

    // Builds the options from ISO text. An empty string gives an invalid QDate, which the "open
    // start" row relies on to mean no lower bound.
    book::BookOptions range(const QString &from, const QString &to)
    {
        book::BookOptions options;
        options.from = QDate::fromString(from, Qt::ISODate);
        options.to = QDate::fromString(to, Qt::ISODate);
        return options;
    }

private Q_SLOTS:
    // Every test slot starts from a new fixture and the same seeded records. Tests that add
    // records or delete the birth date cannot affect one another.
    void init()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed();
    }
    void cleanup()
    {
        // Windows opened by a test are deleted before the fixture they were working against is
        // destroyed.
        deleteAllWindows();
        fx.reset();
    }

    // --- What the book holds ----------------------------------------------------------------------

    void theBookHoldsTheArchiveInOrder()
    {
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        // write returns the outcome with the page count and the number of photos left out. Those
        // are compared with what pdfinfo reports and with the one missing photo file.
        const book::BookOutcome outcome
            = book::BookJob::write(fx->databasePath(), pdf, range("2008-03-14", "2009-08-16"));
        const QString text = bookText(pdf);

        // The cover's name, a diary text, an exam figure, a family member, in the book's order.
        const qsizetype name = positionOf(text, ChildName);
        const qsizetype diary = positionOf(text, DiaryText);
        const qsizetype exam = positionOf(text, ExamHeight);
        const qsizetype member = positionOf(text, MemberName);
        QVERIFY(name < exam);
        // The exam date falls after the first diary day, yet its figure comes first. The growth
        // chapter's table is printed ahead of the chronicle of the years.
        QVERIFY(exam < diary); // the growth chapter's table comes before the years
        QVERIFY(diary < text.indexOf(LaterText));
        QVERIFY(text.indexOf(LaterText) < member);
        QVERIFY(bookText(pdf, 1).contains(QStringLiteral("亲爱的雨雨，愿你快乐长大。")));
        // Contact details and the birth certificate's number stay out of a book that is shown around.
        QVERIFY(!text.contains(QStringLiteral("13800000000")));
        QVERIFY(!text.contains(QStringLiteral("Q123456789")));

        // The page count the writer reports must match what pdfinfo reads from the file.
        QCOMPARE(outcome.pages, pageCount(pdf));
        // Only the second photo, whose file does not exist, is left out; the turned photo is kept.
        QCOMPARE(outcome.photosLeftOut, 1);
        // Nothing but the book in its folder.
        QCOMPARE(filesIn(fx->folder()), QStringList{QStringLiteral("档案册.pdf")});
    }

    void everyPageButTheCoverHasItsNumberAndRunningHead()
    {
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        book::BookJob::write(fx->databasePath(), pdf, range("2008-03-14", "2009-08-16"));
        const int pages = pageCount(pdf);
        // At least a cover, a contents page and one page per chapter are expected. The page count
        // is printed on failure.
        QVERIFY2(pages >= 6, qPrintable(QString::number(pages)));
        // The cover carries no running head.
        QVERIFY(!bookText(pdf, 1).contains(QStringLiteral("的成长档案册")));
        for (int page = 2; page <= pages; ++page) {
            // pdftotext ends each page with a form feed. It is removed before splitting so the
            // last non-empty line is the page number and not a lone '\f'.
            const QStringList lines = bookText(pdf, page).remove(u'\f').split(u'\n', Qt::SkipEmptyParts);
            QVERIFY2(lines.size() >= 2, qPrintable(QString::number(page)));
            // With -layout the running head is the first line of text. It is trimmed because
            // layout mode pads lines with spaces to keep their positions.
            QVERIFY2(lines.first().trimmed().startsWith(ChildName + QStringLiteral("的成长档案册")),
                     qPrintable(lines.first()));
            // The number printed at the foot equals the page's position in the file, counting the
            // cover as page 1.
            QVERIFY2(lines.last().trimmed() == QString::number(page),
                     qPrintable(QStringLiteral("page %1 ends with %2").arg(page).arg(lines.last())));
        }
        // The contents name each chapter with the page it starts on.
        const QString contents = bookText(pdf, 2);
        for (const QString &chapter : {QStringLiteral("出生资料"), QStringLiteral("成长曲线"),
                                       QStringLiteral("成长纪事"), QStringLiteral("家族成员")}) {
            // Each chapter title is followed by whitespace and then its starting page. The title
            // is escaped so it is matched literally in the regular expression.
            const QRegularExpressionMatch entry
                = QRegularExpression(QRegularExpression::escape(chapter) + QStringLiteral("\\s+(\\d+)"))
                      .match(contents);
            QVERIFY2(entry.hasMatch(), qPrintable(chapter));
            const int page = entry.captured(1).toInt();
            // The chapter must actually appear on the page its entry names.
            QVERIFY2(bookText(pdf, page).contains(chapter), qPrintable(chapter));
        }
    }

    void recordsOutsideTheRangeAreLeftOut_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QStringList>("out");
        // Both bounds are applied: the record before April 2008 is dropped, and so are everything
        // in 2009, including the first birthday.
        QTest::newRow("both ends") << "2008-04-01"
                                   << "2008-12-31" << QStringList{DiaryText, ExamHeight}
                                   << QStringList{OutsideText, LaterText, QStringLiteral("周岁")};
        // Only the 2009 records remain. The 2008 exam and diary day are dropped along with the one
        // from 2007.
        QTest::newRow("the later year") << "2009-01-01"
                                        << "2009-08-16" << QStringList{LaterText, QStringLiteral("周岁")}
                                        << QStringList{OutsideText, DiaryText, ExamHeight};
        // With no start date the record from 2007 is kept. The end date still drops the exam, the
        // later diary day and the first birthday.
        QTest::newRow("open start") << ""
                                    << "2008-06-30" << QStringList{OutsideText, DiaryText}
                                    << QStringList{LaterText, ExamHeight};
    }
    void recordsOutsideTheRangeAreLeftOut()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, in);
        QFETCH(QStringList, out);
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        book::BookJob::write(fx->databasePath(), pdf, range(from, to));
        const QString text = bookText(pdf);
        for (const QString &expected : in)
            QVERIFY2(text.contains(expected), qPrintable(expected));
        for (const QString &unexpected : out)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
        // The family is not a record of a day: it is always there.
        QVERIFY(text.contains(MemberName));
    }

    void theYearsAreTheChildsYearsOfLife()
    {
        // A best of the second year, and one without an age band, which has no place in time.
        fx->insert("tb_Best",
                   {{"类别", "宝宝之最"}, {"年龄段", "1-2 岁阶段"}, {"ID", 1}, {"项目", "最喜欢的绘本"}});
        // 请选择 is taken as no band; the test expects such a best printed after all the years.
        fx->insert("tb_Best", {{"类别", "宝宝之最"}, {"年龄段", "请选择"}, {"项目", "最爱的玩具"}});
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        // An empty start so the diary day before the birth is included and a section for the time
        // before birth exists.
        book::BookJob::write(fx->databasePath(), pdf, range("", "2009-08-16"));
        const QString text = bookText(pdf);
        // Before the birth, the first year, the second; the bests without a band last.
        const qsizetype before = positionOf(text, QStringLiteral("出生以前\n"));
        const qsizetype first = positionOf(text, QStringLiteral("出生第一年\n2008年3月14日 — 2009年3月13日"));
        // The second year is titled by the age reached, and its span stops at the range's end date
        // rather than a full year.
        const qsizetype second = positionOf(text, QStringLiteral("1岁\n2009年3月14日 — 2009年8月16日"));
        QVERIFY(before < text.indexOf(OutsideText) && text.indexOf(OutsideText) < first);
        QVERIFY(first < text.indexOf(DiaryText) && text.indexOf(DiaryText) < second);
        QVERIFY(second < text.indexOf(QStringLiteral("最喜欢的绘本")));
        QVERIFY(text.indexOf(QStringLiteral("最喜欢的绘本")) < text.indexOf(QStringLiteral("最爱的玩具")));
        // Each record with the child's age on its day, by the one age rule.
        QVERIFY(text.contains(QStringLiteral("2008年5月1日 星期四 1个月17天")));
        QVERIFY(text.contains(QStringLiteral("2009年6月1日 星期一 1岁2个月18天")));

        // Without a birth date: calendar years, and no growth charts (but the exams' table).
        fx->exec("DELETE FROM tb_Birthdate");
        // With no birth record the years become calendar years starting on 1 January. The 2009
        // section again ends at the range's end.
        book::BookJob::write(fx->databasePath(), pdf, range("2008-01-01", "2009-08-16"));
        const QString calendar = bookText(pdf);
        QVERIFY(calendar.contains(QStringLiteral("2008年\n2008年1月1日 — 2008年12月31日")));
        QVERIFY(calendar.contains(QStringLiteral("2009年\n2009年1月1日 — 2009年8月16日")));
        // Without sex and birth date the growth chapter prints this sentence in place of the
        // curves, but the exam table with ExamHeight is still there.
        QVERIFY(calendar.contains(QStringLiteral("填写宝宝的性别和出生日期后，这里会画出生长曲线。")));
        QVERIFY(calendar.contains(ExamHeight));
        // The cover falls back to a generic 宝宝 when no child's name is stored.
        QVERIFY(bookText(pdf, 1).contains(QStringLiteral("宝宝")));
    }

    void theAccountBookIsSummedByYearAndItem()
    {
        // Adds one entry to the account book with its date, income or expense kind, item and
        // amount.
        const auto account = [&](const char *day, const char *kind, const char *item, const char *amount) {
            fx->insert("tb_Accounts", {{"日期", day}, {"类别", kind}, {"收支项目", item}, {"金额", amount}});
        };
        // Before the range, so its item 玩具 must not appear anywhere in the chapter.
        account("2007年12月01日", "支出", "玩具", "55"); // before the range
        account("2008年04月02日", "支出", "奶粉", "120.5");
        account("2008年11月20日", "支出", "奶粉", "79.5");
        account("2008年06月01日", "收入", "压岁钱", "1000");
        // Dated before the first birthday, yet expected under 2009. This shows the account book is
        // summed by calendar year, not by year of life: by year of life it would join the 2008
        // milk total.
        account("2009年02月03日", "支出", "奶粉", "1234.5");
        account("2009年03月01日", "收入", "红包", "1234.5"); // a year that comes out even
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        book::BookJob::write(fx->databasePath(), pdf, range("2008-03-14", "2009-08-16"));

        // The chapter's page is found through its entry on the contents page, and only that page's
        // text is checked.
        const QRegularExpressionMatch entry
            = QRegularExpression(QStringLiteral("收支账本\\s+(\\d+)")).match(bookText(pdf, 2));
        QVERIFY(entry.hasMatch());
        // The sums for 2008: milk 120.5 + 79.5 = 200.00 expense, 1,000.00 income, balance 1,000.00
        // − 200.00 = 800.00. For 2009 the income and expense are both 1,234.50, so the balance is
        // 0.00.
        const QString chapter = bookText(pdf, entry.captured(1).toInt());
        // Each year a row per item with its sum, in the program's money style, incomes first, then
        // the totals and the balance, 0.00 when the year comes out even; no single entry.
        const QString rows[] = {
            QStringLiteral("2008年"),
            QStringLiteral("压岁钱\\s+1,000\\.00"),
            QStringLiteral("奶粉\\s+200\\.00"),
            QStringLiteral("合计\\s+1,000\\.00\\s+200\\.00"),
            QStringLiteral("结余\\s+800\\.00"),
            QStringLiteral("2009年"),
            QStringLiteral("红包\\s+1,234\\.50"),
            QStringLiteral("奶粉\\s+1,234\\.50"),
            QStringLiteral("结余\\s+0\\.00"),
        };
        // Each pattern is searched from where the last match ended, so the rows must appear in
        // this order and not merely somewhere in the chapter.
        qsizetype at = 0;
        for (const QString &row : rows) {
            const QRegularExpressionMatch match = QRegularExpression(row).match(chapter, at);
            QVERIFY2(match.hasMatch(), qPrintable(row + QStringLiteral("\n") + chapter));
            at = match.capturedEnd();
        }
        // The separate 2008 milk amounts must be absent: only their sum is printed.
        for (const QString &single :
             {QStringLiteral("120.50"), QStringLiteral("79.50"), QStringLiteral("玩具")})
            QVERIFY2(!chapter.contains(single), qPrintable(single));
    }

    void photosAreEmbeddedUprightAndTheFontToo()
    {
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        book::BookJob::write(fx->databasePath(), pdf, range("2008-03-14", "2009-08-16"));

        // pdfimages -list: "page num type width height ...", one row per image after two heading lines.
        const QStringList rows = pdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                     .split(u'\n', Qt::SkipEmptyParts)
                                     .mid(2);
        // Exactly one image in the whole PDF: the turned photo. The missing one left no empty
        // image behind.
        QCOMPARE(rows.size(), 1);
        // simplified collapses the column padding to single spaces, so the split yields one field
        // per column.
        const QStringList image = rows.first().simplified().split(u' ');
        const int width = image.value(3).toInt();
        const int height = image.value(4).toInt();
        // Stored 400×200 and turned by its orientation, it should come out twice as high as wide.
        QVERIFY2(width > 0 && height == 2 * width, qPrintable(rows.first())); // turned as the camera says
        // The height is capped for print.
        QVERIFY2(height <= 600, qPrintable(rows.first()));                    // downscaled for print
        QCOMPARE(image.value(2), QStringLiteral("image"));

        // pdffonts: every font is embedded and has a map back to Unicode, so its text can be copied.
        const QStringList fonts
            = pdfTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &font : fonts) {
            // Font names and types can contain spaces, so the emb and uni columns are counted from
            // the end. The last five columns are emb, sub, uni, object number and generation.
            const QStringList columns = font.simplified().split(u' ');
            QVERIFY2(columns.size() >= 7, qPrintable(font));
            QCOMPARE(columns.at(columns.size() - 5), QStringLiteral("yes")); // emb
            QCOMPARE(columns.at(columns.size() - 3), QStringLiteral("yes")); // uni
        }
    }

    void aLongDiaryDayGoesOnToTheNextPageWholeLinesOnly()
    {
        // Two hundred numbered lines: far more than a page holds.
        QStringList lines;
        // Each line is numbered with three digits, so every line is a distinct text to look for.
        for (int i = 1; i <= 200; ++i)
            lines << QStringLiteral("第%1行：今天的日记很长很长。").arg(i, 3, 10, QLatin1Char('0'));
        // The lines are joined with CRLF as a diary text would be stored. Dated in the first year
        // so it lands among the other records.
        fx->insert("tb_Diary", {{"类别", "生活日记"},
                                {"日期", "2008年07月01日"},
                                {"星期", "星期二"},
                                {"日记正文", lines.join(QStringLiteral("\r\n"))}});
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        book::BookJob::write(fx->databasePath(), pdf, range("2008-03-14", "2009-08-16"));

        QList<int> pageOf;
        const int pages = pageCount(pdf);
        QStringList texts;
        for (int page = 1; page <= pages; ++page)
            texts << bookText(pdf, page);
        // Each line must occur exactly once across all pages. A line split between two pages would
        // be found zero times, and a line repeated on a carried-on page would be found twice.
        for (const QString &line : std::as_const(lines)) {
            int found = 0;
            int where = 0;
            for (int page = 0; page < pages; ++page) {
                const int count = int(texts[page].count(line));
                found += count;
                // The page where the line was found, counted from 1, is kept for the order checks
                // below.
                if (count)
                    where = page + 1;
            }
            QVERIFY2(found == 1, qPrintable(QStringLiteral("%1 found %2 times").arg(line).arg(found)));
            pageOf << where;
        }
        // Non-decreasing pages mean the lines keep their order as the day runs over.
        QVERIFY(std::is_sorted(pageOf.cbegin(), pageOf.cend()));
        QVERIFY2(pageOf.last() - pageOf.first() >= 2, "two hundred lines span at least three pages");
        // A page that carries the day on says whose lines they are.
        QVERIFY(texts[pageOf.last() - 1].contains(QStringLiteral("生活日记 · 2008年7月1日 星期二（续）")));
    }

    // --- The window --------------------------------------------------------------------------------

    void theToolsMenuOpensTheBookWindowWithItsDefaults()
    {
        // showMainWindow, control and visibleWindow are helpers that find widgets and actions by
        // object name; each test fails if the named one is missing.
        TMain_Form *main = showMainWindow();
        QAction *item = control<QAction>(main, "ExportBook");
        QCOMPARE(item->text(), QStringLiteral("导出成长档案册…"));
        // The export action must be in the menu named N9.
        QVERIFY(main->menu("N9")->actions().contains(item));
        item->trigger();
        auto *window = qobject_cast<TBook_Form *>(visibleWindow("TBook_Form"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("导出成长档案册"));
        QVERIFY(window->isModal());
        // From the birth date to today; every chapter; small photos; the file named after the milk
        // name and today, in the documents folder.
        QCOMPARE(control<QDateEdit>(window, "DateTimePicker1")->date(), QDate(2008, 3, 14));
        QCOMPARE(control<QDateEdit>(window, "DateTimePicker2")->date(), QDate(2009, 8, 16));
        for (const char *box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"})
            QVERIFY(control<QCheckBox>(window, box)->isChecked());
        QVERIFY(control<QRadioButton>(window, "RadioButton1")->isChecked());
        // The default file name is built from the milk name 雨雨 and that date.
        QVERIFY(control<QLineEdit>(window, "Edit1")
                    ->text()
                    .endsWith(QStringLiteral("成长档案册-雨雨-20090816.pdf")));
        // Read-only, so the path can be changed only through Button1's file chooser.
        QVERIFY(control<QLineEdit>(window, "Edit1")->isReadOnly());
        // No chapter, no book.
        for (const char *box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"})
            control<QCheckBox>(window, box)->setChecked(false);
        // With every chapter unchecked there is nothing to print, so Button2 is disabled. Checking
        // any one box enables it again.
        QVERIFY(!control<QPushButton>(window, "Button2")->isEnabled());
        control<QCheckBox>(window, "CheckBox5")->setChecked(true);
        QVERIFY(control<QPushButton>(window, "Button2")->isEnabled());
    }

    void theWindowWritesTheBookAndSaysWhere()
    {
        TMain_Form *main = showMainWindow();
        control<QAction>(main, "ExportBook")->trigger();
        QWidget *window = visibleWindow("TBook_Form");
        QVERIFY(window);
        const QString pdf = fx->folder() + QStringLiteral("/书/雨雨的档案册.pdf");
        QDir().mkpath(fx->folder() + QStringLiteral("/书"));
        // The fake chooser returns this path the next time the window asks for a file.
        fx->fileChooser->chooseNext(pdf);
        // press clicks the button and returns what the prompter was asked to show meanwhile.
        press(control<QPushButton>(window, "Button1"), *fx->prompter);
        QCOMPARE(fx->fileChooser->calls.size(), 1);
        // The window must ask for a file to save, with pdf as the default suffix.
        QVERIFY(fx->fileChooser->calls[0].save);
        QCOMPARE(fx->fileChooser->calls[0].defaultSuffix, QStringLiteral("pdf"));
        QCOMPARE(control<QLineEdit>(window, "Edit1")->text(), pdf);
        // The second photo size, so writing is also exercised with the option that is not the
        // default.
        control<QRadioButton>(window, "RadioButton2")->setChecked(true);

        const QList<Shown> shown = press(control<QPushButton>(window, "Button2"), *fx->prompter);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Information);
        const int pages = pageCount(pdf);
        // The message names the path, the page count read back from the file, and the one linked
        // photo that was left out.
        QCOMPARE(shown[0].text, QStringLiteral("  成长档案册已保存到：\n  %1\n\n  共 %2 页。\n"
                                               "  有 1 张关联照片的文件找不到或无法读取，没有放进档案册。")
                                    .arg(pdf)
                                    .arg(pages));
        QVERIFY(bookText(pdf).contains(DiaryText));
        // Only the book in the chosen folder.
        QCOMPARE(filesIn(fx->folder() + QStringLiteral("/书")),
                 QStringList{QStringLiteral("雨雨的档案册.pdf")});
        // The window has done its work and closed.
        QVERIFY(!visibleWindow("TBook_Form"));
    }

    void cancellingLeavesNoFile()
    {
        TMain_Form *main = showMainWindow();
        control<QAction>(main, "ExportBook")->trigger();
        QWidget *window = visibleWindow("TBook_Form");
        QVERIFY(window);
        const QString folder = fx->folder() + QStringLiteral("/书");
        QDir().mkpath(folder);
        fx->fileChooser->chooseNext(folder + QStringLiteral("/档案册.pdf"));
        press(control<QPushButton>(window, "Button1"), *fx->prompter);

        // The user presses the progress dialog's 取消 as soon as it is there.
        bool pressed = false;
        // A zero-delay timer runs once the event loop turns again, which happens while Button2's
        // press is writing the book with its progress dialog shown. That lets the lambda reach the
        // dialog before the job finishes.
        QTimer::singleShot(0, window, [&] {
            auto *progress = window->findChild<QProgressDialog *>(QStringLiteral("BookProgress"));
            // QVERIFY here only leaves the lambda. If the dialog is not found, pressed stays false
            // and the test fails at the check below.
            QVERIFY(progress && progress->isVisible());
            // The dialog is found by its object name, and its cancel button by its text 取消.
            for (QPushButton *button : progress->findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("取消")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    pressed = true;
                }
            }
        });
        const QList<Shown> shown = press(control<QPushButton>(window, "Button2"), *fx->prompter);
        QVERIFY(pressed);
        // A cancel shows no message at all.
        QVERIFY(shown.isEmpty());
        // Neither the book nor any temporary file is left in the folder after the cancel.
        QCOMPARE(filesIn(folder), QStringList());
        // The window stays for another try.
        QVERIFY(visibleWindow("TBook_Form"));
    }

    void aFolderThatCannotBeWrittenIsNamedAndLeavesNoFile()
    {
        TMain_Form *main = showMainWindow();
        control<QAction>(main, "ExportBook")->trigger();
        QWidget *window = visibleWindow("TBook_Form");
        QVERIFY(window);
        // A file where the folder should be: nobody can write there, whoever they are.
        const QString notAFolder = writeFile(fx->folder() + QStringLiteral("/不是文件夹"), "x");
        const QString pdf = notAFolder + QStringLiteral("/档案册.pdf");
        fx->fileChooser->chooseNext(pdf);
        press(control<QPushButton>(window, "Button1"), *fx->prompter);
        const QList<Shown> shown = press(control<QPushButton>(window, "Button2"), *fx->prompter);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        // The error names the path, says which part is wrong, and states that no incomplete file
        // was left.
        QCOMPARE(shown[0].text,
                 QStringLiteral("  成长档案册没有写成：\n  %1\n\n  路径中有一段不是文件夹。\n\n"
                                "  没有留下任何不完整的文件。")
                     .arg(pdf));
        // The folder still holds only the file that stood in the way.
        QCOMPARE(filesIn(fx->folder()), (QStringList{QStringLiteral("不是文件夹")}));
        QVERIFY(visibleWindow("TBook_Form"));
    }

    void theArchiveItselfIsNeverTheBooksFile()
    {
        TMain_Form *main = showMainWindow();
        control<QAction>(main, "ExportBook")->trigger();
        QWidget *window = visibleWindow("TBook_Form");
        QVERIFY(window);
        // The archive's hash is taken first so the test can prove the refused attempt did not
        // alter the file.
        const QByteArray before = fileHash(fx->databasePath());
        // The user picks the archive database itself as the book's file.
        fx->fileChooser->chooseNext(fx->databasePath());
        press(control<QPushButton>(window, "Button1"), *fx->prompter);
        const QList<Shown> shown = press(control<QPushButton>(window, "Button2"), *fx->prompter);
        // texts reduces the shown prompts to their texts. The refusal is the only message.
        QCOMPARE(texts(shown),
                 QStringList{QStringLiteral("  成长档案册不能保存在档案文件本身上，请换一个文件名。")});
        QCOMPARE(fileHash(fx->databasePath()), before);
    }

    // --- Writing ------------------------------------------------------------------------------------

    void aFullDiskLeavesTheOldBookAsItWas()
    {
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        // An earlier book already stands at the path. After the failed write it must still hold
        // exactly these bytes.
        const QByteArray old = "%PDF- an earlier book";
        writeFile(pdf, old);
        // Files may grow to 16 KB at most from here on, as on a disk that is nearly full; the
        // system then refuses the write instead of sending its signal.
        rlimit saved{};
        // The current limit is kept so it can be restored after the attempt.
        getrlimit(RLIMIT_FSIZE, &saved);
        // With SIGXFSZ ignored, a write beyond the limit fails with an error the writer can
        // report, instead of the signal ending the test process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 16 * 1024;
        // The limit applies to the whole test process, including the writer's temporary file.
        setrlimit(RLIMIT_FSIZE, &small);
        QString failure;
        try {
            book::BookJob::write(fx->databasePath(), pdf, range("2008-03-14", "2009-08-16"));
        } catch (const Error &error) {
            failure = error.text();
        }
        // Restored before any QCOMPARE, because a failing comparison returns from the slot and
        // would otherwise leave the limit and signal handler set for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        // The writer turns the refused write into this Error text.
        QCOMPARE(failure, QStringLiteral("文件超出了系统允许的大小。"));
        // The old bytes are written to a second file and the two hashes compared. The book at its
        // path must be byte for byte what it was.
        QCOMPARE(fileHash(pdf), fileHash(writeFile(fx->folder() + QStringLiteral("/比较"), old)));
        // No temporary file is left next to the book; only the old book and the comparison copy.
        QCOMPARE(filesIn(fx->folder()), (QStringList{QStringLiteral("档案册.pdf"), QStringLiteral("比较")}));
    }

    void aCancelWhileThePagesAreWrittenLeavesNothing()
    {
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        std::atomic<bool> cancel{false};
        QStringList steps;
        bool cancelled = false;
        try {
            // stage takes a progress callback, given the step's name and a percentage, and a
            // pointer to the cancel flag it checks while working. A set flag makes it throw
            // book::Cancelled.
            book::BookJob::stage(
                fx->databasePath(), pdf, range("2008-03-14", "2009-08-16"),
                [&](const QString &step, int percent) {
                    steps << step;
                    // Halfway through painting the pages.
                    if (percent >= 50)
                        cancel = true;
                },
                &cancel);
        } catch (const book::Cancelled &) {
            cancelled = true;
        }
        QVERIFY(cancelled);
        // More than three steps were reported before the cancel, among them the family chapter's
        // step.
        QVERIFY2(steps.size() > 3, qPrintable(steps.join(u'\n')));
        QVERIFY(steps.contains(QStringLiteral("家族成员")));
        // No book and no partial or temporary file is left after the cancel.
        QCOMPARE(filesIn(fx->folder()), QStringList());
    }

    // --- The command line ---------------------------------------------------------------------------

    void theCommandLineWritesTheBookWithoutADisplay()
    {
        // The program is copied into the fixture's folder and run there, with that folder as its
        // working directory, so the relative archive and book paths it is given point into the
        // fixture.
        const QString program = fx->folder() + QStringLiteral("/cradix");
        QVERIFY(QFile::copy(QStringLiteral(CRADIX_EXECUTABLE), program));
        RunOptions options;
        // Every variable that would tell Qt which display to use is removed. The export must still
        // run with no display at all.
        options.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        options.environment.remove(QStringLiteral("DISPLAY"));
        options.environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        options.workingDirectory = fx->folder();
        // A relative book name and a range that keeps only the first diary day and excludes the
        // 2009 records.
        const ProgramRun run = runProgram(program,
                                          {QStringLiteral("--export-book"), QStringLiteral("档案册.pdf"),
                                           QStringLiteral("--from"), QStringLiteral("2008-04-01"),
                                           QStringLiteral("--to"), QStringLiteral("2008-12-31")},
                                          options);
        QVERIFY(run.finished);
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        const QString pdf = fx->folder() + QStringLiteral("/档案册.pdf");
        // The program reports the absolute path of the book and its page count, which must match
        // what pdfinfo reads.
        QVERIFY2(
            QString::fromUtf8(run.output)
                .startsWith(QStringLiteral("成长档案册已保存到 %1，共 %2 页。").arg(pdf).arg(pageCount(pdf))),
            run.output.constData());
        const QString text = bookText(pdf);
        QVERIFY(text.contains(DiaryText));
        QVERIFY(!text.contains(LaterText));
        QVERIFY(!text.contains(OutsideText));
    }

    void theCommandLineSaysWhatIsWrong_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        // Usage errors end with exit code 2. The message names the option missing its value.
        QTest::newRow("no file") << QStringList{"--export-book"} << 2
                                 << QStringLiteral("--export-book 后面缺少内容。");
        // The month 13 makes the date invalid, so the value is quoted back with the expected form.
        QTest::newRow("not a date") << QStringList{"--export-book", "a.pdf", "--from", "2008-13-01"} << 2
                                    << QStringLiteral("--from 的日期应写成 YYYY-MM-DD：2008-13-01");
        QTest::newRow("unknown") << QStringList{"--export-book", "a.pdf", "--all"} << 2
                                 << QStringLiteral("不认识的参数：--all");
        // A start after the end is refused before anything is written.
        QTest::newRow("backwards") << QStringList{"--export-book", "a.pdf", "--from",
                                                  "2009-01-01",    "--to",  "2008-01-01"}
                                   << 2 << QStringLiteral("开始日期 2009-01-01 晚于结束日期 2008-01-01。");
        // Relative to the working directory this names the archive itself, which must not be
        // overwritten.
        QTest::newRow("the archive") << QStringList{"--export-book", "Data/tavlo.mdb"} << 2
                                     << QStringLiteral("成长档案册不能保存在档案文件本身上");
        // A book whose folder does not exist is a failed write rather than a usage error, so it
        // ends with exit code 1.
        QTest::newRow("no folder") << QStringList{"--export-book", "没有这个文件夹/a.pdf"} << 1
                                   << QStringLiteral("文件夹不存在。");
    }
    void theCommandLineSaysWhatIsWrong()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, reason);
        const QString program = fx->folder() + QStringLiteral("/cradix");
        QVERIFY(QFile::copy(QStringLiteral(CRADIX_EXECUTABLE), program));
        const QByteArray archive = fileHash(fx->databasePath());
        RunOptions options;
        options.workingDirectory = fx->folder();
        // Unlike the successful run, the display variables are left as they are; every case must
        // fail before a window would matter.
        const ProgramRun run = runProgram(program, arguments, options);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, code);
        // Each reason goes to standard error; standard output stays empty.
        QVERIFY2(QString::fromUtf8(run.errors).contains(reason), run.errors.constData());
        QVERIFY(run.output.isEmpty());
        // Nothing besides the copied program is created in the folder, and the archive is
        // unchanged by any of the failures.
        QCOMPARE(filesIn(fx->folder()), QStringList{QStringLiteral("cradix")});
        QCOMPARE(fileHash(fx->databasePath()), archive);
    }
};

CRADIX_TEST_MAIN(TestBook)
#include "test_book.moc"
