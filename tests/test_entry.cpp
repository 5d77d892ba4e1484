// The edit-archive window: the ten record tabs, their Save-enabling rules, resets and saves.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Forms.h"
#include "support/TestMain.h"
#include "support/Typing.h"

#include "core/TDM.h"
#include "entry/EditArchiveTabs.h"
#include "entry/TMain_Form.h"
#include "ui/ChoiceBox.h"
#include "ui/Form.h"

#include <QAbstractButton>
#include <QLoggingCategory>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QTabWidget>

using namespace cradix;

namespace {

// The reading hint a saved record keeps, without mark-up.
const QString Hint = QStringLiteral("请点击展开阅读按钮查看详细内容");
// The success message, leading blanks included; tests compare it exactly with the text the
// prompter recorded, so any change to its spacing breaks every save check.
const QString Saved = QStringLiteral("  保存成功！");
// One refusal wording shared by the bests, celebration and the three event tabs; each test expects
// it followed by OfferStored, because the refusal of a taken key also offers the stored record.
const QString EventRefusal = QStringLiteral("  忘记了吗？该事件已经添加过啦！ ^_^");
// A new record whose key is taken: the refusal offers to open the stored record instead; the tests
// that look at the refusal decline.
const QString OfferStored = QStringLiteral(
    "\n\n  要打开已经保存的这一条，修改或补充它吗？\n  刚才写下的文字会接在原来的文字后面，按“保存”后才写入档案。");

// The fixture clock is set to this day in init, so date pickers start on it and its weekday, 星期日,
// is what the diary tab fills in; stored dates then read 2009年08月16日.
const QDate Today(2009, 8, 16);

// The program's log lines written while `step` runs.
QStringList captureLog(const std::function<void()> &step)
{
    // A capture-less lambda is needed to convert to QtMessageHandler, so the handler reaches the
    // current list through this static pointer, set only while `step` runs.
    static QStringList *lines = nullptr;
    QStringList captured;
    lines = &captured;
    // The previous handler is kept so it can be put back once `step` returns; messages logged
    // outside the step never reach `captured`.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &text) {
            // Each line is prefixed with its logging category, so a test can filter the lines by
            // the text of one statement.
            lines->append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
        });
    step();
    // The old handler goes back before the pointer is cleared, so no message can arrive through a
    // null `lines`.
    qInstallMessageHandler(previous);
    lines = nullptr;
    return captured;
}

} // namespace

// Qt Test runs each private slot as one test, calling init before it and cleanup after it; the
// `_data` slots fill a table whose rows run the matching test once each.
class TestEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // Created by open or by a test itself; cleanup destroys it before the fixture so the window
    // never outlives the archive it writes to.
    std::unique_ptr<TMain_Form> window;

    // A shown edit-archive window with tab `number` in view, as a user clicks it.
    void open(int number = 1)
    {
        // A fresh window per call, so nothing typed in an earlier open survives into the next one.
        window = std::make_unique<TMain_Form>();
        window->show();
        // Waiting until the window is exposed makes sure its show-time resets have run before any
        // control is read or typed into.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        showTab(number);
    }

    // Tab numbers in these tests start at 1, page indexes at 0: tab 7 is index 6, as the
    // window-reshow test checks.
    void showTab(int number) { clickTab(window->pageControl(), number - 1); }

    // Each tab's form owns its own Save button; tests look it up by tab number rather than by
    // control name.
    QPushButton *saveButton(int number) { return window->entryTab(number)->saveButton(); }

    // Clicks Save and returns what the program said.
    QList<Shown> clickSave(int number) { return press(saveButton(number), *fx->prompter); }

    // One complete entry per tab: pairs of control name and value.
    static QStringList completeEntry(int tab)
    {
        // Built once and shared by every test; every list alternates control name and value, with
        // date pickers in ISO form, and is what enterAll types into the window.
        static const QHash<int, QStringList> entries = {
            {1,
             {"ComboBox1", "星期日", "ComboBox6", "晴", "ComboBox7", "很乖", "RichEdit1",
              "今天宝宝第一次笑出了声。\n妈妈记下了这一刻。"}},
            {2,
             {"Edit2", "3个月", "Edit22", "61.5", "Edit23", "6.4", "Edit24", "40", "Edit25", "40.5", "Edit26",
              "1.0", "Edit27", "1.2"}},
            {3, {"Edit3", "12.5", "Memo7", "买奶粉"}},
            {4, {"ComboBox3", "2-3 岁阶段", "Edit4", "最爱听的故事", "Memo1", "小红帽"}},
            {5,
             {"ComboBox4", "满月庆典", "Edit5", "家里", "Edit6", "20", "Edit7", "2", "Edit8", "8", "Edit9",
              "5", "Edit10", "1600", "Edit11", "800", "Memo2", "亲友都来了"}},
            {6,
             {"Edit30", "钢琴", "Edit31", "少年宫", "Edit32", "5岁", "Edit33", "很高", "Edit34", "入门",
              "Memo8", "每周两次", "DateTimePicker7", "2010-06-30"}},
            {7,
             {"Edit12", "6岁", "Edit13", "奖状", "Edit14", "绘画比赛", "ComboBox8", "校级奖励", "Memo3",
              "一等奖"}},
            {8, {"Edit16", "第一次走路", "Edit17", "1岁", "Memo4", "摇摇晃晃走了三步"}},
            {9,
             {"Edit18", "爷爷六十大寿", "Edit19", "2岁", "Memo5", "全家团聚", "DateTimePicker8",
              "2010-03-01"}},
            {10, {"Edit20", "世界杯开幕", "Edit21", "http://", "Edit28", "1岁", "Memo6", "全家一起看开幕式"}},
        };
        // A tab number outside 1 to 10 gives an empty list, which enterAll would treat as nothing
        // to type.
        return entries.value(tab);
    }

    // Fills the shared table for the save and refusal tests: one row per tab with its table,
    // complete entry, expected stored row and refusal text; keyedOnly leaves out the account book,
    // the one tab without a key to refuse on.
    static void addTabRows(bool keyedOnly = false)
    {
        // The column order must match the order in which each newRow streams its values, or QFETCH
        // reads the wrong type.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("refusal");
        // ... and the row it must store, and the refusal of a second entry with the same key.
        const QString day = QStringLiteral("2009年08月16日");
        // The diary row stores today's date as 2009年08月16日 though the picker shows 2009-08-16, and
        // the category and hint are filled in by the program rather than typed.
        QTest::newRow("1 diary") << 1 << "tb_Diary" << completeEntry(1)
                                 << QVariantMap{{"类别", "生活日记"},
                                                {"日期", day},
                                                {"星期", "星期日"},
                                                {"天气", "晴"},
                                                {"宝宝状况", "很乖"},
                                                {"日记正文", "今天宝宝第一次笑出了声。\n妈妈记下了这一刻。"},
                                                {"提示", Hint}}
                                 << "  忘记了吗？ 今天已经写完日记啦！  ^_^";
        // Edit2 holds the typed age and Edit22 to Edit27 the measures; the measures are stored as
        // the typed text, not as numbers.
        QTest::newRow("2 physical exam")
            << 2 << "tb_Physical" << completeEntry(2)
            << QVariantMap{{"类别", "体检档案"}, {"日期", day},       {"年龄", "3个月"},
                           {"身高", "61.5"},     {"体重", "6.4"},     {"胸围", "40"},
                           {"头围", "40.5"},     {"左眼视力", "1.0"}, {"右眼视力", "1.2"}}
            << "  忘记了吗？ 今天已经添加完体检档案啦！  ^_^";
        // Expense side by default: the item is the first entry of ComboBox5, copied to both 收支项目
        // and 支出项目, the amount 12.5 goes to 支出金额 and 金额 as a number, and the income columns stay
        // null; no refusal, since identical entries are allowed.
        if (!keyedOnly)
            QTest::newRow("3 accounts") << 3 << "tb_Accounts" << completeEntry(3)
                                        << QVariantMap{{"日期", "2009-08-16"},
                                                       {"收支项目", "衣食类  -  服装"},
                                                       {"收入项目", QVariant()},
                                                       {"收入金额", QVariant()},
                                                       {"支出项目", "衣食类  -  服装"},
                                                       {"支出金额", 12.5},
                                                       {"金额", 12.5},
                                                       {"类别", "支出"},
                                                       {"摘要说明", "买奶粉"}}
                                        << "";
        // ID 2 is the position of 2-3 岁阶段 among the age bands, counting 0-1 岁阶段 as 0, as the bests
        // tests check directly.
        QTest::newRow("4 bests")
            << 4 << "tb_Best" << completeEntry(4)
            << QVariantMap{{"类别", "宝宝之最"},     {"年龄段", "2-3 岁阶段"}, {"ID", 2},
                           {"项目", "最爱听的故事"}, {"描述", "小红帽"},       {"提示", Hint}}
            << EventRefusal;
        // Counts and money are stored as the typed text, e.g. 收到礼金总计 "1600", not as numbers.
        QTest::newRow("5 celebrations")
            << 5 << "tb_Celebration" << completeEntry(5)
            << QVariantMap{{"类别", "庆典记录"},     {"庆典日名称", "满月庆典"}, {"庆典日期", day},
                           {"庆典活动地址", "家里"}, {"参加人数", "20"},         {"酒席数量", "2"},
                           {"收到红包数量", "8"},    {"收到礼物数量", "5"},      {"收到礼金总计", "1600"},
                           {"庆典支出总计", "800"},  {"简要描述", "亲友都来了"}, {"提示", Hint}}
            << EventRefusal;
        // The start date is today, never typed, while the end date comes from DateTimePicker7;
        // both are stored in the 年月日 form.
        QTest::newRow("6 education") << 6 << "tb_Interest" << completeEntry(6)
                                     << QVariantMap{{"类别", "学习内容"},     {"学习内容", "钢琴"},
                                                    {"开始时间", day},        {"结束时间", "2010年06月30日"},
                                                    {"学习地点", "少年宫"},   {"当时年龄", "5岁"},
                                                    {"宝宝兴趣度", "很高"},   {"掌握程度", "入门"},
                                                    {"简要说明", "每周两次"}, {"提示", Hint}}
                                     << "  忘记了吗？该学习内容已经添加过啦！ ^_^";
        // The award time is today, since the complete entry types no date for this tab.
        QTest::newRow("7 awards") << 7 << "tb_Rewards" << completeEntry(7)
                                  << QVariantMap{{"类别", "获奖记录列表"}, {"获奖时间", day},
                                                 {"当时年龄", "6岁"},      {"奖品", "奖状"},
                                                 {"获奖项目", "绘画比赛"}, {"获奖级别", "校级奖励"},
                                                 {"简要概述", "一等奖"},   {"提示", Hint}}
                                  << "  忘记了吗？今天已经添加过获奖记录啦！ ^_^";
        // The child event takes today's date; its key, per the refusal test, is the item title.
        QTest::newRow("8 child events")
            << 8 << "tb_TavloMemorabilia" << completeEntry(8)
            << QVariantMap{{"类别", "宝宝大事记"}, {"大事记项目", "第一次走路"}, {"日期", day},
                           {"年龄", "1岁"},        {"描述", "摇摇晃晃走了三步"}, {"提示", Hint}}
            << EventRefusal;
        // Unlike the other event tabs, the complete entry types a date here, so 日期 is 2010年03月01日
        // rather than today.
        QTest::newRow("9 family events")
            << 9 << "tb_FamiliaMemorabilia" << completeEntry(9)
            << QVariantMap{{"类别", "家族大事记"}, {"事件标题", "爷爷六十大寿"}, {"日期", "2010年03月01日"},
                           {"年龄", "2岁"},        {"描述", "全家团聚"},         {"提示", Hint}}
            << EventRefusal;
        QTest::newRow("10 society events")
            << 10 << "tb_SocietyMemorabilia" << completeEntry(10)
            << QVariantMap{{"类别", "社会大事记"},  {"事件标题", "世界杯开幕"},
                           {"日期", day},           {"年龄", "1岁"},
                           {"新闻网址", "http://"}, {"新闻摘要", "全家一起看开幕式"},
                           {"提示", Hint}}
            << EventRefusal;
    }

private Q_SLOTS:
    // Each test starts from an empty archive and a clock fixed at 10:30 on Today, so dates,
    // weekdays and ages are predictable.
    void init()
    {
        fx = std::make_unique<ArchiveFixture>();
        fx->clock->set(QDateTime(Today, QTime(10, 30)));
    }

    // Window first, then fixture, so the fixture's check for unexpected error boxes runs after the
    // window is gone.
    void cleanup()
    {
        window.reset();
        fx.reset(); // fails the test on an unexpected error box
    }

    // --- The save protocol, tab by tab -----------------------------------------------------

    void savesTheRecordAndResetsTheTab_data() { addTabRows(); }
    // Walks one tab through a whole save: Save off when empty, on once complete, one success
    // message, exactly one stored row, then every field back to its starting value.
    void savesTheRecordAndResetsTheTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, table);
        QFETCH(QStringList, inputs);
        QFETCH(QVariantMap, stored);
        open(tab);
        // A freshly shown tab lacks its required fields, so Save must start disabled.
        QVERIFY(!saveButton(tab)->isEnabled());
        enterAll(window.get(), inputs);
        QVERIFY(saveButton(tab)->isEnabled());

        // Exactly one message, the success text; an extra warning or error would make the list
        // longer and fail here.
        QCOMPARE(texts(clickSave(tab)), QStringList{Saved});

        // The archive is empty at the start of each test, so a correct save leaves exactly one
        // row.
        const QList<QSqlRecord> rows = fx->rows(QStringLiteral("SELECT * FROM %1").arg(table));
        QCOMPARE(rows.size(), 1);
        // Compares the stored row against the expected column values of this data row.
        compareRow(rows.first(), stored);

        // The tab is ready for the next record: texts emptied, Save disabled again.
        for (qsizetype i = 0; i + 1 < inputs.size(); i += 2) {
            // Stepping by two reads only the control names; the value for each is at i + 1.
            const QString name = inputs[i];
            const QString now = textOf(window.get(), name);
            // Date pickers reset to today, not to empty, so they are checked against Today.
            if (qobject_cast<QDateEdit *>(control<QWidget>(window.get(), name)))
                QCOMPARE(now, Today.toString(Qt::ISODate));
            else if (name == QLatin1String("ComboBox1"))
                QCOMPARE(now, QStringLiteral("星期日")); // the weekday of today, filled in again
            else if (qobject_cast<ChoiceBox *>(control<QWidget>(window.get(), name)))
                QVERIFY2(now != inputs[i + 1] || name == QLatin1String("ComboBox5"), qPrintable(name));
            else if (name == QLatin1String("Edit21"))
                QCOMPARE(now, QStringLiteral("http://")); // the news address starts as an address
            else
                QVERIFY2(now.isEmpty(), qPrintable(name));
        }
        // After the reset the required fields are empty again, so Save must be off, ready for the
        // next record.
        QVERIFY(!saveButton(tab)->isEnabled());
    }

    void refusesAnExistingKeyAndKeepsTheFields_data()
    {
        addTabRows(/*keyedOnly=*/true); // the account book has no uniqueness rule
    }
    // Saves a complete entry, then types the same entry again; the second save must be refused on
    // its key, write nothing, and leave the typed values in place.
    void refusesAnExistingKeyAndKeepsTheFields()
    {
        QFETCH(int, tab);
        QFETCH(QString, table);
        QFETCH(QStringList, inputs);
        QFETCH(QString, refusal);
        open(tab);
        enterAll(window.get(), inputs);
        QCOMPARE(texts(clickSave(tab)), QStringList{Saved});

        enterAll(window.get(), inputs);
        // The refusal asks whether to open the stored record; answering no keeps the form as typed
        // so its fields can be compared.
        fx->prompter->answerNextConfirmation(false);
        // The message is the tab's refusal followed directly by the offer text, e.g. EventRefusal
        // + OfferStored for the event tabs.
        QCOMPARE(texts(clickSave(tab)), QStringList{refusal + OfferStored});
        // The refused save must not have added a second row.
        QCOMPARE(fx->count(table), 1);
        for (qsizetype i = 0; i + 1 < inputs.size(); i += 2) {
            // Date pickers are left out; every other control must still show what was typed.
            if (!qobject_cast<QDateEdit *>(control<QWidget>(window.get(), inputs[i])))
                QCOMPARE(textOf(window.get(), inputs[i]), inputs[i + 1]);
        }
        // The refused entry is still complete, so Save stays on for another try.
        QVERIFY(saveButton(tab)->isEnabled());
    }

    // One row per tab, pairing its complete entry with the names of the fields Save waits for.
    void saveNeedsEveryRequiredField_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("inputs");   // a complete entry
        QTest::addColumn<QStringList>("required"); // the fields Save waits for
        // The fields of each tab that the Save button waits for; every other field may stay empty.
        const QHash<int, QStringList> required = {
            {1, {"ComboBox1", "ComboBox6", "ComboBox7", "RichEdit1"}},
            {2, {"Edit22", "Edit23"}},
            {3, {"Edit3", "Memo7"}},
            {4, {"Edit4", "Memo1"}},
            {5, {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Memo2"}},
            {6, {"Edit30", "Edit31", "Edit32", "Edit33", "Edit34", "Memo8"}},
            {7, {"Edit12", "Edit13", "Edit14", "ComboBox8", "Memo3"}},
            {8, {"Edit16", "Edit17", "Memo4"}},
            {9, {"Edit18", "Edit19", "Memo5"}},
            {10, {"Edit20", "Edit21", "Edit28", "Memo6"}},
        };
        // Rows are named "tab 1" to "tab 10" after TTP_Form2::TabCount, so a failure names the
        // tab.
        for (int tab = 1; tab <= TTP_Form2::TabCount; ++tab)
            QTest::addRow("tab %d", tab) << tab << completeEntry(tab) << required.value(tab);
    }
    // Empties each non-date field of a complete entry in turn and checks that Save turns off
    // exactly when the field is required, then puts the value back.
    void saveNeedsEveryRequiredField()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, required);
        open(tab);
        enterAll(window.get(), inputs);
        QVERIFY(saveButton(tab)->isEnabled());

        QStringList fields;
        // Date pickers always show some date, so they are not among the fields to empty.
        for (qsizetype i = 0; i < inputs.size(); i += 2) {
            if (!qobject_cast<QDateEdit *>(control<QWidget>(window.get(), inputs[i])))
                fields << inputs[i];
        }
        // Guards the data itself: a required name missing from the complete entry would otherwise
        // never be emptied and its rule never checked.
        for (const QString &name : required)
            QVERIFY2(fields.contains(name), qPrintable(name + " is not part of the complete entry"));

        // One field at a time: e.g. on tab 2 emptying Edit22 must turn Save off, while emptying
        // Edit24 must leave it on, since only Edit22 and Edit23 are required.
        for (const QString &name : std::as_const(fields)) {
            const QString before = textOf(window.get(), name);
            const bool isRequired = required.contains(name);
            enter(window.get(), name, QString()); // emptied, or back to 请选择
            QVERIFY2(saveButton(tab)->isEnabled() != isRequired, qPrintable(name + " emptied"));
            // Choice boxes take no typed text, as choiceBoxesTakeNoTypedText shows, so only text
            // fields are tried with blanks.
            if (!qobject_cast<ChoiceBox *>(control<QWidget>(window.get(), name))) {
                // Blanks, full-width blanks, tabs and line breaks do not fill a field.
                enter(window.get(), name, QStringLiteral(" \t\u3000 \n "));
                QVERIFY2(saveButton(tab)->isEnabled() != isRequired, qPrintable(name + " blanks only"));
            }
            // Restoring before the next field means only one field is ever missing, so each Save
            // state is caused by that field alone.
            enter(window.get(), name, before);
            // With the value back the entry is complete again; a Save that stays off would mean
            // emptying left some state behind.
            QVERIFY2(saveButton(tab)->isEnabled(), qPrintable(name + " restored"));
        }
    }

    // A database trigger aborts every diary insert, so the save fails after passing the key check;
    // the test checks that one error is shown, the log has the statement, no row exists and the
    // form keeps its text.
    void aFailedSaveWritesNothingAndKeepsTheFields()
    {
        // The database refuses the row after the key check has passed.
        fx->exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON tb_Diary BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
        // The trigger is created before the window opens, on the fixture's own database.
        open(1);
        enterAll(window.get(),
                 {"ComboBox1", "星期一", "ComboBox6", "阴", "ComboBox7", "生病", "RichEdit1", "发烧了"});
        // click() emits the signal directly, outside the application's event handler: the guard
        // around the handler must catch the failure itself.
        const QStringList log = captureLog([&] { saveButton(1)->click(); });
        // take returns what the prompter showed during the click, which is how a box from the
        // guard is seen without a press helper.
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        // The error box must carry the database's own message, the text raised by the trigger.
        QVERIFY(shown[0].text.contains(QStringLiteral("磁盘已满")));
        // The SQL statement is kept out of the user's box and goes to the log instead, as the next
        // check shows.
        QVERIFY(!shown[0].text.contains(QStringLiteral("INSERT")));
        // The log keeps the failing statement.
        QVERIFY2(log.filter(QStringLiteral("INSERT INTO \"tb_Diary\"")).size() == 1,
                 qPrintable(log.join(u'\n')));
        // The aborted insert must leave the table empty.
        QCOMPARE(fx->count("tb_Diary"), 0);
        QCOMPARE(textOf(window.get(), "RichEdit1"), QStringLiteral("发烧了"));
        QCOMPARE(textOf(window.get(), "ComboBox7"), QStringLiteral("生病"));
        // The fields are complete and untouched, so Save stays on to try again.
        QVERIFY(saveButton(1)->isEnabled());
    }

    // --- Keys compare exactly as typed -------------------------------------------------------

    void aKeyWithQuotesIsSavedAndFoundAgain()
    {
        // Tab 8 keys its records on the item title, so quotes in it must survive both the write
        // and the later key lookup.
        open(8);
        // Both a single and a double quote, the characters that would end an SQL string literal if
        // the title were pasted into a statement.
        const QString title = QStringLiteral("宝宝's \"first\" step");
        enterAll(window.get(), {"Edit16", title, "Edit17", "1岁", "Memo4", "它's 好"});
        QCOMPARE(texts(clickSave(8)), QStringList{Saved});
        // The title is stored exactly as typed, quotes included.
        QCOMPARE(fx->value("SELECT 大事记项目 FROM tb_TavloMemorabilia").toString(), title);

        // Same title again: the key check must find the stored row, which it only does if it
        // compares the quoted text exactly.
        enterAll(window.get(), {"Edit16", title, "Edit17", "1岁", "Memo4", "再来一次"});
        fx->prompter->answerNextConfirmation(false);
        // Refused on its key, which shows the lookup found the row with that very title.
        QCOMPARE(texts(clickSave(8)), QStringList{EventRefusal + OfferStored});
        QCOMPARE(fx->count("tb_TavloMemorabilia"), 1);
        // The stored record the refusal offers is the one with that very title.
        fx->prompter->answerNextConfirmation(true);
        QCOMPARE(texts(clickSave(8)), QStringList{EventRefusal + OfferStored});
        // The stored text comes first and the newly typed one is added after a line break, as
        // OfferStored promises.
        QCOMPARE(textOf(window.get(), "Memo4"), QStringLiteral("它's 好\n再来一次"));
        // The message is already shown and the form is now a correction, so this save writes over
        // the stored row.
        QCOMPARE(texts(clickSave(8)), QStringList{Saved});
        // Still one row: the correction replaced the stored record and added nothing.
        QCOMPARE(fx->count("tb_TavloMemorabilia"), 1);
        QCOMPARE(fx->value("SELECT 描述 FROM tb_TavloMemorabilia").toString(), QStringLiteral("它's 好\n再来一次"));
    }

    // Titles are compared as typed, without trimming, so a leading blank gives a different key and
    // a second row.
    void aLeadingBlankMakesANewTitle()
    {
        open(9);
        enterAll(window.get(), {"Edit18", "宝宝的表舅结婚", "Edit19", "3岁", "Memo5", "喜宴"});
        QCOMPARE(texts(clickSave(9)), QStringList{Saved});
        enterAll(window.get(), {"Edit18", " 宝宝的表舅结婚", "Edit19", "3岁", "Memo5", "喜宴"});
        QCOMPARE(texts(clickSave(9)), QStringList{Saved});
        // Both saves succeeded, so the table holds the plain title and the one with a leading
        // blank.
        QCOMPARE(fx->count("tb_FamiliaMemorabilia"), 2);
    }

    // Each event table keeps its own keys: the same title saved once in each of tabs 8, 9 and 10
    // is accepted three times.
    void theSameTitleOnceInEachEventTable()
    {
        open(8);
        // Three parallel arrays: entry i gives the tab number and the names of its title, age and
        // memo controls.
        const int tabs[] = {8, 9, 10};
        const char *titles[] = {"Edit16", "Edit18", "Edit20"};
        const char *ages[] = {"Edit17", "Edit19", "Edit28"};
        const char *memos[] = {"Memo4", "Memo5", "Memo6"};
        for (int i = 0; i < 3; ++i) {
            // Showing the tab first also resets it, so each save starts from a clean form.
            showTab(tabs[i]);
            enterAll(window.get(), {titles[i], "日全食", ages[i], "2岁", memos[i], "天黑了几分钟"});
            QCOMPARE(texts(clickSave(tabs[i])), QStringList{Saved});
        }
        for (const char *table : {"tb_TavloMemorabilia", "tb_FamiliaMemorabilia", "tb_SocietyMemorabilia"})
            QCOMPARE(fx->count(QString::fromLatin1(table)), 1);
    }

    // The diary's key is its date: a diary for a past day is stored under that day, a second one
    // for the same day is refused with the same words as for today, and another day is accepted.
    void aDiaryForAPastDayIsRefusedWithTheSameWords()
    {
        open(1);
        const QStringList diary
            = {"DateTimePicker1", "2009-01-02", "ComboBox1", "星期五",  "ComboBox6", "下雪",
               "ComboBox7",       "很乖",       "RichEdit1", "第一场雪"};
        enterAll(window.get(), diary);
        QCOMPARE(texts(clickSave(1)), QStringList{Saved});
        // The date stored is the picked past day, not the clock's day.
        QCOMPARE(fx->value("SELECT 日期 FROM tb_Diary").toString(), QStringLiteral("2009年01月02日"));
        enterAll(window.get(), diary);
        fx->prompter->answerNextConfirmation(false);
        // The refusal speaks of today even for 2009-01-02; the text does not depend on which day
        // is taken.
        QCOMPARE(texts(clickSave(1)), QStringList{"  忘记了吗？ 今天已经写完日记啦！  ^_^" + OfferStored});
        // Another day is another diary.
        enterAll(window.get(), {"DateTimePicker1", "2009-01-03", "ComboBox1", "星期六", "ComboBox6", "晴",
                                "ComboBox7", "很乖", "RichEdit1", "雪化了"});
        // A different date is a different key, so this second diary is saved.
        QCOMPARE(texts(clickSave(1)), QStringList{Saved});
        QCOMPARE(fx->count("tb_Diary"), 2);
    }

    // --- Correcting a stored record, and the check before the write ---------------------------

    // Two diaries; the first is opened by its row key, shown with its stored values, and written
    // back in place: the same row, the other one untouched, nothing added.
    void aStoredDiaryIsCorrectedInPlace()
    {
        // Two diaries are saved first, on 2009-01-02 and 2009-01-03, so the correction has a
        // neighbour that must stay untouched.
        open(1);
        enterAll(window.get(), {"DateTimePicker1", "2009-01-02", "ComboBox1", "星期五", "ComboBox6", "下雪",
                                "ComboBox7", "很乖", "RichEdit1", "第一场雪"});
        QCOMPARE(texts(clickSave(1)), QStringList{Saved});
        enterAll(window.get(), {"DateTimePicker1", "2009-01-03", "ComboBox1", "星期六", "ComboBox6", "晴",
                                "ComboBox7", "很乖", "RichEdit1", "雪化了"});
        QCOMPARE(texts(clickSave(1)), QStringList{Saved});
        // The row keys of the two diaries; the checks below show keys[0] is the 2009-01-02 diary.
        const QList<qint64> keys = fx->rowKeys("tb_Diary");
        QCOMPARE(keys.size(), 2);

        Form *diary = window->entryTab(1);
        // openRecord loads the row with that key into the form and returns whether it found one.
        QVERIFY(diary->openRecord(keys[0]));
        // While a record is open, correctedRecord holds its key; after the save it must be empty
        // again.
        QCOMPARE(diary->correctedRecord(), std::optional<qint64>(keys[0]));
        QCOMPARE(textOf(window.get(), "DateTimePicker1"), QStringLiteral("2009-01-02"));
        QCOMPARE(textOf(window.get(), "ComboBox1"), QStringLiteral("星期五"));
        QCOMPARE(textOf(window.get(), "ComboBox6"), QStringLiteral("下雪"));
        QCOMPARE(textOf(window.get(), "RichEdit1"), QStringLiteral("第一场雪"));
        // The loaded record fills every required field, so Save is on without typing anything.
        QVERIFY(saveButton(1)->isEnabled());

        enter(window.get(), "RichEdit1", "第一场雪，堆了雪人");
        QCOMPARE(texts(clickSave(1)), QStringList{Saved});
        // The same two keys in the same order: the save updated a row rather than adding or
        // replacing one.
        QCOMPARE(fx->rowKeys("tb_Diary"), keys);
        // Reads one column of one row, with the key bound as a parameter.
        const auto stored = [this](qint64 key, const char *column) {
            return fx->value(QStringLiteral("SELECT %1 FROM tb_Diary WHERE RowKey = ?").arg(column), {key})
                .toString();
        };
        QCOMPARE(stored(keys[0], "日记正文"), QStringLiteral("第一场雪，堆了雪人"));
        // Columns not edited keep their stored values, the date among them.
        QCOMPARE(stored(keys[0], "日期"), QStringLiteral("2009年01月02日"));
        // The hint, never shown in the form, is still the standard one after the write.
        QCOMPARE(stored(keys[0], "提示"), Hint);
        // The other diary is untouched.
        QCOMPARE(stored(keys[1], "日记正文"), QStringLiteral("雪化了"));
        // The form is ready for a new record again.
        QVERIFY(!diary->correctedRecord());
        QCOMPARE(textOf(window.get(), "RichEdit1"), QString());
        QVERIFY(!saveButton(1)->isEnabled());
    }

    // A correction that takes another record's key is refused like a new record, and changes
    // nothing; showing the tab again ends the correction.
    void aCorrectionOntoAnotherRecordsKeyIsRefused()
    {
        // Two diaries whose text is their date, so the check below can tell which row holds which
        // text.
        open(1);
        for (const char *day : {"2009-01-02", "2009-01-03"}) {
            enterAll(window.get(), {"DateTimePicker1", day, "ComboBox1", "星期五", "ComboBox6", "晴",
                                    "ComboBox7", "很乖", "RichEdit1", day});
            QCOMPARE(texts(clickSave(1)), QStringList{Saved});
        }
        const QList<qint64> keys = fx->rowKeys("tb_Diary");
        Form *diary = window->entryTab(1);
        // Opens the 2009-01-02 diary for correction.
        QVERIFY(diary->openRecord(keys[0]));
        // Moving its date to 2009-01-03 would give it the second diary's key.
        enterAll(window.get(), {"DateTimePicker1", "2009-01-03", "RichEdit1", "改了日期"});
        // Only the refusal is shown, with no offer to open the stored record, unlike a refused new
        // record.
        QCOMPARE(texts(clickSave(1)), QStringList{"  忘记了吗？ 今天已经写完日记啦！  ^_^"});
        QStringList stored;
        for (const QSqlRecord &row : fx->rows("SELECT 日期, 日记正文 FROM tb_Diary ORDER BY RowKey"))
            stored << row.value(0).toString() + u'=' + row.value(1).toString();
        // Both rows are as saved: each date still paired with its own text.
        QCOMPARE(stored, (QStringList{"2009年01月02日=2009-01-02", "2009年01月03日=2009-01-03"}));
        // The refused correction stays open, and conflictingRecord names the row whose key it
        // tried to take.
        QCOMPARE(diary->correctedRecord(), std::optional<qint64>(keys[0]));
        QCOMPARE(diary->conflictingRecord(), std::optional<qint64>(keys[1]));

        // Leaving the tab and showing it again resets the form, which ends the correction.
        showTab(2);
        showTab(1);
        QVERIFY(!diary->correctedRecord());
        // A key with no row returns false and leaves no correction open.
        QVERIFY(!diary->openRecord(keys[1] + 100)); // no such row
        QVERIFY(!diary->correctedRecord());
    }

    // A record deleted while it was open for correction is not written again: the save says so and
    // adds nothing.
    void aCorrectedRecordDeletedMeanwhileIsNotRecreated()
    {
        // Saves one celebration, opens it for correction, then deletes its row directly before the
        // save.
        open(5);
        enterAll(window.get(), {"Edit5", "家里", "Edit6", "10", "Edit7", "1", "Edit8", "2", "Edit9", "3",
                                "Edit10", "100", "Edit11", "50", "Memo2", "满月"});
        QCOMPARE(texts(clickSave(5)), QStringList{Saved});
        // value(0) gives 0 if there were no row, which openRecord would then fail to find.
        const qint64 key = fx->rowKeys("tb_Celebration").value(0);
        QVERIFY(window->entryTab(5)->openRecord(key));
        // Deleted behind the form's back, as another part of the program might do.
        fx->exec("DELETE FROM tb_Celebration WHERE RowKey = ?", {key});
        enter(window.get(), "Memo2", "满月，来了很多人");
        // The save must notice the row is gone instead of inserting a new one.
        const QList<Shown> said = clickSave(5);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].kind, Shown::Error);
        QCOMPARE(said[0].text, QStringLiteral("  要修改的记录已经不在档案中了（可能已被删除），没有保存。"));
        // Nothing written: a missing row is not recreated by the correction.
        QCOMPARE(fx->count("tb_Celebration"), 0);
        // The edited text stays in the form.
        QCOMPARE(textOf(window.get(), "Memo2"), QStringLiteral("满月，来了很多人"));
    }

    // An income opens on its own side of the book, with its item and amount; the correction keeps
    // the columns of the other side empty.
    void anIncomeIsCorrectedOnItsSide()
    {
        // Tab 3 is the account book.
        open(3);
        // RadioButton1 picks the income side, whose item box is ComboBox2.
        QTest::mouseClick(control<QRadioButton>(window.get(), "RadioButton1"), Qt::LeftButton);
        enterAll(window.get(), {"ComboBox2", "生日红包", "Edit3", "200", "Memo7", "外婆给的"});
        QCOMPARE(texts(clickSave(3)), QStringList{Saved});
        // The one row saved, as an income of 200.
        const qint64 key = fx->rowKeys("tb_Accounts").value(0);

        QVERIFY(window->entryTab(3)->openRecord(key));
        // Opening the record picks the income side again, from the stored row.
        QVERIFY(control<QRadioButton>(window.get(), "RadioButton1")->isChecked());
        QCOMPARE(textOf(window.get(), "ComboBox2"), QStringLiteral("生日红包"));
        QCOMPARE(textOf(window.get(), "Edit3"), QStringLiteral("200"));
        QCOMPARE(textOf(window.get(), "Memo7"), QStringLiteral("外婆给的"));
        // Only the amount changes in the correction.
        enter(window.get(), "Edit3", "250.5");
        QCOMPARE(texts(clickSave(3)), QStringList{Saved});

        const QList<QSqlRecord> rows = fx->rows("SELECT * FROM tb_Accounts");
        QCOMPARE(rows.size(), 1);
        // The new amount lands in both 收入金额 and 金额, like a fresh income does.
        QCOMPARE(rows[0].value("收入金额").toDouble(), 250.5);
        QCOMPARE(rows[0].value("金额").toDouble(), 250.5);
        QCOMPARE(rows[0].value("收入项目").toString(), QStringLiteral("生日红包"));
        // The expense columns stay null after the correction, as for a new income.
        QVERIFY(rows[0].value("支出项目").isNull());
        QVERIFY(rows[0].value("支出金额").isNull());
    }

    // A check before the write may let the save go on, refuse it with an error, or ask the user
    // and go on only on yes; nothing is written unless it goes on.
    void theCheckBeforeTheWriteGoesOnRefusesOrAsks_data()
    {
        // Verdict::Kind is carried through the table as an int and cast back in the test.
        QTest::addColumn<int>("verdict"); // Verdict::Kind
        QTest::addColumn<bool>("answer"); // to the question
        // An empty list stands for the prompter's default OK and Cancel buttons.
        QTest::addColumn<QStringList>("buttons"); // the question's own buttons; none: OK and Cancel
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("written");
        // Empty on purpose: the default buttons.
        const QStringList okCancel;
        const QStringList own = {"仍然保存", "返回修改"};
        // Going on writes the row and shows only the success message.
        QTest::newRow("go on") << int(Verdict::Kind::Go) << false << okCancel << QStringList{Saved} << 1;
        // Refusing shows only the hook's error and writes nothing.
        QTest::newRow("refuse") << int(Verdict::Kind::Refuse) << false << okCancel
                                << QStringList{"标题太短了。"} << 0;
        // Asking shows the question first, then the success message once the user answers yes.
        QTest::newRow("ask, yes") << int(Verdict::Kind::Ask) << true << okCancel
                                  << QStringList{"仍然保存吗？", Saved} << 1;
        QTest::newRow("ask, no") << int(Verdict::Kind::Ask) << false << okCancel
                                 << QStringList{"仍然保存吗？"} << 0;
        QTest::newRow("ask with its own buttons, go on")
            << int(Verdict::Kind::Ask) << true << own << QStringList{"仍然保存吗？", Saved} << 1;
        QTest::newRow("ask with its own buttons, go back")
            << int(Verdict::Kind::Ask) << false << own << QStringList{"仍然保存吗？"} << 0;
    }
    // Builds a one-field form from a descriptor whose beforeWrite hook returns the verdict of the
    // row, then presses Save and checks the messages, the kind of box and the rows written.
    void theCheckBeforeTheWriteGoesOnRefusesOrAsks()
    {
        QFETCH(int, verdict);
        QFETCH(bool, answer);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, shown);
        QFETCH(int, written);
        // A minimal form writing Edit1 into 大事记项目 of tb_TavloMemorabilia, with Edit1 required so
        // Save turns on once it holds text.
        const FormDescriptor descriptor{
            .groupCaption = "测试",
            .controls = {{.name = "Edit1", .kind = ControlDescriptor::Kind::Line, .label = "标题："}},
            .saveButton = "Button1",
            .table = "tb_TavloMemorabilia",
            .category = "宝宝大事记",
            .columns = {{.column = "大事记项目", .control = "Edit1"}},
            .required = {"Edit1"},
            .beforeWrite = [verdict, buttons](const Form &form) {
                // The hook must see the form's current text; otherwise it refuses with a message
                // no row expects, failing the comparison of shown texts.
                if (form.text(QStringLiteral("Edit1")) != QStringLiteral("翻身"))
                    return Verdict::refuse(QStringLiteral("the hook sees the wrong text"));
                // Ask leaves the switch through break, so every path still returns a Verdict.
                switch (Verdict::Kind(verdict)) {
                case Verdict::Kind::Go:
                    return Verdict::go();
                case Verdict::Kind::Refuse:
                    return Verdict::refuse(QStringLiteral("标题太短了。"));
                case Verdict::Kind::Ask:
                    break;
                }
                // buttons.value gives an empty string for a missing index, so an empty list asks
                // with no own buttons.
                return Verdict::ask(QStringLiteral("仍然保存吗？"), QStringLiteral("请确认"),
                                    buttons.value(0), buttons.value(1));
            },
        };
        // The page owns the form as its Qt parent, so both go when the page leaves scope.
        QWidget page;
        auto *form = new Form(descriptor, &page);
        page.show();
        enter(&page, "Edit1", "翻身");
        // Only a question needs an answer queued; the other verdicts ask nothing.
        if (Verdict::Kind(verdict) == Verdict::Kind::Ask)
            fx->prompter->answerNextQuestion(answer);
        // press clicks Save and returns every message the prompter showed during the click.
        const QList<Shown> said = press(form->saveButton(), *fx->prompter);
        QCOMPARE(texts(said), shown);
        if (Verdict::Kind(verdict) == Verdict::Kind::Refuse)
            QCOMPARE(said.value(0).kind, Shown::Error);
        if (Verdict::Kind(verdict) == Verdict::Kind::Ask) {
            // Without own buttons the question appears as a confirmation, with them as a question
            // that carries its buttons and caption.
            QCOMPARE(said.value(0).kind, buttons.isEmpty() ? Shown::Confirmation : Shown::Question);
            QCOMPARE(said.value(0).caption, QStringLiteral("请确认"));
            QCOMPARE(said.value(0).buttons, buttons);
        }
        // One row only when the save went on, i.e. for go or a yes.
        QCOMPARE(fx->count("tb_TavloMemorabilia"), written);
        // A save that did not go on keeps what was typed.
        QCOMPARE(textOf(&page, "Edit1"), written ? QString() : QStringLiteral("翻身"));
    }

    // --- What the program fills in -------------------------------------------------------------

    void theWeekdayFollowsTheDate_data()
    {
        // Dates around leap days, month ends and year ends, each with its weekday.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("29 February") << "2024-02-29" << "星期四";
        QTest::newRow("1 March after a leap day") << "2024-03-01" << "星期五";
        QTest::newRow("28 February of a common year") << "2023-02-28" << "星期二";
        QTest::newRow("1 March of a common year") << "2023-03-01" << "星期三";
        QTest::newRow("last day of a 30-day month") << "2023-04-30" << "星期日";
        QTest::newRow("year end") << "2021-12-31" << "星期五";
        QTest::newRow("new year") << "2022-01-01" << "星期六";
        QTest::newRow("a Monday") << "2009-08-17" << "星期一";
    }
    // Picking a date fills in its weekday, and that weekday is what the diary stores.
    void theWeekdayFollowsTheDate()
    {
        QFETCH(QString, date);
        QFETCH(QString, weekday);
        open(1);
        enter(window.get(), "DateTimePicker1", date);
        QCOMPARE(textOf(window.get(), "ComboBox1"), weekday);
        enterAll(window.get(), {"ComboBox6", "晴", "ComboBox7", "很乖", "RichEdit1", "记一笔"});
        QCOMPARE(texts(clickSave(1)), QStringList{Saved});
        // The weekday shown is the one saved.
        QCOMPARE(fx->rows("SELECT 星期 FROM tb_Diary").value(0).value(0).toString(), weekday);
    }

    // A weekday picked by hand survives edits to other fields, but a new date writes that date's
    // weekday over it.
    void aWeekdayPickedByHandStaysUntilTheDateChanges()
    {
        open(1);
        enter(window.get(), "DateTimePicker1", "2024-02-29");
        enter(window.get(), "ComboBox1", "星期五"); // the user knows better
        enterAll(window.get(), {"ComboBox6", "晴", "RichEdit1", "记一笔"});
        // Typing the weather and the text left the picked weekday alone.
        QCOMPARE(textOf(window.get(), "ComboBox1"), QStringLiteral("星期五"));
        enter(window.get(), "DateTimePicker1", "2024-03-02");
        // 2024-03-02 gives 星期六, overwriting the hand-picked 星期五.
        QCOMPARE(textOf(window.get(), "ComboBox1"), QStringLiteral("星期六"));
    }

    // Each row picks a tab, its date picker and its age field, and the age expected for the birth
    // date 2020-02-29.
    void theAgeIsFilledFromTheBirthDate_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("ageEdit");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("age");
        // Born on 29 February 2020.
        QTest::newRow("exam, a year on 28 February") << 2 << "DateTimePicker11" << "Edit2" << "2021-02-28" << "1岁";
        // The day before: 11 months on from 29 February is 29 January, and 29 more days reach 27
        // February.
        QTest::newRow("exam, the day before") << 2 << "DateTimePicker11" << "Edit2" << "2021-02-27" << "11个月29天";
        // One month on is 29 March, two days more reach 31 March.
        QTest::newRow("exam, a month end") << 2 << "DateTimePicker11" << "Edit2" << "2020-03-31" << "1个月2天";
        // A date before birth gives a word, not a negative age.
        QTest::newRow("exam, before birth") << 2 << "DateTimePicker11" << "Edit2" << "2020-02-28" << "出生前";
        QTest::newRow("exam, the birth day") << 2 << "DateTimePicker11" << "Edit2" << "2020-02-29" << "出生当天";
        QTest::newRow("education") << 6 << "DateTimePicker2" << "Edit32" << "2024-02-29" << "4岁";
        // 2023-02-28 is three years, months count from the 29th, giving 29 May, and one day more
        // reaches 30 May.
        QTest::newRow("award") << 7 << "DateTimePicker5" << "Edit12" << "2023-05-30" << "3岁3个月1天";
        QTest::newRow("child event") << 8 << "DateTimePicker6" << "Edit17" << "2020-04-30" << "2个月1天";
        QTest::newRow("family event") << 9 << "DateTimePicker8" << "Edit19" << "2019-12-01" << "出生前";
        // 2022-02-28 is two years, six months from the 29th give 29 August, and two days more give
        // 31 August.
        QTest::newRow("society event") << 10 << "DateTimePicker9" << "Edit28" << "2022-08-31" << "2岁6个月2天";
    }
    // The birth row is inserted before the window opens, so the tab can read it when the date
    // changes.
    void theAgeIsFilledFromTheBirthDate()
    {
        QFETCH(int, tab);
        QFETCH(QString, picker);
        QFETCH(QString, ageEdit);
        QFETCH(QString, date);
        QFETCH(QString, age);
        fx->insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2020年02月29日"}});
        open(tab);
        enter(window.get(), picker, date);
        QCOMPARE(textOf(window.get(), ageEdit), age);
    }

    // With birth on 2008-12-01 and the clock on 2009-08-16 the exam tab opens with 8个月15天: eight
    // months reach 1 August, fifteen days more reach the 16th.
    void theAgeOfTodayIsThereWhenTheTabOpens()
    {
        fx->insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2008年12月01日"}});
        open(2);
        QCOMPARE(textOf(window.get(), "Edit2"), QStringLiteral("8个月15天"));
        // A typed age stays while the date does not change, and is saved as typed.
        enterAll(window.get(), {"Edit2", "八个半月", "Edit22", "70", "Edit23", "8.5"});
        QCOMPARE(texts(clickSave(2)), QStringList{Saved});
        // The typed age is stored as is, words included.
        QCOMPARE(fx->rows("SELECT 年龄 FROM tb_Physical").value(0).value(0).toString(), QStringLiteral("八个半月"));
        // After the save the next exam has today's age again.
        QCOMPARE(textOf(window.get(), "Edit2"), QStringLiteral("8个月15天"));
    }

    // With no birth row no age can be computed: the field starts empty and a typed age survives a
    // date change.
    void withoutABirthDateTheAgeIsLeftToTheUser()
    {
        open(2);
        QCOMPARE(textOf(window.get(), "Edit2"), QString());
        enter(window.get(), "Edit2", "3个月");
        enter(window.get(), "DateTimePicker11", "2009-05-01");
        // The date change did not clear or overwrite the typed age.
        QCOMPARE(textOf(window.get(), "Edit2"), QStringLiteral("3个月"));
    }

    // Opening a stored record shows its stored weekday and age instead of computing them; only a
    // blank age is computed, from the record's own date.
    void aCorrectedRecordShowsWhatIsStored()
    {
        fx->insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2008年12月01日"}});
        // Stored by hand with a weekday that is not the date's, and an age in words.
        const qint64 diary = fx->insert("tb_Diary", {{"类别", "生活日记"}, {"日期", "2009年08月10日"}, {"星期", "星期日"},
                                                     {"天气", "晴"}, {"宝宝状况", "很乖"}, {"日记正文", "旧日记"}});
        const qint64 exam = fx->insert("tb_Physical", {{"类别", "体检档案"}, {"日期", "2009年06月01日"}, {"年龄", "半岁"},
                                                       {"身高", "66"}, {"体重", "7.5"}});
        // An empty age, the one case in which opening the record computes an age.
        const qint64 blank = fx->insert("tb_Physical", {{"类别", "体检档案"}, {"日期", "2009年07月01日"}, {"年龄", ""},
                                                        {"身高", "68"}, {"体重", "8"}});
        open(1);
        QVERIFY(window->entryTab(1)->openRecord(diary));
        // The stored weekday is shown, not the one the date would give.
        QCOMPARE(textOf(window.get(), "ComboBox1"), QStringLiteral("星期日"));
        showTab(2);
        QVERIFY(window->entryTab(2)->openRecord(exam));
        QCOMPARE(textOf(window.get(), "Edit2"), QStringLiteral("半岁"));
        // A blank age is filled in from the record's date.
        QVERIFY(window->entryTab(2)->openRecord(blank));
        // From birth on 2008-12-01 to the record's date 2009-07-01 is seven whole months.
        QCOMPARE(textOf(window.get(), "Edit2"), QStringLiteral("7个月"));
    }

    // --- Choice boxes ------------------------------------------------------------------------

    void choiceBoxesTakeNoTypedText_data()
    {
        // Each choice box with the tab it lives on and the text it shows when that tab is first
        // shown.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The weekday of today is filled in.
        QTest::newRow("ComboBox1") << 1 << "ComboBox1"
                                   << "星期日";
        // 请选择 is the placeholder a box shows until an item is chosen.
        QTest::newRow("ComboBox6") << 1 << "ComboBox6"
                                   << "请选择";
        QTest::newRow("ComboBox7") << 1 << "ComboBox7"
                                   << "请选择";
        // The account book's item boxes start on their first item, not on a placeholder.
        QTest::newRow("ComboBox2") << 3 << "ComboBox2"
                                   << "压岁红包";
        QTest::newRow("ComboBox5") << 3 << "ComboBox5"
                                   << "衣食类  -  服装";
        QTest::newRow("ComboBox3") << 4 << "ComboBox3"
                                   << "请选择";
        // The celebration name starts on 出生十二天, not on 请选择.
        QTest::newRow("ComboBox4") << 5 << "ComboBox4"
                                   << "出生十二天";
        QTest::newRow("ComboBox8") << 7 << "ComboBox8"
                                   << "请选择";
    }
    // Typing and deleting keys leave a choice box's text unchanged; only the arrow keys move it,
    // and only to an item of its list.
    void choiceBoxesTakeNoTypedText()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        open(tab);
        auto *box = control<ChoiceBox>(window.get(), name);
        // Some boxes start disabled, e.g. the income box ComboBox2 while the expense side is
        // picked, and a disabled box takes no keys at all.
        box->setEnabled(true);
        QCOMPARE(box->text(), shown);
        // Not editable, so there is no line edit for typed text to reach.
        QVERIFY(!box->isEditable());
        // Letters, a blank, Backspace and Delete are all tried against the box.
        typeText(box, QStringLiteral("星期三 晴 x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), shown);
        // The arrow keys move through the list (up from its last item).
        QTest::keyClick(box, box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(box->text() != shown);
        // The new text must be one of the list's own items.
        QVERIFY(box->findText(box->text()) >= 0);
    }

    // --- Resets ------------------------------------------------------------------------------

    void showingATabResetsIt()
    {
        // Showing a tab again empties it and sets its date to the clock's day at that moment, not
        // the day it was first shown.
        open(2);
        enterAll(window.get(),
                 {"Edit2", "3个月", "Edit22", "61", "Edit23", "6", "DateTimePicker11", "2009-05-01"});
        showTab(3);
        // The clock moves while the tab is hidden, so a reset date can be told from the one kept.
        fx->clock->set(QDateTime(QDate(2009, 9, 1), QTime(8, 0)));
        showTab(2);
        QCOMPARE(textOf(window.get(), "Edit2"), QString());
        QCOMPARE(textOf(window.get(), "Edit22"), QString());
        QCOMPARE(textOf(window.get(), "DateTimePicker11"), QStringLiteral("2009-09-01"));
        // The fields are empty again, so Save is off.
        QVERIFY(!saveButton(2)->isEnabled());
    }

    // Hiding and showing the window keeps the same tab in view but resets it, choice boxes back to
    // 请选择.
    void showingTheWindowAgainResetsTheTabInView()
    {
        open(7);
        enterAll(window.get(), {"Edit12", "6岁", "ComboBox8", "市级奖励", "Memo3", "草稿"});
        window->hide();
        window->show();
        // Index 6 is tab 7, the one opened before hiding.
        QCOMPARE(window->pageControl()->currentIndex(), 6);
        QCOMPARE(textOf(window.get(), "Edit12"), QString());
        QCOMPARE(textOf(window.get(), "ComboBox8"), QStringLiteral("请选择"));
        QCOMPARE(textOf(window.get(), "Memo3"), QString());
    }

    // Minimising and restoring is not a reshow: typed text stays on both the diary and the exam
    // tab.
    void minimisingAndRestoringKeepsWhatWasTyped()
    {
        open(1);
        enterAll(window.get(), {"ComboBox6", "多云", "RichEdit1", "宝宝今天学会了拍手"});
        window->showMinimized();
        window->showNormal();
        QCOMPARE(textOf(window.get(), "ComboBox6"), QStringLiteral("多云"));
        QCOMPARE(textOf(window.get(), "RichEdit1"), QStringLiteral("宝宝今天学会了拍手"));

        showTab(2);
        enterAll(window.get(), {"Edit22", "75.5", "DateTimePicker11", "2009-08-01"});
        // The same round trip with the exam tab in view.
        window->showMinimized();
        QVERIFY(window->isMinimized());
        window->showNormal();
        QVERIFY(!window->isMinimized());
        QCOMPARE(textOf(window.get(), "Edit22"), QStringLiteral("75.5"));
        QCOMPARE(textOf(window.get(), "DateTimePicker11"), QStringLiteral("2009-08-01"));
        // The weight, a required field, was never typed, so Save stays off; the round trip changed
        // nothing.
        QVERIFY(!saveButton(2)->isEnabled()); // the weight is still missing: nothing else changed
        enter(window.get(), "Edit23", "9.8");
        // Typing the last required field turns Save on.
        QVERIFY(saveButton(2)->isEnabled());
    }

    void theWindowOpensOnTheDiary()
    {
        window = std::make_unique<TMain_Form>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->pageControl()->currentIndex(), 0);
        // The diary date starts on the clock's day.
        QCOMPARE(textOf(window.get(), "DateTimePicker1"), Today.toString(Qt::ISODate));
        QCOMPARE(textOf(window.get(), "ComboBox1"), QStringLiteral("星期日")); // today's weekday
        showTab(10);
        // The news address starts with this prefix rather than empty.
        QCOMPARE(textOf(window.get(), "Edit21"), QStringLiteral("http://"));
    }

    // --- The account book --------------------------------------------------------------------

    void incomeAndExpenseFillTheirOwnColumns()
    {
        // On the income side only the income item box is enabled; the saved row fills the income
        // columns and leaves the expense ones null.
        open(3);
        auto *income = control<QRadioButton>(window.get(), "RadioButton1");
        // A real mouse click, so the same signal path as the user's switches the side.
        QTest::mouseClick(income, Qt::LeftButton);
        QVERIFY(control<QWidget>(window.get(), "ComboBox2")->isEnabled());
        QVERIFY(!control<QWidget>(window.get(), "ComboBox5")->isEnabled());
        enterAll(window.get(), {"ComboBox2", "生日红包", "Edit3", "200", "Memo7", "外婆给的"});
        QCOMPARE(texts(clickSave(3)), QStringList{Saved});

        const QSqlRecord row = fx->rows("SELECT * FROM tb_Accounts").value(0);
        // 类别 records the side as text, 收入 for an income.
        QCOMPARE(row.value("类别").toString(), QStringLiteral("收入"));
        // 收支项目 holds the chosen item on either side.
        QCOMPARE(row.value("收支项目").toString(), QStringLiteral("生日红包"));
        QCOMPARE(row.value("收入项目").toString(), QStringLiteral("生日红包"));
        QCOMPARE(row.value("收入金额").toDouble(), 200.0);
        QCOMPARE(row.value("金额").toDouble(), 200.0);
        // The columns of the side not chosen stay null.
        QVERIFY(row.value("支出项目").isNull());
        QVERIFY(row.value("支出金额").isNull());

        // The save sets the book back to an expense, with both item boxes at their first items.
        QVERIFY(control<QRadioButton>(window.get(), "RadioButton2")->isChecked());
        // Both item boxes return to their first items.
        QCOMPARE(textOf(window.get(), "ComboBox2"), QStringLiteral("压岁红包"));
        QCOMPARE(textOf(window.get(), "ComboBox5"), QStringLiteral("衣食类  -  服装"));
        QVERIFY(!control<QWidget>(window.get(), "ComboBox2")->isEnabled());
    }

    // Expenses have no key: the same item, amount and text saved twice gives two rows.
    void identicalExpensesAreTwoEntries()
    {
        open(3);
        for (int i = 0; i < 2; ++i) {
            enterAll(window.get(), {"ComboBox5", "医疗类  -  体检费", "Edit3", "35", "Memo7", "六个月体检"});
            QCOMPARE(texts(clickSave(3)), QStringList{Saved});
        }
        // Counts rows with this expense item and amount 35; both saves must be there.
        QCOMPARE(
            fx->value("SELECT count(*) FROM tb_Accounts WHERE 支出项目 = '医疗类  -  体检费' AND 金额 = 35")
                .toInt(),
            2);
    }

    // ComboBox5 holds an item with empty text, not at the first position; choosing it and saving
    // stores empty strings for the item columns.
    void theEmptySeparatorCanBeSaved()
    {
        open(3);
        auto *box = control<ChoiceBox>(window.get(), "ComboBox5");
        // findText gives the index of the first item with that text, -1 if there is none.
        const int separator = box->findText(QString());
        // Greater than 0: the empty item is present and is not the first.
        QVERIFY(separator > 0);
        box->setCurrentIndex(separator);
        QCOMPARE(box->text(), QString());
        enterAll(window.get(), {"Edit3", "10", "Memo7", "杂项"});
        QCOMPARE(texts(clickSave(3)), QStringList{Saved});
        const QSqlRecord row = fx->rows("SELECT 收支项目, 支出项目 FROM tb_Accounts").value(0);
        // Stored as an empty string: toString of the value is empty.
        QCOMPARE(row.value(0).toString(), QString());
        QCOMPARE(row.value(1).toString(), QString());
    }

    // Showing the tab again puts the book back on the expense side, but the income box keeps the
    // item chosen before.
    void incomeIsForgottenWhenTheTabIsShownAgain()
    {
        open(3);
        QTest::mouseClick(control<QRadioButton>(window.get(), "RadioButton1"), Qt::LeftButton);
        // The income item chosen before the tab is left.
        enter(window.get(), "ComboBox2", "亲友馈赠");
        showTab(1);
        showTab(3);
        // The reset picks RadioButton2, the expense side, and enables its box.
        QVERIFY(control<QRadioButton>(window.get(), "RadioButton2")->isChecked());
        QVERIFY(!control<QRadioButton>(window.get(), "RadioButton1")->isChecked());
        QVERIFY(control<QWidget>(window.get(), "ComboBox5")->isEnabled());
        QVERIFY(!control<QWidget>(window.get(), "ComboBox2")->isEnabled());
        // Showing the tab leaves the item boxes as they were.
        QCOMPARE(textOf(window.get(), "ComboBox2"), QStringLiteral("亲友馈赠"));
    }

    // Amounts with blanks around a number are accepted; a unit, words or two decimal points are
    // not.
    void amountsMustBeNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole") << "100" << true;
        QTest::newRow("decimals") << "12.5" << true;
        // Blanks around the number are allowed; the stored amount is the trimmed number.
        QTest::newRow("blanks around") << " 8 " << true;
        QTest::newRow("unit typed") << "12元" << false;
        QTest::newRow("words") << "十元" << false;
        // Two points make the text not a number.
        QTest::newRow("two points") << "1.2.3" << false;
    }
    // Types each amount with a memo and checks either the saved number or an error naming 金额 with
    // nothing stored and the typed text left in place.
    void amountsMustBeNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        open(3);
        enterAll(window.get(), {"Edit3", typed, "Memo7", "零食"});
        const QList<Shown> shown = clickSave(3);
        QCOMPARE(shown.size(), 1);
        if (accepted) {
            QCOMPARE(shown[0].text, Saved);
            // " 8 " is stored as 8, the number of the trimmed text.
            QCOMPARE(fx->value("SELECT 金额 FROM tb_Accounts").toDouble(), typed.trimmed().toDouble());
        } else {
            QCOMPARE(shown[0].kind, Shown::Error);
            // The error names the amount field.
            QVERIFY(shown[0].text.contains(QStringLiteral("金额")));
            QCOMPARE(fx->count("tb_Accounts"), 0);
            // The refused amount stays in the field as typed, blanks and all.
            QCOMPARE(textOf(window.get(), "Edit3"), typed);
            QCOMPARE(textOf(window.get(), "Memo7"), QStringLiteral("零食"));
        }
    }

    // --- The exam's measures ----------------------------------------------------------------

    // Height, weight, chest and head circumference take a number, with its unit or without, or
    // nothing; anything else is refused as a bad amount is, and nothing is stored.
    void examMeasuresAreNumbersOrNothing_data()
    {
        // field names which measure gets the odd value; the other measures keep their plain
        // values.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        // An empty refusal means the save must succeed and store the typed text.
        QTest::addColumn<QString>("refusal"); // empty: saved as typed
        const QString height
            = QStringLiteral("  「身高」必须是一个数字，例如 75.2 或 75.2cm，请改正后再保存。");
        const QString weight
            = QStringLiteral("  「体重」必须是一个数字，例如 9.6 或 9.6kg，请改正后再保存。");
        const QString chest = QStringLiteral("  「胸围」必须是一个数字，例如 46 或 46cm，请改正后再保存。");
        const QString head
            = QStringLiteral("  「头围」必须是一个数字，例如 45.5 或 45.5cm，请改正后再保存。");
        QTest::newRow("height in words") << "Edit22" << "一百一十九" << height;
        QTest::newRow("height with its unit") << "Edit22" << "75.2cm" << "";
        // Full-width digits and point are accepted and stored as typed, not converted.
        QTest::newRow("height in full-width digits") << "Edit22" << "７５．２" << "";
        // A unit other than cm is refused, even for a valid length.
        QTest::newRow("height in metres") << "Edit22" << "0.752m" << height;
        QTest::newRow("weight with 公斤") << "Edit23" << "9.6 公斤" << "";
        // Weight accepts kg and 公斤, but 斤 is refused.
        QTest::newRow("weight in 斤") << "Edit23" << "19斤" << weight;
        QTest::newRow("weight as two numbers") << "Edit23" << "9.6/9.7" << weight;
        // Chest and head may stay empty; only height and weight are required.
        QTest::newRow("chest left empty") << "Edit24" << "" << "";
        QTest::newRow("chest in words") << "Edit24" << "四十六" << chest;
        QTest::newRow("chest in kilograms") << "Edit24" << "46kg" << chest;
        QTest::newRow("head with its unit") << "Edit25" << "45.5 cm" << "";
        QTest::newRow("head with a question mark") << "Edit25" << "45?" << head;
    }
    void examMeasuresAreNumbersOrNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        open(2);
        // Height and weight always set, chest and head empty, so only the changed field decides
        // the outcome.
        QStringList inputs = {"Edit22", "75.2", "Edit23", "9.6", "Edit24", "", "Edit25", ""};
        // Replaces the value following the field's name, e.g. Edit24 is at index 4 so its value at
        // 5 becomes the typed text.
        inputs[inputs.indexOf(field) + 1] = typed;
        enterAll(window.get(), inputs);
        const QList<Shown> shown = clickSave(2);
        QCOMPARE(shown.size(), 1);
        if (refusal.isEmpty()) {
            QCOMPARE(shown[0].text, Saved);
            const QList<QSqlRecord> rows = fx->rows("SELECT 身高, 体重, 胸围, 头围 FROM tb_Physical");
            QCOMPARE(rows.size(), 1);
            // Stored texts must equal the typed ones exactly, units and full-width digits
            // included.
            for (int i = 0; i < inputs.size(); i += 2) {
                // Pairs come in the order height, weight, chest, head, so pair i / 2 maps to that
                // column.
                const QString column = QStringList{"身高", "体重", "胸围", "头围"}.at(i / 2);
                QCOMPARE(rows[0].value(column).toString(), inputs[i + 1]);
            }
        } else {
            QCOMPARE(shown[0].kind, Shown::Error);
            // The refusal names the measure and shows an example with its unit.
            QCOMPARE(shown[0].text, refusal);
            QCOMPARE(fx->count("tb_Physical"), 0);
            // Every field, the refused one included, still holds what was typed.
            for (int i = 0; i < inputs.size(); i += 2)
                QCOMPARE(textOf(window.get(), inputs[i]), inputs[i + 1]);
        }
    }

    // A height, weight or head circumference far outside what WHO's standards allow for the child's
    // age (a weight in grams, a height in metres) is asked about before the exam is saved; nothing is
    // stored unless the user goes on, and then the figures are stored as typed.
    void implausibleMeasuresAreAskedAbout_data()
    {
        // Without birth data the age is unknown and no question can be asked.
        QTest::addColumn<bool>("birthData"); // a boy born on 2008-12-01
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("question"); // empty: none
        QTest::addColumn<bool>("goOn");
        // A weight of 9500 for a child under one year is taken as grams typed where kilograms
        // belong.
        const QString grams
            = QStringLiteral("体重 9500 Kg 远超出同龄儿童的范围，是否输错了单位（应为公斤）？");
        const QString metres
            = QStringLiteral("身长 0.72 CM 远低于同龄儿童的范围，是否输错了单位（应为厘米）？");
        // Height 72, weight 9 and head 45 at eight months ask nothing and save straight away.
        QTest::newRow("a plausible exam")
            << true << QStringList{"Edit22", "72", "Edit23", "9", "Edit25", "45"} << "" << true;
        QTest::newRow("weight in grams, saved anyway")
            << true << QStringList{"Edit22", "72", "Edit23", "9500"} << grams << true;
        QTest::newRow("weight in grams, back to correct")
            << true << QStringList{"Edit22", "72", "Edit23", "9500"} << grams << false;
        // 0.72 is far below any length for that age, so the question asks whether metres were
        // typed.
        QTest::newRow("length in metres")
            << true << QStringList{"Edit22", "0.72", "Edit23", "9"} << metres << false;
        QTest::newRow("head in decimetres")
            << true << QStringList{"Edit22", "72", "Edit23", "9", "Edit25", "4.5"}
            << "头围 4.5 CM 远低于同龄儿童的范围，是否输错了单位（应为厘米）？" << true;
        // Both doubts in one question, the length line before the weight line, joined by a line
        // break.
        QTest::newRow("two at once") << true << QStringList{"Edit22", "0.72", "Edit23", "9500"}
                                     << metres + u'\n' + grams << false;
        // The picked date makes the child three, and the question names the measure 身高 instead of
        // 身长.
        QTest::newRow("standing height at three years")
            << true << QStringList{"DateTimePicker11", "2011-12-10", "Edit22", "9.8", "Edit23", "14"}
            << "身高 9.8 CM 远低于同龄儿童的范围，是否输错了单位（应为厘米）？" << true;
        // The chest has no range to compare with, so even 460 is saved without a question.
        QTest::newRow("chest has no standard")
            << true << QStringList{"Edit22", "72", "Edit23", "9", "Edit24", "460"} << "" << true;
        // Without a birth row no range applies, so the same 9500 is saved without asking.
        QTest::newRow("no birth data")
            << false << QStringList{"Edit22", "72", "Edit23", "9500"} << "" << true;
    }
    void implausibleMeasuresAreAskedAbout()
    {
        QFETCH(bool, birthData);
        QFETCH(QStringList, inputs);
        QFETCH(QString, question);
        QFETCH(bool, goOn);
        // A boy born on 2008-12-01, the data the ranges are chosen by.
        if (birthData)
            fx->insert("tb_Birthdate", {{"宝宝性别", "男"}, {"出生日期", "2008年12月01日"}});
        open(2);
        enterAll(window.get(), inputs);
        // The answer to the question is queued only when a question is expected.
        if (!question.isEmpty())
            fx->prompter->answerNextQuestion(goOn);
        const QList<Shown> shown = clickSave(2);
        if (question.isEmpty()) {
            QCOMPARE(texts(shown), QStringList{Saved});
        } else {
            // The question comes first, as a question with its own caption and the two buttons go
            // on and go back.
            QCOMPARE(shown.value(0).kind, Shown::Question);
            QCOMPARE(shown.value(0).text, question);
            QCOMPARE(shown.value(0).caption, QStringLiteral("请核对体检数据"));
            QCOMPARE(shown.value(0).buttons, (QStringList{"仍然保存", "返回修改"}));
            // Yes is followed by the success message; no by nothing more.
            QCOMPARE(texts(shown.mid(1)), goOn ? QStringList{Saved} : QStringList{});
        }
        // Stored only when the user went on, or when nothing was asked.
        QCOMPARE(fx->count("tb_Physical"), goOn ? 1 : 0);
        // Maps each measure field to its column; the date picker is not a measure.
        const QHash<QString, QString> columns
            = {{"Edit22", "身高"}, {"Edit23", "体重"}, {"Edit24", "胸围"}, {"Edit25", "头围"}};
        for (int i = 0; i < inputs.size(); i += 2) {
            // Skips the date picker, which has no column of its own here.
            if (!columns.contains(inputs[i]))
                continue;
            // Stored as typed; or, when the user went back, still there to be corrected.
            const QString column = columns[inputs[i]];
            if (goOn)
                QCOMPARE(fx->value(QStringLiteral("SELECT %1 FROM tb_Physical").arg(column)).toString(),
                         inputs[i + 1]);
            else
                QCOMPARE(textOf(window.get(), inputs[i]), inputs[i + 1]);
        }
    }

    // --- Bests -------------------------------------------------------------------------------

    void aBestsIdIsItsAgeBandsPosition_data()
    {
        // Each age band and the position that becomes the row's ID.
        QTest::addColumn<QString>("band");
        QTest::addColumn<int>("id");
        QTest::newRow("first") << "0-1 岁阶段" << 0;
        QTest::newRow("tenth") << "9-10 岁阶段" << 9;
        QTest::newRow("last") << "17-18 岁阶段" << 17;
    }
    // The ID stored is the band's position in the list, counting from 0; after the save the band
    // box is back on 请选择.
    void aBestsIdIsItsAgeBandsPosition()
    {
        QFETCH(QString, band);
        QFETCH(int, id);
        open(4);
        enterAll(window.get(), {"ComboBox3", band, "Edit4", "最爱的玩具", "Memo1", "积木"});
        QCOMPARE(texts(clickSave(4)), QStringList{Saved});
        const QSqlRecord row = fx->rows("SELECT 年龄段, ID FROM tb_Best").value(0);
        QCOMPARE(row.value(0).toString(), band);
        QCOMPARE(row.value(1).toInt(), id);
        // The band box resets to the placeholder after a save.
        QCOMPARE(textOf(window.get(), "ComboBox3"), QStringLiteral("请选择"));
    }

    // The key is the item within its age band: one item in two bands is accepted, the same item
    // again in one band is refused.
    void aBestOncePerAgeBand()
    {
        open(4);
        for (const char *band : {"1-2 岁阶段", "2-3 岁阶段"}) {
            enterAll(window.get(), {"ComboBox3", band, "Edit4", "最爱的动画片", "Memo1", "小猪"});
            QCOMPARE(texts(clickSave(4)), QStringList{Saved});
        }
        enterAll(window.get(), {"ComboBox3", "2-3 岁阶段", "Edit4", "最爱的动画片", "Memo1", "又一次"});
        fx->prompter->answerNextConfirmation(false);
        // The second 2-3 岁阶段 entry with the same item is refused; declining the offer keeps two
        // rows.
        QCOMPARE(texts(clickSave(4)), QStringList{EventRefusal + OfferStored});
        QCOMPARE(fx->count("tb_Best"), 2);
    }

    // A best saved without choosing a band stores the placeholder text as its band and a null ID.
    void aBestWithoutAgeBand()
    {
        open(4);
        enterAll(window.get(), {"Edit4", "最爱吃的水果", "Memo1", "草莓"});
        QCOMPARE(texts(clickSave(4)), QStringList{Saved});
        const QSqlRecord row = fx->rows("SELECT 年龄段, ID FROM tb_Best").value(0);
        // The placeholder text is stored as the band.
        QCOMPARE(row.value(0).toString(), QStringLiteral("请选择"));
        // No band chosen, so no position and a null ID.
        QVERIFY(row.value(1).isNull());
    }

    // --- Celebrations ------------------------------------------------------------------------

    void theCelebrationNameIsOnlyResetBySaving()
    {
        // Showing the tab does not reset the celebration name; saving does, to 请选择, and a next
        // save without choosing stores 请选择.
        open(5);
        QCOMPARE(textOf(window.get(), "ComboBox4"), QStringLiteral("出生十二天"));
        enter(window.get(), "ComboBox4", "百岁庆典");
        showTab(1);
        showTab(5);
        // The name picked before leaving the tab is still there.
        QCOMPARE(textOf(window.get(), "ComboBox4"), QStringLiteral("百岁庆典"));

        const QStringList rest = {"Edit5", "酒店", "Edit6",  "30",   "Edit7",  "3",    "Edit8", "10",
                                  "Edit9", "6",    "Edit10", "2000", "Edit11", "1500", "Memo2", "百天"};
        enterAll(window.get(), rest);
        QCOMPARE(texts(clickSave(5)), QStringList{Saved});
        // The save resets the name box to its placeholder, not to the 出生十二天 it started on.
        QCOMPARE(textOf(window.get(), "ComboBox4"), QStringLiteral("请选择"));
        // A celebration saved without choosing a name again is stored under "请选择".
        enterAll(window.get(), rest);
        QCOMPARE(texts(clickSave(5)), QStringList{Saved});
        // The newest row, by its row key, holds the placeholder as its name.
        QCOMPARE(fx->value("SELECT 庆典日名称 FROM tb_Celebration ORDER BY RowKey DESC").toString(),
                 QStringLiteral("请选择"));
    }

    // --- Society events ----------------------------------------------------------------------

    void theNewsAddressComesBackAfterASave()
    {
        open(10);
        enterAll(window.get(), {"Edit20", "奥运会开幕", "Edit28", "1岁", "Edit21", "http://news.example/2008",
                                "Memo6", "在电视上看"});
        QCOMPARE(texts(clickSave(10)), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 新闻网址 FROM tb_SocietyMemorabilia").toString(),
                 QStringLiteral("http://news.example/2008"));
        QCOMPARE(textOf(window.get(), "Edit21"), QStringLiteral("http://"));
        // An emptied address makes the form incomplete.
        enterAll(window.get(), {"Edit20", "日全食", "Edit28", "1岁", "Memo6", "天黑了"});
        // The reset address counts as filled, so Save is on without typing one.
        QVERIFY(saveButton(10)->isEnabled());
        enter(window.get(), "Edit21", QString());
        // The address is required, so emptying it turns Save off.
        QVERIFY(!saveButton(10)->isEnabled());
    }

    // --- Buttons that open other windows -----------------------------------------------------

    void linkButtonsCarryTheirCaptions_data()
    {
        // Each link button of the tabs with the caption it must show; video and photo links share
        // two captions.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QString video = QStringLiteral("关联：相关视频");
        const QString photo = QStringLiteral("关联：相关照片");
        QTest::newRow("SpeedButton7") << "SpeedButton7" << video;
        QTest::newRow("SpeedButton8") << "SpeedButton8" << photo;
        QTest::newRow("SpeedButton1") << "SpeedButton1"
                                      << "添加：疾病记录";
        QTest::newRow("SpeedButton2") << "SpeedButton2"
                                      << "添加：意外伤害记录";
        QTest::newRow("SpeedButton9") << "SpeedButton9" << video;
        QTest::newRow("SpeedButton10") << "SpeedButton10" << photo;
        QTest::newRow("SpeedButton11") << "SpeedButton11" << video;
        QTest::newRow("SpeedButton12") << "SpeedButton12" << photo;
        QTest::newRow("SpeedButton4") << "SpeedButton4"
                                      << "添加：课业考试成绩";
        QTest::newRow("SpeedButton13") << "SpeedButton13" << video;
        QTest::newRow("SpeedButton14") << "SpeedButton14" << photo;
        QTest::newRow("SpeedButton15") << "SpeedButton15" << video;
        QTest::newRow("SpeedButton16") << "SpeedButton16" << photo;
        QTest::newRow("SpeedButton17") << "SpeedButton17" << video;
        QTest::newRow("SpeedButton5") << "SpeedButton5" << photo;
    }
    // Only the captions are checked: the window is built but not shown, and nothing is clicked.
    void linkButtonsCarryTheirCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        window = std::make_unique<TMain_Form>();
        // Each tab is asked for through entryTab before the button is looked up by name.
        for (int tab = 1; tab <= TTP_Form2::TabCount; ++tab)
            window->entryTab(tab);
        // The button is found by object name anywhere in the window and its text compared exactly.
        QCOMPARE(control<QAbstractButton>(window.get(), name)->text(), caption);
    }
};

CRADIX_TEST_MAIN(TestEntry)
#include "test_entry.moc"
