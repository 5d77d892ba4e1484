// The entry windows the edit-archive window opens: the disease and injury records, the birth data
// with its period table and its view from the read window, the exam scores and the three entrance
// exam totals, and the avatar and parents' message settings.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/Forms.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Typing.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "core/JpegDecoder.h"
#include "entry/TForm32.h"
#include "entry/TMain_Form.h"
#include "entry/TEdu_Form.h"
#include "entry/TSet_Form.h"
#include "ui/ChoiceBox.h"
#include "ui/Form.h"
#include "ui/TTP_Form01.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>

using namespace cradix;

namespace {

// A new record whose key is taken: the refusal offers to open the stored record instead; the tests
// that look at the refusal decline.
const QString OfferStored = QStringLiteral(
    "\n\n  要打开已经保存的这一条，修改或补充它吗？\n  刚才写下的文字会接在原来的文字后面，按“保存”后才写入档案。");

// The fixture's clock is set to this day in init, so a new window's date picker starts on it and
// ages are counted up to it: from 2008-12-01 it gives 8个月15天, that is eight whole months to
// 2009-08-01 and then fifteen days.
const QDate Today(2009, 8, 16);
// The tests compare the whole list of messages a press produced against this one text, so any
// extra prompt during a save fails the comparison.
const QString Saved = QStringLiteral("  保存成功！");
// The reading hint a saved record keeps, without mark-up.
const QString Hint = QStringLiteral("请点击展开阅读按钮查看详细内容");
// A choice box shows this text when nothing is picked; entering an empty value into a choice box
// brings it back to this text.
const QString Unpicked = QStringLiteral("请选择");

// --- The rows each window stores ----------------------------------------------------------------

QStringList diseaseInputs()
{
    // Pairs of control name and value, read two at a time by enterAll. The day lies six days
    // before Today, so the same-day refusal test can save a second record for a past day; the
    // stored form of this date is 2009年08月10日.
    return {"DateTimePicker1", "2009-08-10",
            "Edit1",           "1岁3个月",
            "Edit2",           "感冒",
            "Edit3",           "流鼻涕、低烧",
            "ComboBox1",       "医院门诊治疗",
            "Edit4",           "5",
            "Edit6",           "市儿童医院",
            "Edit7",           "王医生",
            "Edit8",           "着凉",
            "ComboBox2",       "完全康复",
            "Memo1",           "多喝温水\n注意保暖"};
}

// The same control names as the disease record, so that one list of required fields in
// saveNeedsTheRequiredFields serves both windows.
QStringList injuryInputs()
{
    return {"DateTimePicker1", "2009-08-10", "Edit1",     "1岁3个月",     "Edit2", "烫伤",
            "Edit3",           "左手背",     "ComboBox1", "医院住院治疗", "Edit4", "10",
            "Edit6",           "市第一医院", "Edit7",     "李医生",       "Edit8", "碰倒热水杯",
            "ComboBox2",       "轻度后遗症", "Memo1",     "伤口不要沾水"};
}

// The fields of the birth data that used to be required (the name and the sex still are); the
// optional ones left alone.
QStringList birthInputs()
{
    // The period 子时 keeps its trailing blank, as the window's own list item has it; the stored row
    // and the birth data view both expect the text with that blank.
    return {"Edit1",     "王小宝",     "Edit2",           "豆豆",       "ComboBox4", "男",
            "Edit3",     "H440123456", "DateTimePicker1", "2008-12-01", "Edit8",     "冬月初四",
            "Edit5",     "23:40",      "ComboBox5",       "子时 ",      "Edit9",     "戊子 甲子 丙午 戊子",
            "ComboBox3", "鼠",         "ComboBox2",       "射手座",     "Edit7",     "50",
            "Edit6",     "3.4"};
}

// Birth data as long as real ones get: a compound surname, an identity number of eighteen digits
// where the certificate's number goes, the lunar date of a leap month written out, the eight
// characters with their year, month, day and hour, and a hospital with its campus.
const QStringList LongBirthColumns
    = {"宝宝姓名", "宝宝乳名", "宝宝性别", "出生证号码", "出生日期", "农历日期", "出生时间", "出生时辰",
       "生辰八字", "属相",     "星座",     "身长",       "体重",     "血型",     "出生医院", "接生医生"};
// Bound one to one to LongBirthColumns by insertLongBirthData, so both lists must keep the same
// order and the same length, sixteen entries each.
const QVariantList LongBirthValues = {"欧阳诗涵",
                                      "豆豆",
                                      "女",
                                      "440106202303210021",
                                      "2023年03月21日",
                                      "二〇二三年闰二月三十",
                                      "23:40",
                                      "子时 ",
                                      "癸卯年 乙卯月 壬午日 庚子时",
                                      "兔",
                                      "白羊座",
                                      "50.5",
                                      "3.45",
                                      "AB型",
                                      "广州市妇女儿童医疗中心珠江新城院区",
                                      "欧阳主任医师"};

// Only the two choice boxes that an exam record requires; every score is optional.
QStringList examInputs()
{
    return {"ComboBox1", "三年级第二学期", "ComboBox2", "期末考试"};
}

// A picture with something in it, so that its encodings are not trivial.
QImage pattern(int width, int height)
{
    // With no alpha channel, nothing is lost when the picture is encoded as JPEG. Each pixel gets
    // red (x*7)%256 and green (y*5)%256, so the pixel at (10, 3) is (70, 15, 120); the modulo
    // keeps the channels within 0..255 on large pictures.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, 120));
    }
    return image;
}

// A real JPEG file's bytes.
QByteArray makeJpeg(int width, int height)
{
    // Used for stored avatars and chosen files. The large-photo test also relies on these bytes
    // being kept exactly as they are.
    return jpegBytes(pattern(width, height));
}

// A one-pixel transparent GIF, as small as the format allows.
const QByteArray OnePixelGif
    = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c000"
                          "00000010001000002014400"
                          "3b");

// An unset QLabel pixmap is a null pixmap of size 0x0, so the tests use isEmpty() on this size to
// mean "no picture shown".
QSize pixmapSize(QWidget *window, const char *label)
{
    return control<QLabel>(window, QString::fromLatin1(label))->pixmap().size();
}

// A JPEG file opens with the FF D8 start marker, followed by the FF of the next marker. Checking
// these three bytes tells a stored JPEG apart from PNG, BMP or GIF bytes, whatever the file was
// named.
bool isJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF");
}

// A picture in four quarters: red top left, green top right, blue bottom left, yellow bottom right.
QImage quarters(int width, int height)
{
    // For 300x200, halfWidth is 150 and halfHeight is 100: pixel (149, 99) is red and (150, 99) is
    // green. Each quarter then ends up in a different corner under each EXIF orientation.
    QImage image(width, height, QImage::Format_RGB888);
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y,
                                y < halfHeight ? (x < halfWidth ? Qt::red : Qt::green)
                                               : (x < halfWidth ? Qt::blue : Qt::yellow));
    }
    return image;
}

// The colours near the four corners of a picture: top left, top right, bottom left, bottom right.
QList<QColor> cornersOf(const QImage &image)
{
    // Samples three pixels inside each edge. On a width of 300, x = 3 has columns 0..2 before it
    // and right = 296 has columns 297..299 after it, so both sides are symmetric.
    const int right = image.width() - 4;
    const int bottom = image.height() - 4;
    return {image.pixelColor(3, 3), image.pixelColor(right, 3), image.pixelColor(3, bottom),
            image.pixelColor(right, bottom)};
}

// Whether a picture's corners have these colours, as the eye sees them.
bool hasCorners(const QImage &image, const QList<QColor> &expected)
{
    // nearColour from the support code allows some difference, so the colour shifts of JPEG
    // encoding and of scaling still match. The expected list must hold four colours in the order
    // that cornersOf returns.
    const QList<QColor> corners = cornersOf(image);
    for (int i = 0; i < 4; ++i) {
        if (!nearColour(corners[i], expected[i]))
            return false;
    }
    return true;
}

} // namespace

// Each test gets a fresh ArchiveFixture in init, so the tables start empty and the clock reads
// Today. cleanup deletes every window and then the fixture.
class TestEntryWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // A QPointer, so it turns null when the main window is deleted; open and openBirthDataView
    // then start the program again.
    QPointer<TMain_Form> main;

    // Tests that must look at the main window before an entry window opens call this themselves;
    // the others leave it to open.
    void startProgram() { main = showMainWindow(); }

    // The test data numbers tabs from 1, while clickTab takes a zero-based index: tab 2 is index
    // 1.
    void showTab(QTabWidget *tabs, int number) { clickTab(tabs, number - 1); }

    // Opens an entry window from the edit-archive window by the button or menu item a user takes.
    QWidget *open(const QString &kind)
    {
        // Starts the program only when no main window exists, so a test may call startProgram
        // first and keep that same window.
        if (!main)
            startProgram();
        // The disease and injury windows open from two buttons on the edit window's second tab.
        // The tab is shown first so that the button is visible to the click.
        if (kind == QLatin1String("TDisease_Form") || kind == QLatin1String("THurt_Form")) {
            showTab(main->pageControl(), 2);
            QTest::mouseClick(control<QAbstractButton>(main, kind == QLatin1String("TDisease_Form")
                                                                 ? "SpeedButton1"
                                                                 : "SpeedButton2"),
                              Qt::LeftButton);
        } else if (kind == QLatin1String("TEdu_Form")) {
            // The exam window opens from a button on the sixth tab.
            showTab(main->pageControl(), 6);
            QTest::mouseClick(control<QAbstractButton>(main, "SpeedButton4"), Qt::LeftButton);
        } else if (kind == QLatin1String("TBirth_Form")) {
            // The birth data window opens from the menu item N2 rather than from a tab.
            main->menuItem("N2")->trigger();
        } else if (kind == QLatin1String("TSet_Form")) {
            // The settings window opens from the menu item N25.
            main->menuItem("N25")->trigger();
        }
        // Navigation keeps the current window of each kind. A window that is missing or hidden
        // fails the test, and main is returned so that the caller's next steps do not dereference
        // a null pointer.
        QWidget *window = navigation().current(kind);
        if (!window || !window->isVisible()) {
            QTest::qFail(qPrintable(kind + QStringLiteral(" did not open")), __FILE__, __LINE__);
            return main;
        }
        // Waiting until the window is exposed means sizes, positions and painted text are those of
        // the shown window.
        if (!QTest::qWaitForWindowExposed(window))
            QTest::qFail("the window is not on screen", __FILE__, __LINE__);
        return window;
    }

    // The read window's birth data view, opened as a user does.
    QWidget *openBirthDataView()
    {
        // The birth data view is reached in two steps: N8 of the main window opens the read
        // window, and N3 of the read window opens TForm32.
        if (!main)
            startProgram();
        main->menuItem("N8")->trigger();
        auto *read = qobject_cast<TTP_Form01 *>(navigation().current("TRead_Form"));
        if (!read) {
            QTest::qFail("the read window did not open", __FILE__, __LINE__);
            return main;
        }
        read->menuItem("N3")->trigger();
        QWidget *view = navigation().current("TForm32");
        if (!view || !view->isVisible())
            QTest::qFail("the birth data view did not open", __FILE__, __LINE__);
        // Falls back to main when no view opened; the failure is already recorded.
        return view ? view : main.data();
    }

    // Clicks a button and returns what the program said.
    QList<Shown> click(QWidget *window, const QString &button)
    {
        // press from the support code returns every message the prompter collected while the
        // button was handled, in the order they were shown.
        return press(control<QAbstractButton>(window, button), *fx->prompter);
    }

    bool isEnabled(QWidget *window, const QString &button)
    {
        return control<QAbstractButton>(window, button)->isEnabled();
    }

    // The text of the value that stands right of a label of the birth data view.
    static QString valueBeside(QWidget *view, const QString &labelText)
    {
        // When several labels carry the text, the last one found wins. The value is then the
        // leftmost DBText label on the same row, within 4 pixels of height, that starts at or
        // after the label's right edge and less than 12 pixels past it. With the right edge at
        // 100, a value at x 105 qualifies and one at x 115 does not.
        QLabel *label = nullptr;
        for (QLabel *candidate : view->findChildren<QLabel *>()) {
            if (candidate->text() == labelText)
                label = candidate;
        }
        if (!label) {
            QTest::qFail(qPrintable(QStringLiteral("no label ") + labelText), __FILE__, __LINE__);
            return {};
        }
        QLabel *nearest = nullptr;
        for (QLabel *value : view->findChildren<QLabel *>(QRegularExpression("^DBText"))) {
            const bool sameRow = std::abs(value->y() - label->y()) <= 4;
            const bool right
                = value->x() >= label->geometry().right() && value->x() - label->geometry().right() < 12;
            if (sameRow && right && (!nearest || value->x() < nearest->x()))
                nearest = value;
        }
        if (!nearest) {
            QTest::qFail(qPrintable(QStringLiteral("no value beside ") + labelText), __FILE__, __LINE__);
            return {};
        }
        return nearest->text();
    }

    // Builds one "?" per column, so the sixteen columns give sixteen placeholders, which are bound
    // in order to LongBirthValues.
    void insertLongBirthData()
    {
        QStringList marks;
        for (qsizetype i = 0; i < LongBirthColumns.size(); ++i)
            marks << QStringLiteral("?");
        fx->exec(QStringLiteral("INSERT INTO tb_Birthdate (%1) VALUES (%2)")
                     .arg(LongBirthColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 LongBirthValues);
    }

    // Checks every column of the only row of a table against the expected values.
    void compareOnlyRow(const QString &table, const QVariantMap &stored)
    {
        // Requires exactly one row, so an update that added a row instead of changing the one row
        // fails here. compareRow checks only the columns given in stored.
        const QList<QSqlRecord> rows = fx->rows(QStringLiteral("SELECT * FROM %1").arg(table));
        QCOMPARE(rows.size(), 1);
        compareRow(rows.first(), stored);
    }

private Q_SLOTS:
    // A new fixture per test, so no row or window is carried from one test to the next. At 10:30
    // on Today, the exam totals stamp their row with 2009-08-16.
    void init()
    {
        fx = std::make_unique<ArchiveFixture>();
        fx->clock->set(QDateTime(Today, QTime(10, 30)));
    }

    void cleanup()
    {
        // Windows are deleted while the fixture they were built on still exists, before its reset
        // runs its own checks.
        deleteAllWindows();
        fx.reset(); // fails the test on an unexpected error box
    }

    // --- Save-enabling rules of every window -------------------------------------------------

    void saveNeedsTheRequiredFields_data()
    {
        // One row per window, button and field: the fields in filled enable the button, and then
        // the one field is emptied to see whether the button goes off.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("required");

        // filled enables the button, emptying any field in required disables it, and emptying any
        // field in optional or optionalFilled leaves it enabled.
        const struct
        {
            const char *window;
            const char *button;
            QStringList filled;
            QStringList required;
            QStringList optional;
            // These fields are tested as optional but get no extra value, since filled already
            // holds one for each; for the birth form they come from birthInputs.
            QStringList optionalFilled = {}; // optional fields that `filled` already fills
        } windows[] = {
            {"TDisease_Form",
             "Button1",
             diseaseInputs(),
             {"Edit1", "Edit2", "Edit3", "ComboBox1", "Edit4", "Edit6", "Edit7", "Edit8", "ComboBox2",
              "Memo1"},
             {}},
            {"THurt_Form",
             "Button1",
             injuryInputs(),
             {"Edit1", "Edit2", "Edit3", "ComboBox1", "Edit4", "Edit6", "Edit7", "Edit8", "ComboBox2",
              "Memo1"},
             {}},
            {"TBirth_Form",
             "Button1",
             birthInputs(),
             // The name and the sex (the date picker always holds a date); the rest is computed
             // from the birth moment or added when known.
             {"Edit1", "ComboBox4"},
             {"ComboBox1", "Edit4", "Edit10"},
             {"Edit2", "Edit3", "Edit8", "Edit5", "ComboBox5", "Edit9", "ComboBox3", "ComboBox2", "Edit7", "Edit6"}},
            {"TEdu_Form",
             "Button1",
             examInputs(),
             {"ComboBox1", "ComboBox2"},
             {"Edit1", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"}},
            {"TEdu_Form", "Button5", {"Edit2", "268"}, {"Edit2"}, {}},
            {"TEdu_Form", "Button4", {"Edit3", "650"}, {"Edit3"}, {}},
            {"TEdu_Form", "Button3", {"Edit4", "702"}, {"Edit4"}, {}},
        };
        // The exam window's three totals each enable their own button, so each appears here as its
        // own entry with a single required edit.
        for (const auto &w : windows) {
            // A copy, since the optional fields are added to it before the rows are written.
            QStringList filled = w.filled;
            // The optional fields hold something, to show that emptying them changes nothing.
            for (const QString &name : w.optional) {
                // The only optional choice box is the birth form's ComboBox1, which gets AB型, the
                // blood type the long birth data also stores. Text fields get any words.
                if (name.startsWith(QLatin1String("ComboBox")))
                    filled << name << QStringLiteral("AB型");
                else
                    filled << name << QStringLiteral("写了些什么");
            }
            // For TEdu_Form with Button5 this gives one row, "TEdu_Form Button5 Edit2", with
            // required set to true.
            for (const QString &name : w.required)
                QTest::addRow("%s %s %s", w.window, w.button, qPrintable(name))
                    << w.window << w.button << filled << name << true;
            // Rows for optional fields carry false, so emptying them must leave the button
            // enabled.
            for (const QString &name : w.optional + w.optionalFilled)
                QTest::addRow("%s %s %s (optional)", w.window, w.button, qPrintable(name))
                    << w.window << w.button << filled << name << false;
        }
    }
    // The button starts disabled in the empty window and becomes enabled once every pair in filled
    // is entered. Then the one field decides: required means disabled when emptied.
    void saveNeedsTheRequiredFields()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QStringList, filled);
        QFETCH(QString, field);
        QFETCH(bool, required);
        QWidget *shown = open(window);
        QVERIFY(!isEnabled(shown, button));
        enterAll(shown, filled);
        QVERIFY(isEnabled(shown, button));

        const QString before = textOf(shown, field);
        // For a choice box, entering an empty value brings it back to its unpicked text rather
        // than leaving it blank.
        enter(shown, field, QString()); // emptied, or back at "请选择"
        QCOMPARE(isEnabled(shown, button), !required);
        // Blanks, full-width blanks and tabs do not fill a field.
        if (!qobject_cast<ChoiceBox *>(control<QWidget>(shown, field))
            || control<ChoiceBox>(shown, field)->isEditable()) {
            // Two ASCII spaces, a tab, a full-width space (U+3000) and a space. A field holding
            // only these must count as empty, just like a field emptied outright.
            enter(shown, field, QStringLiteral("  \t\u3000 "));
            QCOMPARE(isEnabled(shown, button), !required);
        }
        // Putting the old value back must enable the button again, so the state follows the fields
        // both ways.
        enter(shown, field, before);
        QVERIFY(isEnabled(shown, button));
        // take returns the collected messages and clears them. Typing into a form must never bring
        // up a message.
        QVERIFY(fx->prompter->take().isEmpty());
    }

    // Every list is a fixed choice except the birth form's period box, ComboBox5, which also takes
    // free text such as 夜里十一点四十.
    void choiceBoxes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typable");
        for (const char *window : {"TDisease_Form", "THurt_Form", "TEdu_Form"}) {
            for (const char *name : {"ComboBox1", "ComboBox2"})
                QTest::addRow("%s %s", window, name) << window << name << false;
        }
        for (const char *name : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
            QTest::addRow("TBirth_Form %s", name) << "TBirth_Form" << name << false;
        QTest::newRow("TBirth_Form ComboBox5") << "TBirth_Form"
                                               << "ComboBox5" << true;
    }
    // A typable box ends with 午夜 after the x is typed and taken back with Backspace. A fixed box
    // ignores both keys and keeps its starting text.
    void choiceBoxes()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(bool, typable);
        QWidget *shown = open(window);
        auto *box = control<ChoiceBox>(shown, name);
        // The birth form fills in the star sign and the zodiac animal of the day it shows (today).
        const QHash<QString, QString> filled = {{"TBirth_Form ComboBox2", "狮子座"}, {"TBirth_Form ComboBox3", "牛"}};
        // The birth form picks the star sign and zodiac animal of Today on opening; every other
        // box starts unpicked.
        const QString start = filled.value(window + u' ' + name, Unpicked);
        QCOMPARE(box->text(), start);
        box->setFocus();
        typeText(box, QStringLiteral("午夜x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), typable ? QStringLiteral("午夜") : start);
        // The arrow keys pick from the list.
        box->setText(QString());
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(box->findText(box->text(), Qt::MatchExactly) >= 0);
    }

    // --- Diseases and injuries ---------------------------------------------------------------

    void healthRecord_data()
    {
        // Shared by three tests: each reuses these rows and fetches only the columns it needs.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("refusal");

        // The keys of stored are the column names of tb_Disease. The date picker's 2009-08-10 is
        // stored as 2009年08月10日, 类别 names the kind of record, and 提示 holds Hint.
        QTest::newRow("disease") << "TDisease_Form"
                                 << "宝宝疾病记录"
                                 << "   添加：疾病记录   "
                                 << QStringList{"生病日期：", "当时年龄：", "患病类型：",
                                                "初期症状：", "治疗方式：", "治疗时间：",
                                                "天",         "救治医院：", "主治医师：",
                                                "患病诱因：", "治疗状况：", " 愈       后\n禁忌事项："}
                                 << "tb_Disease" << diseaseInputs()
                                 << QVariantMap{{"类别", "疾病档案"},
                                                {"日期", "2009年08月10日"},
                                                {"年龄", "1岁3个月"},
                                                {"患病类型", "感冒"},
                                                {"发病初期症状", "流鼻涕、低烧"},
                                                {"治疗方式", "医院门诊治疗"},
                                                {"治疗时间", "5"},
                                                {"救治医院", "市儿童医院"},
                                                {"主治医师", "王医生"},
                                                {"患病诱因", "着凉"},
                                                {"治愈状况", "完全康复"},
                                                {"愈后禁忌事项", "多喝温水\n注意保暖"},
                                                {"提示", Hint}}
                                 << "  忘记了吗？ 今天已经添加完疾病档案啦！  ^_^";
        // The injury row follows the same layout as the disease row, with its own labels, table,
        // category and refusal text.
        QTest::newRow("injury") << "THurt_Form"
                                << "宝宝意外伤害记录"
                                << "   添加：意外伤害记录   "
                                << QStringList{"发生日期：", "当时年龄：", "伤害类型：",
                                               "受伤部位：", "治疗方式：", "疗伤时间：",
                                               "天",         "救治医院：", "主治医师：",
                                               "受伤原因：", "治疗状况：", " 愈       后\n禁忌事项："}
                                << "tb_Hurt" << injuryInputs()
                                << QVariantMap{{"类别", "意外伤害档案"},
                                               {"日期", "2009年08月10日"},
                                               {"年龄", "1岁3个月"},
                                               {"伤害类型", "烫伤"},
                                               {"受伤部位", "左手背"},
                                               {"治疗方式", "医院住院治疗"},
                                               {"疗伤时间", "10"},
                                               {"救治医院", "市第一医院"},
                                               {"主治医师", "李医生"},
                                               {"受伤原因", "碰倒热水杯"},
                                               {"治愈状况", "轻度后遗症"},
                                               {"愈后禁忌事项", "伤口不要沾水"},
                                               {"提示", Hint}}
                                << "  忘记了吗？ 今天已经添加完意外伤害档案啦！  ^_^";
    }
    // Checks the window's texts, saves one record, and then checks the stored row and how the
    // window is left.
    void healthRecord()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, group);
        QFETCH(QStringList, labels);
        QFETCH(QString, table);
        QFETCH(QStringList, inputs);
        QFETCH(QVariantMap, stored);
        QWidget *shown = open(window);
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(control<QGroupBox>(shown, "GroupBox1")->title(), group);
        for (const QString &label : labels)
            QVERIFY2(visibleLabel(shown, label), qPrintable(label));
        QCOMPARE(control<QAbstractButton>(shown, "Button1")->text(), QStringLiteral("保存"));
        QCOMPARE(control<QAbstractButton>(shown, "Button2")->text(), QStringLiteral("返回"));
        // The picker starts on the clock's day in ISO form: 2009-08-16.
        QCOMPARE(textOf(shown, "DateTimePicker1"), Today.toString(Qt::ISODate));

        enterAll(shown, inputs);
        // Exactly one message is shown, the save message; a warning or a second prompt fails the
        // comparison.
        QCOMPARE(texts(click(shown, "Button1")), QStringList{Saved});
        compareOnlyRow(table, stored);

        // The window stays open, ready for the next record.
        QVERIFY(shown->isVisible());
        QCOMPARE(textOf(shown, "DateTimePicker1"), Today.toString(Qt::ISODate));
        // Every text field is emptied for the next record, and both choice boxes go back to their
        // unpicked text.
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit8", "Memo1"})
            QCOMPARE(textOf(shown, name), QString());
        QCOMPARE(textOf(shown, "ComboBox1"), Unpicked);
        QCOMPARE(textOf(shown, "ComboBox2"), Unpicked);
        // With the required fields emptied, the save button turns off again.
        QVERIFY(!isEnabled(shown, "Button1"));
    }

    // Reuses the disease and injury rows, so both windows are checked against their own refusal
    // text.
    void healthRecordsRefuseASecondOfTheSameDay_data() { healthRecord_data(); }
    // A second record on the same date in the same table is refused with the window's words about
    // today followed by OfferStored, even though the date is not today.
    void healthRecordsRefuseASecondOfTheSameDay()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QStringList, inputs);
        QFETCH(QString, refusal);
        QWidget *shown = open(window);
        enterAll(shown, inputs);
        QCOMPARE(texts(click(shown, "Button1")), QStringList{Saved});
        // Another record for the same past day: refused with the words about today, kept as typed.
        enterAll(shown, inputs);
        enter(shown, "Edit2", QStringLiteral("又一次"));
        // Declining the offer means the stored record is not loaded and the typed text stays in
        // the window.
        fx->prompter->answerNextConfirmation(false);
        QCOMPARE(texts(click(shown, "Button1")), QStringList{refusal + OfferStored});
        // Still one row: the refusal wrote nothing.
        QCOMPARE(fx->count(table), 1);
        QCOMPARE(textOf(shown, "Edit2"), QStringLiteral("又一次"));
        // The picker keeps the refused date, so the user can change just the day.
        QCOMPARE(textOf(shown, "DateTimePicker1"), QStringLiteral("2009-08-10"));
        QVERIFY(isEnabled(shown, "Button1"));
        // The next day is a new record.
        enter(shown, "DateTimePicker1", QStringLiteral("2009-08-11"));
        QCOMPARE(texts(click(shown, "Button1")), QStringList{Saved});
        QCOMPARE(fx->count(table), 2);
    }

    // The one-record-per-day rule holds per table: a disease and an injury on the same day are
    // both stored.
    void theSameDayInTheOtherTableIsAllowed()
    {
        QWidget *disease = open("TDisease_Form");
        enterAll(disease, diseaseInputs());
        QCOMPARE(texts(click(disease, "Button1")), QStringList{Saved});
        // Button2 returns to the edit window, which open then uses again to reach the injury
        // button.
        QTest::mouseClick(control<QAbstractButton>(disease, "Button2"), Qt::LeftButton);
        QVERIFY(main->isVisible());

        QWidget *injury = open("THurt_Form");
        enterAll(injury, injuryInputs());
        QCOMPARE(texts(click(injury, "Button1")), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 日期 FROM tb_Disease").toString(), QStringLiteral("2009年08月10日"));
        QCOMPARE(fx->value("SELECT 日期 FROM tb_Hurt").toString(), QStringLiteral("2009年08月10日"));
    }

    // --- Opening, closing and the menu of each window -----------------------------------------

    void closingReturnsToTheEditWindow_data()
    {
        // tab is the 1-based tab of the edit window that should show on return; the birth and
        // settings windows open from the menu and expect the first tab.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("back"); // the button that closes it; empty: the title bar
        QTest::newRow("disease, 返回") << "TDisease_Form" << 2 << "Button2";
        QTest::newRow("disease, title bar") << "TDisease_Form" << 2 << "";
        QTest::newRow("injury, 返回") << "THurt_Form" << 2 << "Button2";
        QTest::newRow("exams, 返回") << "TEdu_Form" << 6 << "Button6";
        QTest::newRow("exams, title bar") << "TEdu_Form" << 6 << "";
        QTest::newRow("birth data, 返回") << "TBirth_Form" << 1 << "Button2";
        QTest::newRow("settings, 返回") << "TSet_Form" << 1 << "Button4";
    }
    // The edit window is hidden while the entry window shows, and comes back on the tab it had
    // when the entry window opened.
    void closingReturnsToTheEditWindow()
    {
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QString, back);
        startProgram();
        // What was half typed on the tab is gone when the tab comes back.
        showTab(main->pageControl(), tab);
        // Only the second tab has Edit22. A value typed there before opening must be gone on
        // return.
        if (tab == 2)
            enter(main, "Edit22", QStringLiteral("75"));
        // A QPointer, so the test can see that the closed window was deleted and not only hidden.
        QPointer<QWidget> shown = open(window);
        QVERIFY(!main->isVisible());
        if (back.isEmpty())
            QVERIFY(shown->close());
        else
            QTest::mouseClick(control<QAbstractButton>(shown, back), Qt::LeftButton);
        QVERIFY(main->isVisible());
        QCOMPARE(main->pageControl()->currentIndex(), tab - 1);
        if (tab == 2)
            QCOMPARE(textOf(main, "Edit22"), QString());
        // Only after the closed windows are released does the pointer turn null, which shows the
        // window was deleted.
        releaseClosedWindows();
        QVERIFY(!shown);
    }

    // The states follow the order N2, N3, N5, N6, N25. The four entry windows hide the four entry
    // items and show N25 disabled; the settings window shows all five disabled.
    void menuAndFrameOfEachWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("states"); // N2 N3 N5 N6 N25
        const QStringList entry = {"hidden", "hidden", "hidden", "hidden", "disabled"};
        for (const char *window : {"TBirth_Form", "TDisease_Form", "THurt_Form", "TEdu_Form"})
            QTest::newRow(window) << window << entry;
        QTest::newRow("TSet_Form") << "TSet_Form"
                                   << QStringList{"disabled", "disabled", "disabled", "disabled", "disabled"};
    }
    // Only the states listed are checked: a hidden item is not checked for being enabled, and a
    // shown item must be disabled.
    void menuAndFrameOfEachWindow()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, states);
        auto *shown = qobject_cast<TTP_Form01 *>(open(window));
        QVERIFY(shown);
        const QStringList items = {"N2", "N3", "N5", "N6", "N25"};
        for (int i = 0; i < items.size(); ++i) {
            QAction *item = shown->menuItem(items[i]);
            QVERIFY(item);
            if (states[i] == QLatin1String("hidden")) {
                QVERIFY2(!item->isVisible(), qPrintable(items[i]));
            } else {
                QVERIFY2(item->isVisible(), qPrintable(items[i]));
                QVERIFY2(!item->isEnabled(), qPrintable(items[i]));
            }
        }
        // The handbooks stay at hand.
        QVERIFY(shown->menuItem("N10")->isVisible() && shown->menuItem("N10")->isEnabled());
        // The window's content fits beside a side panel of full width.
        QCOMPARE(control<QWidget>(shown, "Panel2")->width(), 220);
    }

    // --- Birth data ----------------------------------------------------------------------------

    void birthDataIsOneRowKeptOnCorrection()
    {
        // The one-row birth table: the first save inserts the row and closes the window, and a
        // later save from the reopened window updates that row.
        QWidget *birth = open("TBirth_Form");
        QCOMPARE(birth->windowTitle(), QStringLiteral("宝宝出生资料"));
        QCOMPARE(control<QGroupBox>(birth, "GroupBox1")->title(), QStringLiteral("   填写宝宝出生资料   "));
        // An empty table: the form opens empty, but for what the calendar says of the date shown
        // (today): its lunar date, zodiac animal and star sign.
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit9", "Edit10"})
            QCOMPARE(textOf(birth, name), QString());
        for (const char *name : {"ComboBox1", "ComboBox4", "ComboBox5"})
            QCOMPARE(textOf(birth, name), Unpicked);
        // On an empty table the lunar date, animal and star sign are still filled in from the
        // picker's day, Today; the name, sex and period boxes stay unpicked.
        QCOMPARE(textOf(birth, "Edit8"), QStringLiteral("己丑年六月廿六"));
        QCOMPARE(textOf(birth, "ComboBox3"), QStringLiteral("牛"));
        QCOMPARE(textOf(birth, "ComboBox2"), QStringLiteral("狮子座"));
        QCOMPARE(textOf(birth, "DateTimePicker1"), Today.toString(Qt::ISODate));
        // Disabled until both the name and the sex are given; the date picker always holds a date.
        QVERIFY(!isEnabled(birth, "Button1"));

        enterAll(birth, birthInputs());
        // Edit4, the hospital, is optional and comes on top of birthInputs, so that a value of it
        // can be seen kept after the correction.
        enter(birth, "Edit4", QStringLiteral("市妇幼保健院"));
        // After the save the window may already be deleted, so the check accepts either a deleted
        // or a hidden window.
        QPointer<QWidget> first = birth;
        QCOMPARE(texts(click(birth, "Button1")), QStringList{Saved});
        // The window has done its work.
        QVERIFY(!first || !first->isVisible());
        QVERIFY(main->isVisible());
        // The blood type box was left unpicked and is stored as its own text 请选择. The delivering
        // doctor is stored as an empty string, and the picker's 2008-12-01 as 2008年12月01日.
        compareOnlyRow("tb_Birthdate", {{"宝宝姓名", "王小宝"},
                                        {"宝宝乳名", "豆豆"},
                                        {"宝宝性别", "男"},
                                        {"出生证号码", "H440123456"},
                                        {"出生日期", "2008年12月01日"},
                                        {"农历日期", "冬月初四"},
                                        {"出生时间", "23:40"},
                                        {"出生时辰", "子时 "},
                                        {"生辰八字", "戊子 甲子 丙午 戊子"},
                                        {"属相", "鼠"},
                                        {"星座", "射手座"},
                                        {"身长", "50"},
                                        {"体重", "3.4"},
                                        {"血型", "请选择"},
                                        {"出生医院", "市妇幼保健院"},
                                        {"接生医生", ""}});

        // Opened again, the window shows what is stored; a correction keeps the rest.
        birth = open("TBirth_Form");
        // Reopened, the window shows the stored row, and its button is enabled at once because the
        // name and sex are stored.
        QCOMPARE(textOf(birth, "Edit1"), QStringLiteral("王小宝"));
        QCOMPARE(textOf(birth, "ComboBox5"), QStringLiteral("子时 "));
        QCOMPARE(textOf(birth, "ComboBox1"), Unpicked);
        QCOMPARE(textOf(birth, "DateTimePicker1"), QStringLiteral("2008-12-01"));
        QCOMPARE(textOf(birth, "Edit4"), QStringLiteral("市妇幼保健院"));
        QVERIFY(isEnabled(birth, "Button1"));
        // ComboBox5 is typable, so free words replace the period. Edit10 fills the delivering
        // doctor, which was stored empty.
        enterAll(birth, {"ComboBox1", "A型", "ComboBox5", "夜里十一点四十", "Edit10", "张医生"});
        QCOMPARE(texts(click(birth, "Button1")), QStringList{Saved});
        // Still one row: the correction updated it, and the hospital and name left untouched stay
        // as stored.
        QCOMPARE(fx->count("tb_Birthdate"), 1);
        const QSqlRecord row = fx->rows("SELECT * FROM tb_Birthdate").value(0);
        QCOMPARE(row.value("血型").toString(), QStringLiteral("A型"));
        QCOMPARE(row.value("出生时辰").toString(), QStringLiteral("夜里十一点四十"));
        QCOMPARE(row.value("接生医生").toString(), QStringLiteral("张医生"));
        QCOMPARE(row.value("出生医院").toString(), QStringLiteral("市妇幼保健院"));
        QCOMPARE(row.value("宝宝姓名").toString(), QStringLiteral("王小宝"));
    }

    // The birth form's eight characters at the moment typed: on the day of 立春 before its moment
    // (16:27 in 2024) the year and month are still 癸卯 and 乙丑; "晚上12点" is the midnight that ends
    // the day typed, so the next day's day pillar and 子 hour, while the lunar date stays the day's.
    void theBirthFormTakesTheMomentOfBirth_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("lunar");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("pillars");
        // At 10:00 on 2024-02-04, before 立春 at 16:27, the year and month pillars are 癸卯 and 乙丑. At
        // 下午5点 on the same day they are 甲辰 and 丙寅, while the day pillar 戊戌 stays.
        QTest::newRow("morning of 立春") << "2024-02-04" << "10:00" << "癸卯年腊月廿五" << "巳时 " << "癸卯乙丑戊戌丁巳";
        QTest::newRow("evening of 立春") << "2024-02-04" << "下午5点" << "癸卯年腊月廿五" << "酉时 " << "甲辰丙寅戊戌辛酉";
        QTest::newRow("晚上12点 of 除夕") << "2024-02-09" << "晚上12点" << "癸卯年腊月三十" << "子时 " << "甲辰丙寅甲辰甲子";
        QTest::newRow("夜里12点 of 除夕") << "2024-02-09" << "夜里12点" << "癸卯年腊月三十" << "子时 " << "甲辰丙寅甲辰甲子";
        // 凌晨12点 is the midnight that begins the day typed, so the day pillar stays 癸卯 with the
        // hour 壬子. The two evening forms give the next day's 甲辰 and 甲子 instead.
        QTest::newRow("凌晨12点 of 除夕") << "2024-02-09" << "凌晨12点" << "癸卯年腊月三十" << "子时 " << "甲辰丙寅癸卯壬子";
    }
    // Only the fields worked out from the date and time are read; nothing is saved.
    void theBirthFormTakesTheMomentOfBirth()
    {
        QFETCH(QString, day);
        QFETCH(QString, time);
        QFETCH(QString, lunar);
        QFETCH(QString, period);
        QFETCH(QString, pillars);
        QWidget *birth = open("TBirth_Form");
        enterAll(birth, {"DateTimePicker1", day, "Edit5", time});
        QCOMPARE(textOf(birth, "Edit8"), lunar);
        QCOMPARE(textOf(birth, "ComboBox5"), period);
        QCOMPARE(textOf(birth, "Edit9"), pillars);
    }

    // The calendar of a birth moment fills in the lunar date, the animal, the star sign, the period
    // and the eight characters; each stays editable.
    void theBirthFormFillsInTheCalendar()
    {
        QWidget *birth = open("TBirth_Form");
        // At 23:30 on 2024-02-10, the lunar new year, the animal is 龙. The day pillar is already
        // the next day's, 乙巳, since the 子 hour from 23:00 counts toward the following day.
        enterAll(birth, {"DateTimePicker1", "2024-02-10", "Edit5", "23:30"});
        QCOMPARE(textOf(birth, "Edit8"), QStringLiteral("甲辰年正月初一"));
        QCOMPARE(textOf(birth, "ComboBox3"), QStringLiteral("龙"));
        QCOMPARE(textOf(birth, "ComboBox2"), QStringLiteral("水瓶座"));
        QCOMPARE(textOf(birth, "ComboBox5"), QStringLiteral("子时 ")); // the list's own item
        QCOMPARE(textOf(birth, "Edit9"), QStringLiteral("甲辰丙寅乙巳丙子"));
        // Both show their text whole: an edit keeps about 12 pixels of its width for its frame,
        // margins and the cursor after the text.
        for (const char *name : {"Edit8", "Edit9"}) {
            auto *edit = control<QLineEdit>(birth, name);
            // The text's advance plus 12 pixels must fit in the edit's width, so neither the lunar
            // date nor the eight characters scroll.
            QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 12, name);
        }

        // The day before the new year, after 立春: a rabbit, with the year pillar 甲辰.
        enter(birth, "DateTimePicker1", "2024-02-09");
        QCOMPARE(textOf(birth, "Edit8"), QStringLiteral("癸卯年腊月三十"));
        QCOMPARE(textOf(birth, "ComboBox3"), QStringLiteral("兔"));
        QCOMPARE(textOf(birth, "Edit9"), QStringLiteral("甲辰丙寅甲辰甲子"));

        // What the user types over stays until what it is worked out from changes.
        enterAll(birth, {"Edit8", "腊月三十（除夕）", "ComboBox5", "夜子时", "Edit9", "甲辰 丙寅 癸卯 甲子"});
        // Only the time changes, so the typed lunar date stays, while the period and the eight
        // characters, which depend on the time, are worked out again.
        enter(birth, "Edit5", "23:45");
        QCOMPARE(textOf(birth, "Edit8"), QStringLiteral("腊月三十（除夕）")); // the date did not change
        QCOMPARE(textOf(birth, "ComboBox5"), QStringLiteral("子时 "));
        QCOMPARE(textOf(birth, "Edit9"), QStringLiteral("甲辰丙寅甲辰甲子"));
        // 8点半 is read as 08:30, in 辰时, on the 9th itself, so the day pillar is 癸卯 and the hour
        // pillar 丙辰.
        enter(birth, "Edit5", "8点半");
        QCOMPARE(textOf(birth, "ComboBox5"), QStringLiteral("辰时"));
        QCOMPARE(textOf(birth, "Edit9"), QStringLiteral("甲辰丙寅癸卯丙辰"));

        // A time that cannot be read takes back what was given, and keeps what was typed.
        enter(birth, "Edit9", "不详");
        enter(birth, "Edit5", "早上");
        QCOMPARE(textOf(birth, "ComboBox5"), Unpicked);
        QCOMPARE(textOf(birth, "Edit9"), QStringLiteral("不详"));

        // Saved as shown.
        enterAll(birth, {"Edit5", "08:30", "Edit1", "王小宝", "Edit2", "豆豆", "ComboBox4", "男", "Edit3",
                         "H440123456", "Edit7", "50", "Edit6", "3.4"});
        QCOMPARE(texts(click(birth, "Button1")), QStringList{Saved});
        const QSqlRecord row = fx->rows("SELECT * FROM tb_Birthdate").value(0);
        QCOMPARE(row.value("出生日期").toString(), QStringLiteral("2024年02月09日"));
        QCOMPARE(row.value("农历日期").toString(), QStringLiteral("腊月三十（除夕）"));
        QCOMPARE(row.value("出生时辰").toString(), QStringLiteral("辰时"));
        QCOMPARE(row.value("生辰八字").toString(), QStringLiteral("甲辰丙寅癸卯丙辰"));
        QCOMPARE(row.value("属相").toString(), QStringLiteral("兔"));
        QCOMPARE(row.value("星座").toString(), QStringLiteral("水瓶座"));

        // Opened again, the stored values are shown as they are.
        birth = open("TBirth_Form");
        QCOMPARE(textOf(birth, "Edit8"), QStringLiteral("腊月三十（除夕）"));
        QCOMPARE(textOf(birth, "Edit9"), QStringLiteral("甲辰丙寅癸卯丙辰"));
    }

    // A stored row with only a name, a date and the time 6:10 gets its missing calendar fields on
    // opening; 6:10 falls in 卯时, which covers 5:00 to 7:00.
    void aStoredBirthWithoutCalendarFieldsIsFilledIn()
    {
        fx->insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2020年05月23日"}, {"出生时间", "6:10"}});
        QWidget *birth = open("TBirth_Form");
        QCOMPARE(textOf(birth, "Edit1"), QStringLiteral("小宝"));
        QCOMPARE(textOf(birth, "Edit8"), QStringLiteral("庚子年闰四月初一"));
        QCOMPARE(textOf(birth, "ComboBox5"), QStringLiteral("卯时"));
        QCOMPARE(textOf(birth, "Edit9"), QStringLiteral("庚子辛巳丙寅辛卯"));
        QCOMPARE(textOf(birth, "ComboBox3"), QStringLiteral("鼠"));
        QCOMPARE(textOf(birth, "ComboBox2"), QStringLiteral("双子座"));
    }

    // Reuses the health record rows, so both windows compute the age.
    void theAgeOfAHealthRecordIsFilledIn_data() { healthRecord_data(); }
    // The age counts whole months and then days from the stored birth date to the picker's day,
    // and follows each change of the picker.
    void theAgeOfAHealthRecordIsFilledIn()
    {
        QFETCH(QString, window);
        fx->insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2008年12月01日"}});
        QWidget *shown = open(window);
        QCOMPARE(textOf(shown, "Edit1"), QStringLiteral("8个月15天"));
        enter(shown, "DateTimePicker1", "2009-02-28");
        // From 2008-12-01, two whole months reach 2009-02-01, and 27 more days reach 2009-02-28.
        QCOMPARE(textOf(shown, "Edit1"), QStringLiteral("2个月27天"));
    }

    // The entry form shows long birth data whole: no field scrolls its text out of sight.
    void theBirthDataFormShowsLongValuesWhole()
    {
        // Inserted straight into the table, so the window opens on the long values.
        insertLongBirthData();
        QWidget *birth = open("TBirth_Form");
        int checked = 0;
        for (QLineEdit *edit : birth->findChildren<QLineEdit *>()) {
            // Empty and hidden edits are skipped, and so is the line edit inside a typable choice
            // box.
            if (edit->text().isEmpty() || !edit->isVisible()
                || qobject_cast<QComboBox *>(edit->parentWidget()))
                continue;
            // The text's start stays where it is when its end is brought into view: the whole
            // text is in view at once. (A line edit scrolls its text when it paints.)
            const auto cursorAt
                = [edit] { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
            // A line edit works out its scroll when painted, so grab() forces a paint. The
            // cursor's x at position 0 is recorded first.
            edit->setCursorPosition(0);
            edit->grab();
            const int left = cursorAt();
            // Moves to the end, paints, and goes back to position 0 without a paint. If the text
            // did not fit, the edit is still scrolled and x at position 0 is smaller; left - start
            // is the number of pixels cut.
            edit->end(false);
            edit->grab();
            edit->setCursorPosition(0);
            const int start = cursorAt();
            QVERIFY2(start == left, qPrintable(QStringLiteral("%1 (%2) is cut by %3 pixels")
                                                   .arg(edit->objectName(), edit->text())
                                                   .arg(left - start)));
            ++checked;
        }
        // The count guards the check itself: if fewer edits were found, some field was never
        // examined.
        QCOMPARE(checked, 11);
        // The side panel keeps its full 220 pixels beside the widened fields.
        QCOMPARE(control<QWidget>(birth, "Panel2")->width(), 220);
    }

    // Inserted directly with all sixteen columns, including the unpicked blood type 请选择, which the
    // view shows as stored.
    void theBirthDataView()
    {
        fx->exec("INSERT INTO tb_Birthdate (宝宝姓名, 宝宝乳名, 宝宝性别, 出生证号码, 出生日期, 农历日期, "
                 "出生时间, "
                 "出生时辰, 生辰八字, 属相, 星座, 身长, 体重, 血型, 出生医院, 接生医生) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {"王小宝", "豆豆", "男", "H440123456", "2008年12月01日", "冬月初四", "23:40", "子时 ",
                  "戊子 甲子 丙午 戊子", "鼠", "射手座", "50", "3.4", "请选择", "市妇幼保健院", "张医生"});
        QWidget *view = openBirthDataView();
        QWidget *read = navigation().current("TRead_Form");
        // The read window hides while the view shows and comes back when the view closes.
        QVERIFY(!read->isVisible());
        QCOMPARE(view->windowTitle(), QStringLiteral("宝宝出生资料"));
        // A fixed window size, which the positions valueBeside relies on belong to.
        QCOMPARE(view->size(), QSize(881, 473));
        QVERIFY(!control<QLabel>(view, "Image1")->pixmap().isNull());

        const QList<std::pair<QString, QString>> shown = {
            {"宝宝姓名：", "王小宝"},
            {"宝宝乳名：", "豆豆"},
            {"性别：", "男"},
            {"出生日期：", "2008年12月01日"},
            {"农历：", "冬月初四"},
            {"出生时间：", "23:40"},
            {"时辰：", "子时 "},
            {"生辰八字：", "戊子 甲子 丙午 戊子"},
            {"出生证号码：", "H440123456"},
            {"身高：", "50"},
            {"体重：", "3.4"},
            {"血型：", "请选择"},
            {"属相：", "鼠"},
            {"星座：", "射手座"},
            {"出生医院：", "市妇幼保健院"},
            {"接生医师：", "张医生"},
        };
        // Each label must have its value on the same row just to its right; a missing label or
        // value fails with its text.
        for (const auto &[label, value] : shown)
            QCOMPARE(valueBeside(view, label), value);
        QVERIFY(visibleLabel(view, "CM"));
        QVERIFY(visibleLabel(view, "Kg"));

        QVERIFY(view->close());
        QVERIFY(read->isVisible());
    }

    // Long values stay whole and inside their boxes: each on one line, the box as large as its
    // text, and no box or label over another.
    void theBirthDataViewKeepsLongValuesInTheirBoxes()
    {
        insertLongBirthData();
        // Built directly, without navigation, so only the view's own layout over the long row is
        // tested.
        TForm32 view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<QLabel *> values = view.findChildren<QLabel *>(QRegularExpression("^DBText"));
        QStringList shown;
        for (QLabel *value : values) {
            shown << value->text();
            const QSize needed = value->sizeHint();
            // A value must stay on one line, and its size hint must fit within the label in both
            // width and height.
            QVERIFY2(!value->wordWrap() && needed.width() <= value->width()
                         && needed.height() <= value->height(),
                     qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                                    .arg(value->text())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(value->width())
                                    .arg(value->height())));
        }
        // Every stored long value must appear whole as some label's text.
        for (const QVariant &stored : LongBirthValues)
            QVERIFY2(shown.contains(stored.toString()), qPrintable(stored.toString()));
        QList<QLabel *> texts;
        // All visible labels except the picture, Image1, are compared in pairs, so no two of them
        // may overlap.
        for (QLabel *label : view.findChildren<QLabel *>()) {
            if (label->objectName() != QLatin1String("Image1") && label->isVisible())
                texts << label;
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!texts[i]->geometry().intersects(texts[j]->geometry()),
                         qPrintable(texts[i]->text() + QStringLiteral(" / ") + texts[j]->text()));
        }
    }

    // With no row, every value label exists but stays empty, and nothing is reported.
    void theBirthDataViewOfAnEmptyTableShowsOnlyItsLabels()
    {
        TForm32 view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const char *label : {"宝宝姓名：", "性别：", "生辰八字：", "血型：", "接生医师："})
            QCOMPARE(valueBeside(&view, QString::fromUtf8(label)), QString());
        // Sixteen value labels, as many as the columns the view shows, even when the table is
        // empty.
        QCOMPARE(view.findChildren<QLabel *>(QRegularExpression("^DBText")).size(), 16);
        QVERIFY(fx->prompter->take().isEmpty());
    }

    void thePeriodTable()
    {
        // The period table is a lookup only; choosing from it writes nothing into the form.
        QWidget *birth = open("TBirth_Form");
        auto *periods = control<QAbstractButton>(birth, "SpeedButton2");
        QCOMPARE(periods->text(), QStringLiteral("时辰对照表"));
        QTest::mouseClick(periods, Qt::LeftButton);
        // visibleWindow finds the shown top-level window of that kind; a null or non-dialog result
        // fails the check below.
        QPointer<QDialog> table = qobject_cast<QDialog *>(visibleWindow("TForm23"));
        QVERIFY(table);
        // Application-modal, so the birth form stays visible behind it but cannot be used until
        // the table closes.
        QCOMPARE(table->windowModality(), Qt::ApplicationModal);
        QVERIFY(birth->isVisible());
        QCOMPARE(table->windowTitle(), QStringLiteral("时辰查询"));
        QCOMPARE(table->size(), QSize(493, 254));
        QVERIFY(visibleLabel(table, "古代时辰与现代时间对照表"));

        // Twelve periods in three columns of four, read column by column.
        QList<QLabel *> labels;
        for (QLabel *label : table->findChildren<QLabel *>()) {
            // Every period label contains 时, and so does the title, which is excluded by its full
            // text.
            if (label->text().contains(u'时') && label->text() != QStringLiteral("古代时辰与现代时间对照表"))
                labels << label;
        }
        // Sorted by x and then by y, so the labels are read column by column, top to bottom.
        std::sort(labels.begin(), labels.end(),
                  [](QLabel *a, QLabel *b) { return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y(); });
        QStringList read;
        for (QLabel *label : labels)
            read << label->text();
        // The texts are compared exactly, with their full-width colons and uneven blanks.
        QCOMPARE(read, (QStringList{"子时：23：00- 1：00 ", "丑时：  1：00- 3：00", "寅时：  3：00- 5：00 ",
                                    "卯时：  5：00- 7：00", "辰时： 7：00- 9：00 ", "巳时： 9：00-11：00 ",
                                    "午时：11：00-13：00 ", "未时：13：00-15：00 ", "申时：15：00-17：00",
                                    "酉时：17：00-19：00 ", "戌时：19：00-21：00 ", "亥时：21：00-23：00"}));
        // The first four share one x and the fifth lies further right: three columns of four.
        QCOMPARE(labels[0]->x(), labels[3]->x());
        QVERIFY(labels[4]->x() > labels[0]->x());

        // Button1 closes the table; once released, the pointer is null, so the dialog was deleted.
        QTest::mouseClick(control<QAbstractButton>(table, "Button1"), Qt::LeftButton);
        releaseClosedWindows();
        QVERIFY(!table);
        QVERIFY(birth->isVisible());
        QCOMPARE(textOf(birth, "ComboBox5"), Unpicked); // nothing is written back
    }

    void theLookUpPageNeedsItsAddress_data()
    {
        // The button depends on the program's link setting: with no address it is disabled, and
        // with one it opens that page.
        QTest::addColumn<bool>("configured");
        QTest::newRow("no address") << false;
        QTest::newRow("address set") << true;
    }
    void theLookUpPageNeedsItsAddress()
    {
        QFETCH(bool, configured);
        // An empty string stands for an unset address.
        writeProgramLinks(
            {{"bazi_page", configured ? QStringLiteral("https://example.org/baizi.htm") : QString()}});
        QWidget *birth = open("TBirth_Form");
        auto *lookUp = control<QAbstractButton>(birth, "SpeedButton1");
        QCOMPARE(lookUp->text(), QStringLiteral("查询生辰八字"));
        QCOMPARE(lookUp->isEnabled(), configured);
        if (configured) {
            QTest::mouseClick(lookUp, Qt::LeftButton);
            // The fixture's desktop records the addresses it was asked to open; exactly one is
            // expected, and the birth form stays open.
            QCOMPARE(fx->desktop->openedUrls, QList<QUrl>{QUrl("https://example.org/baizi.htm")});
            QVERIFY(birth->isVisible());
        }
    }

    // --- Exam scores ---------------------------------------------------------------------------

    void anExamIsSavedAndTheDateStays()
    {
        // Unlike the health records, exam records have no one-per-day rule, and the picked date
        // survives each save.
        QWidget *exams = open("TEdu_Form");
        QCOMPARE(exams->windowTitle(), QStringLiteral("添加：课业考试成绩"));
        QCOMPARE(control<QGroupBox>(exams, "GroupBox1")->title(), QStringLiteral("   添加：课业考试成绩   "));
        QCOMPARE(control<QGroupBox>(exams, "GroupBox2")->title(), QStringLiteral("   添加：大考成绩   "));
        // Button2 is not shown in this window.
        QVERIFY(!control<QWidget>(exams, "Button2")->isVisible());
        for (const char *label :
             {"学习阶段：", "考试类型：", "考试日期：", "数学：", "语文：", "外语：", "生物/自然：", "历史：",
              "地理：", "物理：", "化学：", "小升初总分：", "中考总分：", "高考总分："})
            QVERIFY2(visibleLabel(exams, QString::fromUtf8(label)), label);

        // Edit1, Edit5, Edit7 and Edit11 are stored as 数学, 语文, 生物 and 化学. Scores are kept as text,
        // so 95.5 and 优 are stored as typed.
        enterAll(exams, {"ComboBox1", "三年级第二学期", "ComboBox2", "期末考试", "DateTimePicker1",
                         "2012-01-15", "Edit1", "98", "Edit5", "95.5", "Edit7", "优", "Edit11", "88"});
        // Each pass saves and then refills the same exam, so two identical rows are stored; the
        // refill after the second pass is never saved.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(texts(click(exams, "Button1")), QStringList{Saved});
            // The choices and scores are cleared; the date stays for the next exam.
            QCOMPARE(textOf(exams, "ComboBox1"), Unpicked);
            QCOMPARE(textOf(exams, "ComboBox2"), Unpicked);
            QCOMPARE(textOf(exams, "Edit1"), QString());
            QCOMPARE(textOf(exams, "Edit11"), QString());
            // Only the date survives the clearing; the save button is off again until both choices
            // are made.
            QCOMPARE(textOf(exams, "DateTimePicker1"), QStringLiteral("2012-01-15"));
            QVERIFY(!isEnabled(exams, "Button1"));
            // The same exam once more is a second row: there is no duplicate check.
            enterAll(exams, {"ComboBox1", "三年级第二学期", "ComboBox2", "期末考试", "Edit1", "98", "Edit5",
                             "95.5", "Edit7", "优", "Edit11", "88"});
        }
        const QList<QSqlRecord> rows = fx->rows("SELECT * FROM tb_Education ORDER BY RowKey");
        QCOMPARE(rows.size(), 2);
        // Here the date is stored in ISO form, 2012-01-15, and unfilled scores as empty strings.
        const QVariantMap expected = {{"学习阶段", "三年级第二学期"},
                                      {"考试类型", "期末考试"},
                                      {"日期", "2012-01-15"},
                                      {"数学", "98"},
                                      {"语文", "95.5"},
                                      {"外语", ""},
                                      {"生物", "优"},
                                      {"历史", ""},
                                      {"地理", ""},
                                      {"物理", ""},
                                      {"化学", "88"}};
        for (const QSqlRecord &row : rows) {
            for (auto it = expected.begin(); it != expected.end(); ++it)
                QCOMPARE(row.value(it.key()).toString(), it.value().toString());
        }
    }

    // The mid-term exam is spelt right in the list and in what is stored; an exam stored with the
    // old misspelling opens as a mid-term exam, and its correction stores the right word.
    void theMidTermExamIsSpeltRight()
    {
        // insert returns the new row's key, which openRecord takes later to load this row.
        const qint64 old = fx->insert("tb_Education", {{"学习阶段", "二年级第一学期"},
                                                         {"考试类型", "其中考试"},
                                                         {"日期", "2011-11-10"},
                                                         {"数学", "90"}});
        QWidget *exams = open("TEdu_Form");
        auto *kinds = control<ChoiceBox>(exams, "ComboBox2");
        QStringList items;
        for (int i = 0; i < kinds->count(); ++i)
            items << kinds->itemText(i);
        // The list holds exactly five kinds, in this order, with 期中考试 spelt right.
        QCOMPARE(items, (QStringList{"平时测验", "单元测验", "单科月考", "期中考试", "期末考试"}));

        enterAll(exams, {"ComboBox1", "三年级第一学期", "ComboBox2", "期中考试", "Edit1", "92"});
        QCOMPARE(texts(click(exams, "Button1")), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 考试类型 FROM tb_Education WHERE 学习阶段 = '三年级第一学期'").toString(),
                 QStringLiteral("期中考试"));

        // openRecord is reached through the exam window's own type. Loading the stored misspelling
        // 其中考试 shows 期中考试.
        auto *window = qobject_cast<TEdu_Form *>(exams);
        QVERIFY(window);
        QVERIFY(window->examForm()->openRecord(old));
        QCOMPARE(textOf(exams, "ComboBox2"), QStringLiteral("期中考试"));
        QCOMPARE(textOf(exams, "ComboBox1"), QStringLiteral("二年级第一学期"));
        QVERIFY(isEnabled(exams, "Button1"));
        // Saving the loaded record updates that row with the right word; the table holds the old
        // row and the new one, two rows.
        QCOMPARE(texts(click(exams, "Button1")), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 考试类型 FROM tb_Education WHERE RowKey = ?", {old}).toString(),
                 QStringLiteral("期中考试"));
        QCOMPARE(fx->count("tb_Education"), 2);
    }

    void theStageListHasSeparatorsThatCannotBePicked()
    {
        QWidget *exams = open("TEdu_Form");
        auto *stages = control<ChoiceBox>(exams, "ComboBox1");
        // 26 items, of which 24 can be picked; the other two are disabled separators, none of them
        // with empty text that could be picked.
        QCOMPARE(stages->count(), 26);
        QCOMPARE(stages->itemText(0), QStringLiteral("一年级第一学期"));
        QCOMPARE(stages->itemText(25), QStringLiteral("高三第二学期"));
        // The flags are read from the items, so the list must use a QStandardItemModel.
        const auto *model = qobject_cast<const QStandardItemModel *>(stages->model());
        QVERIFY(model);
        QStringList pickable;
        for (int i = 0; i < stages->count(); ++i) {
            if (model->item(i)->flags() & Qt::ItemIsEnabled)
                pickable << stages->itemText(i);
        }
        QCOMPARE(pickable.size(), 24);
        QVERIFY(!pickable.contains(QString()));
        // Moving down from the last primary term lands on the first junior term.
        chooseItem(stages, QStringLiteral("六年级第二学期"));
        // Down from the last primary term skips the disabled separator and lands on 初一第一学期; Up
        // goes back the same way.
        QTest::keyClick(stages, Qt::Key_Down);
        QCOMPARE(stages->text(), QStringLiteral("初一第一学期"));
        QTest::keyClick(stages, Qt::Key_Up);
        QCOMPARE(stages->text(), QStringLiteral("六年级第二学期"));
    }

    // The three totals share one row of DaKaochengji: the first save creates it, and each later
    // save changes only its own column and the date.
    void eachTotalReplacesOnlyItsOwn()
    {
        QWidget *exams = open("TEdu_Form");
        for (const char *button : {"Button5", "Button4", "Button3"})
            QVERIFY(!isEnabled(exams, button));
        // Edit2 enables only its own Button5; the other totals stay off.
        enter(exams, "Edit2", QStringLiteral("268"));
        QVERIFY(isEnabled(exams, "Button5"));
        QVERIFY(!isEnabled(exams, "Button4"));
        QCOMPARE(texts(click(exams, "Button5")), QStringList{Saved});
        // The first total creates the one row.
        compareOnlyRow(
            "DaKaochengji",
            {{"小升初", "268"}, {"中考", QVariant()}, {"高考", QVariant()}, {"日期", "2009-08-16"}});
        QCOMPARE(textOf(exams, "Edit2"), QString());
        QVERIFY(!isEnabled(exams, "Button5"));

        // Years later, the junior-to-senior total: the other totals stay, the date is that day's.
        fx->clock->set(QDateTime(QDate(2015, 6, 20), QTime(18, 0)));
        enter(exams, "Edit3", QStringLiteral("650"));
        QCOMPARE(texts(click(exams, "Button4")), QStringList{Saved});
        compareOnlyRow("DaKaochengji",
                       {{"小升初", "268"}, {"中考", "650"}, {"高考", QVariant()}, {"日期", "2015-06-20"}});
        enter(exams, "Edit4", QStringLiteral("702"));
        QCOMPARE(texts(click(exams, "Button3")), QStringList{Saved});
        compareOnlyRow("DaKaochengji",
                       {{"小升初", "268"}, {"中考", "650"}, {"高考", "702"}, {"日期", "2015-06-20"}});
    }

    // --- Avatar and message --------------------------------------------------------------------

    void pictureKindsAreStoredAsJpeg_data()
    {
        // Whatever the kind of the chosen file, the stored avatar is a JPEG of the picture's size.
        // keptAsChosen marks the one case where the chosen bytes are stored unchanged.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("keptAsChosen");
        QByteArray png;
        QByteArray bmp;
        {
            // The PNG and BMP bytes are made in memory from the same 300x200 pattern.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            pattern(300, 200).save(&buffer, "PNG");
        }
        {
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            pattern(300, 200).save(&buffer, "BMP");
        }
        // A real JPEG is stored byte for byte, so keptAsChosen is true.
        QTest::newRow("jpeg") << "宝宝.jpg" << makeJpeg(300, 200) << QSize(300, 200) << true;
        QTest::newRow("png") << "宝宝.png" << png << QSize(300, 200) << false;
        QTest::newRow("bmp") << "宝宝.bmp" << bmp << QSize(300, 200) << false;
        QTest::newRow("gif") << "宝宝.gif" << OnePixelGif << QSize(1, 1) << false;
        // PNG bytes under a .jpg name: the kind is judged from the bytes, so they are stored as a
        // newly encoded JPEG, not as chosen.
        QTest::newRow("png named .jpg") << "宝宝照片.jpg" << png << QSize(300, 200) << false;
    }
    void pictureKindsAreStoredAsJpeg()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, picture);
        QFETCH(bool, keptAsChosen);
        // writeFile puts the bytes in the fixture's folder and returns the path the fake chooser
        // hands back.
        const QString path = writeFile(fx->folder() + u'/' + fileName, bytes);
        QWidget *settings = open("TSet_Form");
        fx->fileChooser->chooseNext(path);
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"), Qt::LeftButton);
        QVERIFY(fx->prompter->take().isEmpty());
        // The filter of the first chooser call must offer all five picture patterns.
        const QString filter = fx->fileChooser->calls.value(0).filter;
        for (const char *pattern : {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.bmp"})
            QVERIFY2(filter.contains(QLatin1String(pattern)), pattern);
        QVERIFY(!control<QLabel>(settings, "Image2")->pixmap().isNull());

        // Button2 saves the avatar; Button3 saves the message.
        QCOMPARE(texts(click(settings, "Button2")), QStringList{Saved});
        const QByteArray stored = fx->value("SELECT 头像 FROM tb_Head").toByteArray();
        QVERIFY(isJpeg(stored));
        QCOMPARE(QImage::fromData(stored).size(), picture);
        if (keptAsChosen)
            QCOMPARE(stored, bytes);
    }

    // One stored picture, scaled to fit each panel: 184x122 in the preview, 216x144 in an entry
    // window's side panel, and 210x140 in the main and read windows.
    void aPngIsShownInEverySidePanel()
    {
        const QString path = QStringLiteral("%1/宝宝.png").arg(fx->folder());
        QVERIFY(pattern(300, 200).save(path, "PNG"));
        startProgram();
        // Nothing is stored yet, so the main window's side panel is empty.
        QVERIFY(pixmapSize(main, "Image3").isEmpty());
        QPointer<QWidget> settings = open("TSet_Form");
        QCOMPARE(settings->windowTitle(), QStringLiteral("软件设置"));
        QVERIFY(visibleLabel(settings, " 温馨提示：头像照片大小请控制在1M之内。"));
        QVERIFY(visibleLabel(settings, "温馨提示：寄语字数请控制在80个汉字之内。"));
        QVERIFY(pixmapSize(settings, "Image2").isEmpty());

        fx->fileChooser->chooseNext(path);
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"), Qt::LeftButton);
        // 300x200 scaled to a width of 184: 200*184/300 is 122.67, which gives 122.
        QCOMPARE(pixmapSize(settings, "Image2"), QSize(184, 122));
        QCOMPARE(texts(click(settings, "Button2")), QStringList{Saved});

        // A fresh window shows what was stored, in its preview and its side panel.
        QWidget *fresh = navigation().current("TSet_Form");
        // Saving the avatar replaces the settings window with a fresh one; the old one is deleted
        // once released.
        QVERIFY(fresh && fresh != settings.data() && fresh->isVisible());
        releaseClosedWindows();
        QVERIFY(!settings);
        QVERIFY(!main->isVisible());
        QCOMPARE(pixmapSize(fresh, "Image2"), QSize(184, 122));
        // 216 wide: 200*216/300 gives 144. The main window stays hidden behind the fresh settings
        // window.
        QCOMPARE(pixmapSize(fresh, "Image3"), QSize(216, 144));

        // Button4 returns to the main window, whose side panel now shows the stored picture at
        // 210x140.
        QTest::mouseClick(control<QAbstractButton>(fresh, "Button4"), Qt::LeftButton);
        QVERIFY(main->isVisible());
        QCOMPARE(pixmapSize(main, "Image3"), QSize(210, 140));
        // The read window also shows the avatar at 210x140 in its side panel.
        main->menuItem("N8")->trigger();
        auto *read = qobject_cast<TTP_Form01 *>(navigation().current("TRead_Form"));
        QCOMPARE(pixmapSize(read, "Image3"), QSize(210, 140));
        read->menuItem("N8")->trigger();
        QWidget *disease = open("TDisease_Form");
        QCOMPARE(pixmapSize(disease, "Image3"), QSize(216, 144));
    }

    // A shown picture makes Button1 clear the preview instead of asking for a file, and a save
    // with an empty preview stores null.
    void anEmptyPreviewSavedRemovesTheAvatar()
    {
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, ?)",
                 {makeJpeg(300, 200), QStringLiteral("快乐成长")});
        startProgram();
        QCOMPARE(pixmapSize(main, "Image3"), QSize(210, 140));
        QWidget *settings = open("TSet_Form");
        QCOMPARE(pixmapSize(settings, "Image2"), QSize(184, 122));
        QCOMPARE(textOf(settings, "Memo1"), QStringLiteral("快乐成长"));

        // The first press takes the picture away and writes nothing; no file is asked for.
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"), Qt::LeftButton);
        QVERIFY(pixmapSize(settings, "Image2").isEmpty());
        QVERIFY(fx->fileChooser->calls.isEmpty());
        QVERIFY(!fx->value("SELECT 头像 FROM tb_Head").isNull());

        QCOMPARE(texts(click(settings, "Button2")), QStringList{Saved});
        // The avatar becomes null while the message stays as stored.
        QVERIFY(fx->value("SELECT 头像 FROM tb_Head").isNull());
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("快乐成长"));
        QWidget *fresh = navigation().current("TSet_Form");
        QVERIFY(pixmapSize(fresh, "Image2").isEmpty());
        QVERIFY(pixmapSize(fresh, "Image3").isEmpty());

        QVERIFY(fresh->close());
        QVERIFY(main->isVisible());
        QVERIFY(pixmapSize(main, "Image3").isEmpty());
        // The main window's side panel, Memo9, still shows the message.
        QCOMPARE(control<QPlainTextEdit>(main, "Memo9")->toPlainText(), QStringLiteral("快乐成长"));
    }

    // A stored avatar that cannot be decoded: the window still shows the stored message, says once
    // that the picture cannot be shown, shows no picture, and saving the message keeps both values.
    void anAvatarThatCannotBeDecodedLeavesTheMessageAsStored()
    {
        // Bytes that start with the PNG signature but hold no picture.
        const QByteArray broken("\x89PNG\r\n\x1a\nnot a jpeg at all");
        const QString message = QStringLiteral("愿你健康快乐\n爸爸妈妈");
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, ?)", {broken, message});
        startProgram();
        // The main window's report at startup is taken here, so the next take sees only what the
        // settings window shows.
        QCOMPARE(fx->prompter->take().size(), 1); // the main window's side panel reports it
        QWidget *settings = open("TSet_Form");
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QCOMPARE(textOf(settings, "Memo1"), message);
        // The settings window's side panel also shows the stored message in Memo9.
        QCOMPARE(control<QPlainTextEdit>(settings, "Memo9")->toPlainText(), message);
        QVERIFY(pixmapSize(settings, "Image2").isEmpty());
        QVERIFY(pixmapSize(settings, "Image3").isEmpty());

        // Saving the message as shown changes nothing stored; the fresh window that shows the
        // stored values reports the picture again.
        const QList<Shown> saved = click(settings, "Button3");
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[0].text, Saved);
        QCOMPARE(saved[1].kind, Shown::Error);
        QCOMPARE(fx->count("tb_Head"), 1);
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), message);
        // The stored picture bytes are left exactly as they were.
        QCOMPARE(fx->value("SELECT 头像 FROM tb_Head").toByteArray(), broken);
        QCOMPARE(textOf(navigation().current("TSet_Form"), "Memo1"), message);
    }

    void aFileThatIsNotAPictureChangesNothing()
    {
        // A stored avatar, so the first press of Button1 empties the preview instead of asking for
        // a file.
        const QByteArray avatar = makeJpeg(120, 80);
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, '')", {avatar});
        const QString path
            = writeFile(fx->folder() + QStringLiteral("/宝宝照片.jpg"), "这不是照片，只是一段文字。\n");
        QWidget *settings = open("TSet_Form");
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"),
                          Qt::LeftButton); // empties the preview
        // The second press opens the chooser, which returns a text file under a .jpg name.
        fx->fileChooser->chooseNext(path);
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"), Qt::LeftButton);
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        // A single error naming the chosen file.
        QVERIFY2(shown[0].text.contains(QStringLiteral("宝宝照片.jpg")), qPrintable(shown[0].text));
        QVERIFY(pixmapSize(settings, "Image2").isEmpty());
        // The preview stays empty and the stored avatar is unchanged; nothing is written until a
        // save.
        QCOMPARE(fx->value("SELECT 头像 FROM tb_Head").toByteArray(), avatar);
        QVERIFY(settings->isVisible());
    }

    void cancellingTheChooserKeepsThePreview()
    {
        QWidget *settings = open("TSet_Form");
        // An empty path is how the fake chooser cancels.
        fx->fileChooser->chooseNext(QString());
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"), Qt::LeftButton);
        // Exactly one chooser call. With nothing shown before and nothing chosen, the preview
        // stays empty, nothing is reported and no row is created.
        QCOMPARE(fx->fileChooser->calls.size(), 1);
        QVERIFY(pixmapSize(settings, "Image2").isEmpty());
        QVERIFY(fx->prompter->take().isEmpty());
        QCOMPARE(fx->count("tb_Head"), 0);
    }

    void aLargePhotoIsStoredWholeAndShownSmall()
    {
        // A 4000x3000 photo is stored byte for byte, without being made smaller.
        const QByteArray photo = makeJpeg(4000, 3000);
        const QString path = writeFile(fx->folder() + QStringLiteral("/大照片.jpg"), photo);
        QWidget *settings = open("TSet_Form");
        fx->fileChooser->chooseNext(path);
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"), Qt::LeftButton);
        // Scaled to a width of 184: 3000*184/4000 gives 138.
        QCOMPARE(pixmapSize(settings, "Image2"), QSize(184, 138));
        QCOMPARE(texts(click(settings, "Button2")), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 头像 FROM tb_Head").toByteArray(), photo);
        QWidget *fresh = navigation().current("TSet_Form");
        // In the side panel, 3000*216/4000 gives 162.
        QCOMPARE(pixmapSize(fresh, "Image3"), QSize(216, 162));
    }

    // A photo taken with the phone held upright is stored lying on its side, with an EXIF
    // orientation that says how to turn it. The avatar is stored upright, without an orientation
    // that would turn it a second time, and shown upright in the preview and every side panel.
    void anAvatarIsStoredUprightAsItsPhotoSays_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<QList<QColor>>("corners"); // of the upright picture
        const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), yellow(Qt::yellow);
        // Orientation 1 needs no turn, so the corners stay red, green, blue and yellow.
        QTest::newRow("upright already") << 1 << QSize(300, 200) << QList<QColor>{red, green, blue, yellow};
        // Orientation 2 mirrors left and right, so the corners become green, red, yellow and blue.
        QTest::newRow("mirrored") << 2 << QSize(300, 200) << QList<QColor>{green, red, yellow, blue};
        // Orientation 3 is a half turn, which swaps the opposite corners.
        QTest::newRow("upside down") << 3 << QSize(300, 200) << QList<QColor>{yellow, blue, green, red};
        // Orientation 6 turns the picture a quarter clockwise: 300x200 becomes 200x300, and the
        // new top left is the old bottom left, blue.
        QTest::newRow("lying on its left side")
            << 6 << QSize(200, 300) << QList<QColor>{blue, red, yellow, green};
        // Orientation 8 turns it a quarter anticlockwise: the new top left is the old top right,
        // green, and the new bottom right is the old bottom left, blue.
        QTest::newRow("lying on its right side")
            << 8 << QSize(200, 300) << QList<QColor>{green, yellow, red, blue};
    }
    void anAvatarIsStoredUprightAsItsPhotoSays()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, upright);
        QFETCH(QList<QColor>, corners);
        // A quality-95 JPEG of the quarters picture, with the EXIF orientation tag added.
        const QByteArray photo = withExifOrientation(jpegBytes(quarters(300, 200), 95), orientation);
        const QString path = writeFile(fx->folder() + QStringLiteral("/手机照片.jpg"), photo);
        startProgram();
        QPointer<QWidget> settings = open("TSet_Form");
        fx->fileChooser->chooseNext(path);
        QTest::mouseClick(control<QAbstractButton>(settings, "Button1"), Qt::LeftButton);
        QVERIFY(fx->prompter->take().isEmpty());
        const QImage preview = control<QLabel>(settings, "Image2")->pixmap().toImage();
        // Whether the preview is taller than wide must match the upright size, and so must its
        // corners.
        QCOMPARE(preview.width() < preview.height(), upright.width() < upright.height());
        QVERIFY(hasCorners(preview, corners));

        QCOMPARE(texts(click(settings, "Button2")), QStringList{Saved});
        const QByteArray stored = fx->value("SELECT 头像 FROM tb_Head").toByteArray();
        QVERIFY(isJpeg(stored));
        // The stored JPEG carries orientation 1, so a reader that applies EXIF does not turn it a
        // second time.
        QCOMPARE(JpegDecoder::exifOrientation(stored), 1);
        const QImage pixels = JpegDecoder::decode(stored);
        QCOMPARE(pixels.size(), upright);
        QVERIFY(hasCorners(pixels, corners));

        QWidget *fresh = navigation().current("TSet_Form");
        QVERIFY(hasCorners(control<QLabel>(fresh, "Image2")->pixmap().toImage(), corners));
        // Closing the fresh settings window brings back the main window, whose side panel is
        // checked the same way.
        QVERIFY(fresh->close());
        const QImage side = control<QLabel>(main, "Image3")->pixmap().toImage();
        QCOMPARE(side.width() < side.height(), upright.width() < upright.height());
        QVERIFY(hasCorners(side, corners));
    }

    // An avatar stored lying on its side before it was turned when chosen is shown upright too.
    void anAvatarStoredLyingIsShownUpright()
    {
        // Stored directly with orientation 6, so the turn must happen when the avatar is shown,
        // not when it is chosen.
        const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), yellow(Qt::yellow);
        const QList<QColor> corners{blue, red, yellow, green};
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, '')",
                 {withExifOrientation(jpegBytes(quarters(300, 200), 95), 6)});
        startProgram();
        const QImage side = control<QLabel>(main, "Image3")->pixmap().toImage();
        QVERIFY(side.width() < side.height());
        QVERIFY(hasCorners(side, corners));
        QWidget *settings = open("TSet_Form");
        const QImage preview = control<QLabel>(settings, "Image2")->pixmap().toImage();
        QVERIFY(preview.width() < preview.height());
        QVERIFY(hasCorners(preview, corners));
    }

    // The avatar's save and the message's save each write only their own column of the one tb_Head
    // row.
    void eachSaveChangesOnlyItsOwnValue()
    {
        const QByteArray avatar = makeJpeg(120, 80);
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, ?)", {avatar, QStringLiteral("旧的寄语")});
        QWidget *settings = open("TSet_Form");
        QCOMPARE(control<QPlainTextEdit>(settings, "Memo9")->toPlainText(), QStringLiteral("旧的寄语"));

        // The avatar's save leaves the message as stored, unsaved text included.
        enter(settings, "Memo1", QStringLiteral("没有保存的话"));
        QCOMPARE(texts(click(settings, "Button2")), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("旧的寄语"));
        QCOMPARE(fx->value("SELECT 头像 FROM tb_Head").toByteArray(), avatar);
        // Each save opens a fresh settings window, whose Memo1 shows the stored message, not the
        // unsaved text.
        settings = navigation().current("TSet_Form");
        QCOMPARE(textOf(settings, "Memo1"), QStringLiteral("旧的寄语"));

        // The message's save leaves the avatar; its length is only advised.
        QString longMessage;
        // Twelve copies of ten characters give 120, and "\n爸爸妈妈" adds 5, for 125 in all, past the
        // 80 that the hint advises.
        for (int i = 0; i < 12; ++i)
            longMessage += QStringLiteral("宝贝，愿你健康快乐！");
        longMessage += QStringLiteral("\n爸爸妈妈");
        QVERIFY(longMessage.size() > 80);
        enter(settings, "Memo1", longMessage);
        // The long message is stored whole; the limit is only advised by a label.
        QCOMPARE(texts(click(settings, "Button3")), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), longMessage);
        QCOMPARE(fx->value("SELECT 头像 FROM tb_Head").toByteArray(), avatar);
        QCOMPARE(fx->count("tb_Head"), 1);
        settings = navigation().current("TSet_Form");
        QCOMPARE(textOf(settings, "Memo1"), longMessage);
        QCOMPARE(control<QPlainTextEdit>(settings, "Memo9")->toPlainText(), longMessage);
    }

    // With an empty table, the message's save inserts the row, and its avatar stays null.
    void theFirstMessageCreatesTheRow()
    {
        QWidget *settings = open("TSet_Form");
        enter(settings, "Memo1", QStringLiteral("欢迎来到这个世界"));
        QCOMPARE(texts(click(settings, "Button3")), QStringList{Saved});
        QCOMPARE(fx->count("tb_Head"), 1);
        QVERIFY(fx->value("SELECT 头像 FROM tb_Head").isNull());
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("欢迎来到这个世界"));
    }
};

// The test class is declared in this source file, so its meta-object code comes from the generated
// test_entry_windows.moc included after this line.
CRADIX_TEST_MAIN(TestEntryWindows)
#include "test_entry_windows.moc"
