// Correcting stored records and reaching one record: the correction of each kind of record through
// the window that shows it (exactly that row, in one dialog on the record's own form), refusals that
// change nothing, cancelling, the offer to open a day's stored record instead of refusing, the line
// that says why Save waits, the delete questions that name their record, and the navigation that
// opens a reader on one record.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Forms.h"
#include "support/Grids.h"
#include "support/TestMain.h"
#include "support/Trees.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "core/DisplayText.h"
#include "entry/TBirth_Form.h"
#include "entry/TDisease_Form.h"
#include "entry/TMain_Form.h"
#include "reading/TRead_Form.h"
#include "ui/Form.h"
#include "ui/RecordDeletion.h"
#include "ui/TCorrect_Form.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

using namespace cradix;

namespace {

const QString Hint = QStringLiteral("请点击**展开阅读**按钮查看详细内容");
const QString MemberHint = QStringLiteral("请点击**阅读家谱**按钮查看详细内容");
const QString Saved = QStringLiteral("  保存成功！");
const QString DiaryRefusal = QStringLiteral("  忘记了吗？ 今天已经写完日记啦！  ^_^");
const QString EventRefusal = QStringLiteral("  忘记了吗？该事件已经添加过啦！ ^_^");

// "name=value" pairs as a map of column values.
QVariantMap columns(const QStringList &pairs)
{
    QVariantMap map;
    for (const QString &pair : pairs)
        map.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return map;
}

QVariantMap merged(QVariantMap base, const QVariantMap &more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// A stored row as texts by column (an empty column and an empty text read alike), without its key.
QMap<QString, QString> textsOf(const QSqlRecord &row)
{
    QMap<QString, QString> texts;
    for (int i = 0; i < row.count(); ++i) {
        if (row.fieldName(i) != QLatin1String("RowKey"))
            texts.insert(row.fieldName(i), row.value(i).toString());
    }
    return texts;
}

// The visible control of a window with this name (a window may hold one per page).
template<class T>
T *visibleControl(const QWidget *window, const QString &name)
{
    for (T *candidate : window->findChildren<T *>(name)) {
        if (candidate->isVisible())
            return candidate;
    }
    QTest::qFail(qPrintable(QStringLiteral("no visible %1").arg(name)), __FILE__, __LINE__);
    return nullptr;
}

// What a window shows in a control: a label's, an edit's or a memo's text, or the texts of a grid's
// selected row joined by "|".
QString shownText(const QWidget *window, const QString &name)
{
    for (QWidget *widget : window->findChildren<QWidget *>(name)) {
        if (!widget->isVisible() && !qobject_cast<QLabel *>(widget))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            return line->text();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
            return memo->toPlainText();
        if (auto *grid = qobject_cast<QTableView *>(widget)) {
            const QModelIndexList rows = grid->selectionModel()->selectedRows();
            return rows.isEmpty() ? QString() : rowTexts(grid, rows.first().row()).join(u'|');
        }
    }
    return QStringLiteral("<no %1>").arg(name);
}

} // namespace

class TestCorrection : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

    QString mediaFile(const QString &name)
    {
        QFile file(fx->folder() + u'/' + name);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("media");
        return file.fileName();
    }

    // Seeds the two records of a row of recordKinds(), and what each needs (the diaries and events
    // that links point to). Returns their keys.
    QList<qint64> seedTwo(const QString &table, const QVariantMap &common, const QVariantMap &one,
                          const QVariantMap &two)
    {
        const QString file = mediaFile(QStringLiteral("公园 1.jpg"));
        for (const char *day : {"2009年08月16日", "2009年08月17日"})
            fx->insert("tb_Diary", {{"类别", "生活日记"}, {"日期", day}, {"日记正文", "日记"}});
        for (const char *title : {"第一次走路", "第一次说话"})
            fx->insert("tb_TavloMemorabilia", {{"类别", "宝宝大事记"}, {"大事记项目", title}, {"日期", "2009年08月16日"}});
        QVariantMap withFile = common;
        if (withFile.contains(QStringLiteral("路径")))
            withFile.insert(QStringLiteral("路径"), file);
        const bool diaryTable = table == QLatin1String("tb_Diary");
        const bool eventTable = table == QLatin1String("tb_TavloMemorabilia");
        // The diaries and events seeded above are not the two of the test.
        if (diaryTable || eventTable)
            fx->exec(QStringLiteral("DELETE FROM %1").arg(table));
        return {fx->insert(table, merged(withFile, one)), fx->insert(table, merged(withFile, two))};
    }

    QMap<QString, QString> stored(const QString &table, qint64 key)
    {
        const QList<QSqlRecord> rows
            = fx->rows(QStringLiteral("SELECT * FROM %1 WHERE RowKey = ?").arg(table), {key});
        return rows.isEmpty() ? QMap<QString, QString>() : textsOf(rows.first());
    }

    // Opens the window that reads the table's records on the record, as any window asks for it.
    QWidget *readerOn(const QString &table, qint64 key)
    {
        QWidget *reader = navigation().showRecord(nullptr, {table, key});
        return reader && QTest::qWaitForWindowExposed(reader) ? reader : nullptr;
    }

    // Presses the reader's visible "修改" and returns the correction dialog it opens.
    TCorrect_Form *pressEdit(QWidget *reader)
    {
        auto *edit = visibleControl<QAbstractButton>(reader, QStringLiteral("EditButton"));
        if (!edit)
            return nullptr;
        const QList<Shown> said = press(edit, *fx->prompter);
        if (!said.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("修改 said: ") + texts(said).join(u'/')), __FILE__, __LINE__);
        auto *dialog = qobject_cast<TCorrect_Form *>(visibleWindow(QStringLiteral("TCorrect_Form")));
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }

    static QPushButton *saveOf(TCorrect_Form *dialog) { return control<QPushButton>(dialog, "Button1"); }
    static QPushButton *cancelOf(TCorrect_Form *dialog) { return control<QPushButton>(dialog, "Button2"); }

    // One row per kind of record: the window that reads it, the two records seeded (the same in
    // everything but what tells them apart to the archive), the fields changed in the correction
    // dialog, the columns that change, and what the reader shows afterwards ("control=text").
    static void addKindRows()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QVariantMap>("common");
        QTest::addColumn<QVariantMap>("one");
        QTest::addColumn<QVariantMap>("two");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("shown");

        const QVariantMap day1{{"日期", "2009年08月16日"}};
        const QVariantMap day2{{"日期", "2009年08月17日"}};
        QTest::newRow("diary") << "tb_Diary" << "TTP_Form10"
                               << columns({"类别=生活日记", "天气=晴", "宝宝状况=很乖", "日记正文=去了公园。", "提示=" + Hint})
                               << merged(day1, {{"星期", "星期日"}}) << merged(day2, {{"星期", "星期一"}})
                               << QStringList{"RichEdit1", "去了公园，还喂了鸽子。", "ComboBox6", "多云"}
                               << columns({"日记正文=去了公园，还喂了鸽子。", "天气=多云"})
                               << "Memo1=去了公园，还喂了鸽子。";
        QTest::newRow("physical exam")
            << "tb_Physical" << "TForm17"
            << columns({"类别=体检档案", "年龄=3个月", "身高=61.5", "体重=6.4", "胸围=40", "头围=40.5",
                        "左眼视力=1.0", "右眼视力=1.0"})
            << day1 << day2 << QStringList{"Edit22", "62", "Edit27", "1.2"} << columns({"身高=62", "右眼视力=1.2"})
            << "Label19=1.2";
        QTest::newRow("disease")
            << "tb_Disease" << "TForm17"
            << columns({"类别=疾病档案", "年龄=1岁", "患病类型=感冒", "发病初期症状=发烧", "治疗方式=医院门诊治疗",
                        "治疗时间=3", "救治医院=儿童医院", "主治医师=王医生", "患病诱因=着凉", "治愈状况=完全康复",
                        "愈后禁忌事项=多喝水", "提示=" + Hint})
            << day1 << day2 << QStringList{"Memo1", "多喝水，少吃冷饮"} << columns({"愈后禁忌事项=多喝水，少吃冷饮"})
            << "Memo1=多喝水，少吃冷饮";
        QTest::newRow("injury")
            << "tb_Hurt" << "TForm17"
            << columns({"类别=意外伤害档案", "年龄=2岁", "伤害类型=擦伤", "受伤部位=膝盖", "治疗方式=买药自行治疗",
                        "疗伤时间=5", "救治医院=社区医院", "主治医师=李医生", "受伤原因=摔倒", "治愈状况=完全康复",
                        "愈后禁忌事项=别沾水", "提示=" + Hint})
            << day1 << day2 << QStringList{"Edit8", "跑得太快摔倒"} << columns({"受伤原因=跑得太快摔倒"})
            << "Label56=跑得太快摔倒";
        // Two entries alike in every value: only the chosen one changes.
        const QVariantMap expense{{"日期", "2009-08-16"}, {"收支项目", "衣食类  -  服装"}, {"支出项目", "衣食类  -  服装"},
                                  {"支出金额", 12.5},       {"金额", 12.5},                 {"类别", "支出"},
                                  {"摘要说明", "买衣服"}};
        QTest::newRow("accounts") << "tb_Accounts" << "TRead_Form" << expense << QVariantMap{} << QVariantMap{}
                                  << QStringList{"Edit3", "20", "Memo7", "买外套"}
                                  << columns({"支出金额=20", "金额=20", "摘要说明=买外套"}) << "DBGrid3=2009年8月16日|衣食类  -  服装|买外套||20.00";
        QTest::newRow("bests") << "tb_Best" << "TTP_Form14"
                               << QVariantMap{{"类别", "宝宝之最"}, {"年龄段", "2-3 岁阶段"}, {"ID", 2}, {"描述", "小红帽"}, {"提示", Hint}}
                               << QVariantMap{{"项目", "最爱听的故事"}} << QVariantMap{{"项目", "最爱玩的玩具"}}
                               << QStringList{"Memo1", "积木和皮球"} << columns({"描述=积木和皮球"}) << "Memo1=积木和皮球";
        QTest::newRow("celebrations")
            << "tb_Celebration" << "TTP_Form15"
            << columns({"类别=庆典记录", "庆典日期=2009年08月16日", "庆典活动地址=家里", "参加人数=20", "酒席数量=2",
                        "收到红包数量=8", "收到礼物数量=5", "收到礼金总计=1600", "庆典支出总计=800", "简要描述=热闹",
                        "提示=" + Hint})
            << QVariantMap{{"庆典日名称", "满月庆典"}} << QVariantMap{{"庆典日名称", "百岁庆典"}}
            << QStringList{"Edit5", "饭店", "Memo2", "亲友都来了"} << columns({"庆典活动地址=饭店", "简要描述=亲友都来了"})
            << "Label11=饭店";
        QTest::newRow("preschool education")
            << "tb_Interest" << "TTP_Form26"
            << columns({"类别=学习内容", "开始时间=2009年08月16日", "结束时间=2010年06月30日", "学习地点=少年宫",
                        "当时年龄=5岁", "宝宝兴趣度=很高", "掌握程度=入门", "简要说明=每周两次", "提示=" + Hint})
            << QVariantMap{{"学习内容", "钢琴"}} << QVariantMap{{"学习内容", "绘画"}}
            << QStringList{"Edit34", "熟练"} << columns({"掌握程度=熟练"}) << "Label12=熟练";
        const QVariantMap exam{{"学习阶段", "一年级第一学期"}, {"考试类型", "期末考试"}, {"日期", "2009-08-16"},
                               {"数学", "90"}, {"语文", "92"}};
        QTest::newRow("exam scores") << "tb_Education" << "TRead_Form" << exam << QVariantMap{} << QVariantMap{}
                                     << QStringList{"Edit1", "99"} << columns({"数学=99"})
                                     << "DBGrid13=一年级第一学期|期末考试|99|92||||||";
        QTest::newRow("awards") << "tb_Rewards" << "TTP_Form16"
                                << columns({"类别=获奖记录列表", "当时年龄=6岁", "奖品=奖状", "获奖项目=绘画比赛",
                                            "获奖级别=校级奖励", "简要概述=一等奖", "提示=" + Hint})
                                << QVariantMap{{"获奖时间", "2009年08月16日"}} << QVariantMap{{"获奖时间", "2009年08月17日"}}
                                << QStringList{"Memo3", "全校一等奖"} << columns({"简要概述=全校一等奖"})
                                << "Memo1=全校一等奖";
        const QStringList event = {"日期=2009年08月16日", "年龄=1岁", "提示=" + Hint};
        QTest::newRow("child events") << "tb_TavloMemorabilia" << "TTP_Form11"
                                      << columns(event + QStringList{"类别=宝宝大事记", "描述=很开心"})
                                      << QVariantMap{{"大事记项目", "第一次走路"}} << QVariantMap{{"大事记项目", "第一次说话"}}
                                      << QStringList{"Memo4", "叫了一声爸爸"} << columns({"描述=叫了一声爸爸"})
                                      << "Memo1=叫了一声爸爸";
        QTest::newRow("family events") << "tb_FamiliaMemorabilia" << "TTP_Form12"
                                       << columns(event + QStringList{"类别=家族大事记", "描述=全家团聚"})
                                       << QVariantMap{{"事件标题", "爷爷六十大寿"}} << QVariantMap{{"事件标题", "搬新家"}}
                                       << QStringList{"Edit19", "2岁"} << columns({"年龄=2岁"}) << "Label4=2岁";
        QTest::newRow("society events")
            << "tb_SocietyMemorabilia" << "TTP_Form13"
            << columns(event + QStringList{"类别=社会大事记", "新闻网址=http://", "新闻摘要=开幕"})
            << QVariantMap{{"事件标题", "世博会开幕"}} << QVariantMap{{"事件标题", "世界杯开幕"}}
            << QStringList{"Edit21", "https://news.example.cn/", "Memo6", "全家一起看开幕式"}
            << columns({"新闻网址=https://news.example.cn/", "新闻摘要=全家一起看开幕式"})
            << "Label9=https://news.example.cn/";
        // Two relatives alike in every value.
        QTest::newRow("relatives") << "tb_Familytree" << "TTP_Form43"
                                   << columns({"类别=祖父家族", "辈分=宝宝祖辈", "序号=2", "姓名=张建国",
                                               "出生日期=1950年01月01日", "宝宝称谓=爷爷", "学历=本科", "住址=北京",
                                               "特点描述=慈祥", "提示=" + MemberHint})
                                   << QVariantMap{} << QVariantMap{} << QStringList{"Memo1", "慈祥，爱下棋", "Edit11", "13900000000"}
                                   << columns({"特点描述=慈祥，爱下棋", "手机=13900000000"}) << "Edit12=13900000000";
        const QStringList link = {"类别=日常随拍", "介绍=公园", "年龄=1岁", "地点=公园", "标题=公园里", "路径="};
        QTest::newRow("photo links") << "tb_Photo" << "TTP_Form29" << columns(link)
                                     << QVariantMap{{"日期", "2009年08月16日"}, {"拍摄日期", "2009年08月16日"}}
                                     << QVariantMap{{"日期", "2009年08月17日"}, {"拍摄日期", "2009年08月17日"}}
                                     << QStringList{"Edit4", "喂鸽子", "Memo1", "公园里喂鸽子"}
                                     << columns({"标题=喂鸽子", "介绍=公园里喂鸽子"}) << "DBGrid1=日常随拍|喂鸽子||2009年08月17日";
        QTest::newRow("video links") << "tb_video" << "TTP_Form30"
                                     << columns(link + QStringList{"拍摄日期=2009年08月16日"})
                                     << QVariantMap{{"事件", "第一次走路"}} << QVariantMap{{"事件", "第一次说话"}}
                                     << QStringList{"Edit2", "说话视频"} << columns({"标题=说话视频"})
                                     << "DBGrid1=日常随拍|说话视频|第一次说话|2009年08月16日";
    }

private Q_SLOTS:
    void initTestCase()
    {
        navigation(); // the program's navigation opens the windows
    }

    void init()
    {
        fx = std::make_unique<ArchiveFixture>();
        fx->clock->set(QDateTime(QDate(2010, 3, 1), QTime(10, 30)));
    }

    void cleanup()
    {
        deleteAllWindows();
        releaseClosedWindows();
        if (fx) {
            QCOMPARE(fx->prompter->unusedAnswers(), 0);
            fx.reset(); // fails the test on an unexpected error box
        }
    }

    // --- Correcting each kind through the window that reads it ------------------------------------

    // The reader opens on the second of two records alike, "修改" opens it filled with its stored
    // values, and Save writes exactly that row: the changed columns change, nothing else, the other
    // record stays as it was, no row comes or goes, and the reader shows the new values at once.
    void aCorrectionChangesExactlyThatRow_data() { addKindRows(); }
    void aCorrectionChangesExactlyThatRow()
    {
        QFETCH(QString, table);
        QFETCH(QString, reader);
        QFETCH(QVariantMap, common);
        QFETCH(QVariantMap, one);
        QFETCH(QVariantMap, two);
        QFETCH(QStringList, edits);
        QFETCH(QVariantMap, changes);
        QFETCH(QString, shown);

        const QList<qint64> keys = seedTwo(table, common, one, two);
        const QList<qint64> allKeys = fx->rowKeys(table);
        const auto first = stored(table, keys[0]);
        const auto second = stored(table, keys[1]);

        QWidget *window = readerOn(table, keys[1]);
        QVERIFY(window);
        QCOMPARE(Navigation::kindOf(window), reader);
        TCorrect_Form *dialog = pressEdit(window);
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->form()->correctedRecord(), std::optional<qint64>(keys[1]));
        // The stored values are in the form: Save needs nothing more.
        QVERIFY(saveOf(dialog)->isEnabled());

        for (int i = 0; i + 1 < edits.size(); i += 2)
            enter(dialog, edits[i], edits[i + 1]);
        QCOMPARE(texts(press(saveOf(dialog), *fx->prompter)), QStringList{Saved});
        QTRY_VERIFY(!dialog->isVisible());

        QCOMPARE(fx->rowKeys(table), allKeys);
        QCOMPARE(stored(table, keys[0]), first);
        auto expected = second;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            expected.insert(it.key(), it.value().toString());
        // A corrected row gets the hint as new rows store it, without emphasis marks.
        if (expected.contains(QStringLiteral("提示")))
            expected[QStringLiteral("提示")] = expected.value(QStringLiteral("提示")).remove(QStringLiteral("**"));
        QCOMPARE(stored(table, keys[1]), expected);

        const QString name = shown.section(u'=', 0, 0);
        QCOMPARE(shownText(window, name), shown.section(u'=', 1));
    }

    // Cancelling, or closing the dialog, writes nothing whatever was typed.
    void cancellingChangesNothing()
    {
        const QList<qint64> keys
            = seedTwo("tb_TavloMemorabilia", columns({"类别=宝宝大事记", "日期=2009年08月16日", "年龄=1岁", "描述=很开心"}),
                      {{"大事记项目", "第一次走路"}}, {{"大事记项目", "第一次说话"}});
        const auto before = fx->rows("SELECT * FROM tb_TavloMemorabilia ORDER BY RowKey");
        QWidget *window = readerOn("tb_TavloMemorabilia", keys[0]);
        QVERIFY(window);
        for (bool closeBox : {false, true}) {
            TCorrect_Form *dialog = pressEdit(window);
            QVERIFY(dialog);
            enter(dialog, "Edit16", "第一次跑");
            enter(dialog, "Memo4", "改了");
            if (closeBox)
                dialog->close();
            else
                QVERIFY(texts(press(cancelOf(dialog), *fx->prompter)).isEmpty());
            QTRY_VERIFY(!visibleWindow("TCorrect_Form"));
            QCOMPARE(fx->rows("SELECT * FROM tb_TavloMemorabilia ORDER BY RowKey").size(), before.size());
            for (int i = 0; i < before.size(); ++i)
                QCOMPARE(textsOf(fx->rows("SELECT * FROM tb_TavloMemorabilia ORDER BY RowKey")[i]), textsOf(before[i]));
            QCOMPARE(shownText(window, "Label5"), QStringLiteral("第一次走路"));
            QCOMPARE(shownText(window, "Memo1"), QStringLiteral("很开心"));
        }
    }

    // A correction that breaks a rule of the form is refused as a new record would be: nothing is
    // written, the dialog stays open with what was typed, and cancelling it then leaves the archive
    // as it was.
    void aCorrectionThatBreaksARuleIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("common");
        QTest::addColumn<QVariantMap>("one");
        QTest::addColumn<QVariantMap>("two");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("refusal"); // empty: Save stays disabled
        QTest::addColumn<QString>("missing"); // the line beside Save then

        QTest::newRow("diary onto another day's diary")
            << "tb_Diary" << columns({"类别=生活日记", "星期=星期日", "天气=晴", "宝宝状况=很乖", "日记正文=日记"})
            << QVariantMap{{"日期", "2009年08月16日"}} << QVariantMap{{"日期", "2009年08月23日"}}
            << QStringList{"DateTimePicker1", "2009-08-16", "RichEdit1", "改了日期"} << DiaryRefusal << "";
        QTest::newRow("event onto another event's title")
            << "tb_TavloMemorabilia" << columns({"类别=宝宝大事记", "日期=2009年08月16日", "年龄=1岁", "描述=很开心"})
            << QVariantMap{{"大事记项目", "第一次走路"}} << QVariantMap{{"大事记项目", "第一次说话"}}
            << QStringList{"Edit16", "第一次走路"} << EventRefusal << "";
        QTest::newRow("an amount that is no number")
            << "tb_Accounts"
            << QVariantMap{{"日期", "2009-08-16"}, {"收支项目", "衣食类  -  服装"}, {"支出项目", "衣食类  -  服装"},
                           {"支出金额", 12.5}, {"金额", 12.5}, {"类别", "支出"}, {"摘要说明", "买衣服"}}
            << QVariantMap{} << QVariantMap{} << QStringList{"Edit3", "十二块"}
            << "  「金额」必须是一个数字，例如 100 或 12.5，请改正后再保存。" << "";
        QTest::newRow("a photo moved to a day without a diary")
            << "tb_Photo" << columns({"类别=日常随拍", "介绍=公园", "年龄=1岁", "地点=公园", "标题=公园里", "路径="})
            << QVariantMap{{"日期", "2009年08月16日"}, {"拍摄日期", "2009年08月16日"}}
            << QVariantMap{{"日期", "2009年08月17日"}, {"拍摄日期", "2009年08月17日"}}
            << QStringList{"DateTimePicker1", "2009-09-01"} << "  您还没有写日记呢，请先写日记吧！ ^_^" << "";
        QTest::newRow("a relative's name emptied")
            << "tb_Familytree"
            << columns({"类别=外祖母家族", "辈分=宝宝祖辈", "序号=2", "姓名=李秀英", "出生日期=1952年03月01日", "宝宝称谓=外婆"})
            << QVariantMap{} << QVariantMap{} << QStringList{"Edit31", "", "Edit33", "  "} << ""
            << "还需填写：姓名、宝宝称谓";
    }
    void aCorrectionThatBreaksARuleIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, common);
        QFETCH(QVariantMap, one);
        QFETCH(QVariantMap, two);
        QFETCH(QStringList, edits);
        QFETCH(QString, refusal);
        QFETCH(QString, missing);

        const QList<qint64> keys = seedTwo(table, common, one, two);
        const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY RowKey").arg(table);
        QList<QMap<QString, QString>> before;
        for (const QSqlRecord &row : fx->rows(all))
            before << textsOf(row);

        QWidget *window = readerOn(table, keys[1]);
        QVERIFY(window);
        TCorrect_Form *dialog = pressEdit(window);
        QVERIFY(dialog);
        for (int i = 0; i + 1 < edits.size(); i += 2)
            enter(dialog, edits[i], edits[i + 1]);
        if (refusal.isEmpty()) {
            QVERIFY(!saveOf(dialog)->isEnabled());
            auto *line = control<QLabel>(dialog, "MissingFields");
            QVERIFY(line->isVisible());
            QCOMPARE(line->text(), missing);
            QCOMPARE(saveOf(dialog)->toolTip(), missing);
        } else {
            const QList<Shown> said = press(saveOf(dialog), *fx->prompter);
            QCOMPARE(texts(said), QStringList{refusal});
            QVERIFY(said.first().kind != Shown::Confirmation); // a correction is not offered another record
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->form()->correctedRecord(), std::optional<qint64>(keys[1]));
        QVERIFY(texts(press(cancelOf(dialog), *fx->prompter)).isEmpty());
        QTRY_VERIFY(!visibleWindow("TCorrect_Form"));
        QList<QMap<QString, QString>> after;
        for (const QSqlRecord &row : fx->rows(all))
            after << textsOf(row);
        QCOMPARE(after, before);
    }

    // --- Reaching one record -----------------------------------------------------------------------

    // A record is opened in the window that reads its kind with that record selected, even beside
    // another with the same title; closing the reader shows the window it was opened from.
    void showRecordOpensTheReaderOnThatRecord_data() { addKindRows(); }
    void showRecordOpensTheReaderOnThatRecord()
    {
        QFETCH(QString, table);
        QFETCH(QString, reader);
        QFETCH(QVariantMap, common);
        QFETCH(QVariantMap, one);
        QFETCH(QVariantMap, two);

        const QList<qint64> keys = seedTwo(table, common, one, two);
        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        for (const qint64 key : keys) {
            QWidget *window = navigation().showRecord(main, {table, key});
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(Navigation::kindOf(window), reader);
            QVERIFY(!main->isVisible());
            // "修改" opens exactly the record selected.
            TCorrect_Form *dialog = pressEdit(window);
            QVERIFY(dialog);
            QCOMPARE(dialog->form()->correctedRecord(), std::optional<qint64>(key));
            press(cancelOf(dialog), *fx->prompter);
            QTRY_VERIFY(!visibleWindow("TCorrect_Form"));
            window->close();
            QVERIFY(main->isVisible());
            releaseClosedWindows();
        }
    }

    // A reader opened from the read window's selected row shows that row's record, on every page
    // whose "展开阅读" opens a reader: its tree and memo show it, and "修改" there opens exactly it.
    void theReadWindowOpensItsReaderOnTheSelectedRow_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("titleColumn");
        QTest::addColumn<QString>("memoColumn"); // empty: the reader shows no memo
        QTest::addColumn<QString>("tree");       // the reader's tree showing the title; empty: none
        QTest::addColumn<QVariantMap>("common");
        QTest::newRow("diary") << "TabSheet1" << "Button1" << "tb_Diary" << "日期" << "日记正文" << "TreeView1"
                               << QVariantMap{{"类别", "生活日记"}};
        QTest::newRow("physical exam") << "TabSheet2" << "Button4" << "tb_Physical" << "日期" << "" << ""
                                       << QVariantMap{{"类别", "体检档案"}, {"身高", "80"}, {"体重", "10"}};
        QTest::newRow("bests") << "TabSheet4" << "Button7" << "tb_Best" << "项目" << "描述" << "TreeView1"
                               << QVariantMap{{"类别", "宝宝之最"}, {"年龄段", "2-3 岁阶段"}, {"ID", 2}};
        QTest::newRow("celebrations") << "TabSheet5" << "Button9" << "tb_Celebration" << "庆典日名称" << "简要描述"
                                      << "TreeView1" << QVariantMap{{"类别", "庆典记录"}};
        QTest::newRow("preschool education") << "TabSheet14" << "Button19" << "tb_Interest" << "学习内容"
                                             << "简要说明" << "TreeView1" << QVariantMap{{"类别", "学习内容"}};
        QTest::newRow("awards") << "TabSheet7" << "Button11" << "tb_Rewards" << "获奖时间" << "简要概述" << "TreeView1"
                                << QVariantMap{{"类别", "获奖记录列表"}};
        QTest::newRow("child events") << "TabSheet8" << "Button13" << "tb_TavloMemorabilia" << "大事记项目" << "描述"
                                      << "TreeView1" << QVariantMap{{"类别", "宝宝大事记"}};
        QTest::newRow("family events") << "TabSheet9" << "Button15" << "tb_FamiliaMemorabilia" << "事件标题" << "描述"
                                       << "TreeView1" << QVariantMap{{"类别", "家族大事记"}};
        QTest::newRow("society events") << "TabSheet10" << "Button17" << "tb_SocietyMemorabilia" << "事件标题"
                                        << "新闻摘要" << "TreeView1" << QVariantMap{{"类别", "社会大事记"}};
    }
    void theReadWindowOpensItsReaderOnTheSelectedRow()
    {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(QString, titleColumn);
        QFETCH(QString, memoColumn);
        QFETCH(QString, tree);
        QFETCH(QVariantMap, common);

        // Three records, the middle one chosen.
        QList<qint64> keys;
        for (const char *n : {"1", "2", "3"}) {
            QVariantMap row = merged(common, {{titleColumn, QStringLiteral("2009年08月1%1日").arg(n)}});
            if (!memoColumn.isEmpty())
                row.insert(memoColumn, QStringLiteral("第%1条").arg(n));
            keys << fx->insert(table, row);
        }
        auto *read = qobject_cast<TRead_Form *>(navigation().open(nullptr, "TRead_Form"));
        QVERIFY(read);
        QVERIFY(QTest::qWaitForWindowExposed(read));
        // Bring the page to the front as a click on its tab (and the tab around it) does.
        QWidget *sheet = read->findChild<QWidget *>(page);
        QVERIFY(sheet);
        for (QWidget *child = sheet; child && child != read; child = child->parentWidget()) {
            for (QWidget *up = child->parentWidget(); up && up != read; up = up->parentWidget()) {
                auto *tabs = qobject_cast<QTabWidget *>(up);
                if (tabs && tabs->indexOf(child) >= 0) {
                    tabs->setCurrentWidget(child);
                    break;
                }
            }
        }
        QVERIFY(sheet->isVisible());
        QTableView *shownGrid = nullptr;
        for (QTableView *candidate : sheet->findChildren<QTableView *>()) {
            if (candidate->isVisible())
                shownGrid = candidate;
        }
        QVERIFY(shownGrid);
        clickRow(shownGrid, 1);
        QVERIFY(press(control<QPushButton>(sheet, button), *fx->prompter).isEmpty());
        QWidget *reader = navigation().current(Navigation::recordKind(table)->reader);
        QVERIFY(reader && reader->isVisible());
        if (!memoColumn.isEmpty())
            QCOMPARE(shownText(reader, "Memo1"), QStringLiteral("第2条"));
        if (!tree.isEmpty()) {
            // A date column's node reads in the screen's date style, any other title as stored.
            const QString title = QStringLiteral("2009年08月12日");
            const bool dated = titleColumn == QStringLiteral("日期") || titleColumn == QStringLiteral("获奖时间");
            QCOMPARE(control<QTreeWidget>(reader, tree)->currentItem()->text(0),
                     dated ? display::date(QVariant(title)) : title);
        }
        TCorrect_Form *dialog = pressEdit(reader);
        QVERIFY(dialog);
        QCOMPARE(dialog->form()->correctedRecord(), std::optional<qint64>(keys[1]));
        press(cancelOf(dialog), *fx->prompter);
        QTRY_VERIFY(!visibleWindow("TCorrect_Form"));
    }

    // The member list: two relatives alike in every value, the second chosen. "展开阅读" opens the
    // family tree on that member, and the list's "修改" corrects exactly that row, which the list
    // then shows selected with its new values.
    void theMemberListReachesTheSelectedMember()
    {
        const QVariantMap relative = columns({"类别=祖父家族", "辈分=宝宝祖辈", "序号=2", "姓名=张建国",
                                              "出生日期=1950年01月01日", "宝宝称谓=爷爷", "住址=北京",
                                              "特点描述=慈祥", "提示=" + MemberHint});
        const QList<qint64> keys = {fx->insert("tb_Familytree", relative), fx->insert("tb_Familytree", relative)};
        const auto first = stored("tb_Familytree", keys[0]);
        auto *list = navigation().open(nullptr, "TTP_Form27");
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        auto *grid = control<QTableView>(list, "DBGrid1");
        clickRow(grid, 1);

        QVERIFY(press(control<QPushButton>(list, "Button1"), *fx->prompter).isEmpty());
        QWidget *tree = navigation().current("TTP_Form43");
        QVERIFY(tree && tree->isVisible());
        TCorrect_Form *dialog = pressEdit(tree);
        QVERIFY(dialog);
        QCOMPARE(dialog->form()->correctedRecord(), std::optional<qint64>(keys[1]));
        press(cancelOf(dialog), *fx->prompter);
        QTRY_VERIFY(!visibleWindow("TCorrect_Form"));
        tree->close();
        QTRY_VERIFY(list->isVisible());

        clickRow(grid, 1);
        dialog = pressEdit(list);
        QVERIFY(dialog);
        QCOMPARE(dialog->form()->correctedRecord(), std::optional<qint64>(keys[1]));
        enter(dialog, "Edit11", "13900000000");
        QCOMPARE(texts(press(saveOf(dialog), *fx->prompter)), QStringList{Saved});
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(fx->rowKeys("tb_Familytree"), keys);
        QCOMPARE(stored("tb_Familytree", keys[0]), first);
        QCOMPARE(fx->value("SELECT 手机 FROM tb_Familytree WHERE RowKey = ?", {keys[1]}).toString(),
                 QStringLiteral("13900000000"));
        QCOMPARE(shownText(list, "DBGrid1"), QStringLiteral("祖父家族|张建国|爷爷|北京||13900000000"));
        QCOMPARE(grid->selectionModel()->selectedRows().first().row(), 1);
    }

    // The read window's own "修改" corrects the row selected on its page: of two child events with
    // the same title and date (twins stored before titles were checked), the second, which keeps
    // its title and so is not refused for its twin; the grid shows it selected with its new values.
    void theReadWindowCorrectsTheSelectedRow()
    {
        const QVariantMap event = columns({"类别=宝宝大事记", "日期=2009年08月16日", "大事记项目=第一次走路",
                                           "年龄=1岁", "描述=很开心", "提示=" + Hint});
        const QList<qint64> keys = {fx->insert("tb_TavloMemorabilia", event), fx->insert("tb_TavloMemorabilia", event)};
        const auto first = stored("tb_TavloMemorabilia", keys[0]);
        auto *read = qobject_cast<TRead_Form *>(navigation().open(nullptr, "TRead_Form"));
        QVERIFY(read);
        QVERIFY(QTest::qWaitForWindowExposed(read));
        read->pageControl()->setCurrentIndex(7);
        auto *grid = visibleControl<QTableView>(read, "DBGrid1");
        QVERIFY(grid);
        clickRow(grid, 1);
        TCorrect_Form *dialog = pressEdit(read);
        QVERIFY(dialog);
        QCOMPARE(dialog->form()->correctedRecord(), std::optional<qint64>(keys[1]));
        enter(dialog, "Edit17", "2岁");
        QCOMPARE(texts(press(saveOf(dialog), *fx->prompter)), QStringList{Saved});
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(fx->rowKeys("tb_TavloMemorabilia"), keys);
        QCOMPARE(stored("tb_TavloMemorabilia", keys[0]), first);
        QCOMPARE(fx->value("SELECT 年龄 FROM tb_TavloMemorabilia WHERE RowKey = ?", {keys[1]}).toString(),
                 QStringLiteral("2岁"));
        QCOMPARE(grid->selectionModel()->selectedRows().first().row(), 1);
        QVERIFY2(shownText(read, "DBGrid1").contains(QStringLiteral("2岁")), qPrintable(shownText(read, "DBGrid1")));
    }

    // --- Once a day: the stored record instead of a refusal ----------------------------------------

    // A second diary for a day offers to open that day's diary: no leaves everything as it was; yes
    // shows the stored diary with the text just typed after its own, and Save writes that row.
    void aSecondDiaryOfADayOffersTheStoredOne()
    {
        const qint64 key = fx->insert("tb_Diary", {{"类别", "生活日记"}, {"日期", "2010年03月01日"}, {"星期", "星期一"},
                                                   {"天气", "晴"}, {"宝宝状况", "很乖"}, {"日记正文", "上午去了公园。"},
                                                   {"提示", Hint}});
        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        const QStringList diary = {"DateTimePicker1", "2010-03-01", "ComboBox1", "星期一", "ComboBox6", "下雨",
                                   "ComboBox7", "生病", "RichEdit1", "下午有点发烧。"};
        enterAll(main, diary);
        auto *save = control<QPushButton>(main, "Button1");
        const QString offer = DiaryRefusal
                              + "\n\n  要打开已经保存的这一条，修改或补充它吗？\n  刚才写下的文字会接在原来的文字后面，按“保存”后才写入档案。";

        fx->prompter->answerNextConfirmation(false);
        QList<Shown> said = press(save, *fx->prompter);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].kind, Shown::Confirmation);
        QCOMPARE(said[0].text, offer);
        QCOMPARE(textOf(main, "RichEdit1"), QStringLiteral("下午有点发烧。"));
        QCOMPARE(fx->count("tb_Diary"), 1);
        QCOMPARE(fx->value("SELECT 日记正文 FROM tb_Diary").toString(), QStringLiteral("上午去了公园。"));

        fx->prompter->answerNextConfirmation(true);
        said = press(save, *fx->prompter);
        QCOMPARE(texts(said), QStringList{offer});
        QCOMPARE(textOf(main, "RichEdit1"), QStringLiteral("上午去了公园。\n下午有点发烧。"));
        QCOMPARE(textOf(main, "ComboBox6"), QStringLiteral("晴")); // the stored values, to be corrected
        enter(main, "ComboBox7", "生病");
        QCOMPARE(texts(press(save, *fx->prompter)), QStringList{Saved});
        QCOMPARE(fx->rowKeys("tb_Diary"), QList<qint64>{key});
        QCOMPARE(fx->value("SELECT 日记正文 FROM tb_Diary").toString(), QStringLiteral("上午去了公园。\n下午有点发烧。"));
        QCOMPARE(fx->value("SELECT 宝宝状况 FROM tb_Diary").toString(), QStringLiteral("生病"));
    }

    // The other once-a-day records offer the same: the edit tabs and the illness window.
    void otherOnceADayRecordsOfferTheStoredOne_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("memoColumn");
        QTest::addColumn<QString>("joined");
        QTest::newRow("physical exam")
            << "TMain_Form" << 2 << "tb_Physical"
            << QVariantMap{{"类别", "体检档案"}, {"日期", "2010年03月01日"}, {"身高", "80"}, {"体重", "10"}}
            << QStringList{"DateTimePicker11", "2010-03-01", "Edit22", "81", "Edit23", "11"} << "Button9"
            << "  忘记了吗？ 今天已经添加完体检档案啦！  ^_^" << "Edit22" << "身高" << "80";
        QTest::newRow("awards")
            << "TMain_Form" << 7 << "tb_Rewards"
            << QVariantMap{{"类别", "获奖记录列表"}, {"获奖时间", "2010年03月01日"}, {"当时年龄", "6岁"}, {"奖品", "奖状"},
                           {"获奖项目", "绘画"}, {"获奖级别", "校级奖励"}, {"简要概述", "一等奖"}}
            << QStringList{"DateTimePicker5", "2010-03-01", "Edit12", "6岁", "Edit13", "奖杯", "Edit14", "唱歌",
                           "ComboBox8", "区级奖励", "Memo3", "唱歌比赛二等奖"}
            << "Button5" << "  忘记了吗？今天已经添加过获奖记录啦！ ^_^" << "Memo3" << "简要概述" << "一等奖\n唱歌比赛二等奖";
        QTest::newRow("illness")
            << "TDisease_Form" << 0 << "tb_Disease"
            << columns({"类别=疾病档案", "日期=2010年03月01日", "年龄=1岁", "患病类型=感冒", "发病初期症状=发烧",
                        "治疗方式=医院门诊治疗", "治疗时间=3", "救治医院=儿童医院", "主治医师=王医生", "患病诱因=着凉",
                        "治愈状况=完全康复", "愈后禁忌事项=多喝水"})
            << QStringList{"DateTimePicker1", "2010-03-01", "Edit1", "1岁", "Edit2", "感冒", "Edit3", "咳嗽", "ComboBox1",
                           "医院门诊治疗", "Edit4", "3", "Edit6", "儿童医院", "Edit7", "王医生", "Edit8", "着凉",
                           "ComboBox2", "完全康复", "Memo1", "少吃冷饮"}
            << "Button1" << "  忘记了吗？ 今天已经添加完疾病档案啦！  ^_^" << "Memo1" << "愈后禁忌事项" << "多喝水\n少吃冷饮";
    }
    void otherOnceADayRecordsOfferTheStoredOne()
    {
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QString, table);
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, entry);
        QFETCH(QString, save);
        QFETCH(QString, refusal);
        QFETCH(QString, memo);
        QFETCH(QString, memoColumn);
        QFETCH(QString, joined);

        const qint64 key = fx->insert(table, stored);
        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        QWidget *form = main;
        if (window != QLatin1String("TMain_Form")) {
            form = navigation().open(main, window);
            QVERIFY(form);
            QVERIFY(QTest::qWaitForWindowExposed(form));
        } else {
            main->pageControl()->setCurrentIndex(tab - 1);
        }
        enterAll(form, entry);
        fx->prompter->answerNextConfirmation(true);
        const QList<Shown> said = press(visibleControl<QPushButton>(form, save), *fx->prompter);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].kind, Shown::Confirmation);
        QVERIFY2(said[0].text.startsWith(refusal + "\n\n  要打开已经保存的这一条"), qPrintable(said[0].text));
        QCOMPARE(textOf(form, memo), joined);
        // The form now corrects the stored row: Save writes it, and adds none.
        QVERIFY(visibleControl<QPushButton>(form, save)->isEnabled());
        QCOMPARE(texts(press(visibleControl<QPushButton>(form, save), *fx->prompter)), QStringList{Saved});
        QCOMPARE(fx->rowKeys(table), QList<qint64>{key});
        QCOMPARE(fx->value(QStringLiteral("SELECT %1 FROM %2").arg(memoColumn, table)).toString(), joined);
    }

    // --- Why Save waits ------------------------------------------------------------------------------

    // The line beside a disabled Save names the fields still missing, in the form's order, and goes
    // once everything is filled; Save's tool tip says the same.
    void theLineBesideSaveNamesWhatIsMissing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("partly");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("rest");
        // The weekday is filled in from the date; taken back to "请选择", it is missing again.
        QTest::newRow("diary") << "TMain_Form" << 1 << "Button1" << "还需填写：天气、宝宝状况、日记正文"
                               << QStringList{"ComboBox6", "晴", "RichEdit1", "今天", "ComboBox1", "请选择"}
                               << "还需填写：星期、宝宝状况"
                               << QStringList{"ComboBox1", "星期一", "ComboBox7", "很乖"};
        QTest::newRow("physical exam") << "TMain_Form" << 2 << "Button9" << "还需填写：身高、体重"
                                       << QStringList{"Edit23", "10"} << "还需填写：身高" << QStringList{"Edit22", "80"};
        QTest::newRow("birth data") << "TBirth_Form" << 0 << "Button1" << "还需填写：宝宝姓名、宝宝性别"
                                    << QStringList{"Edit1", "王小明"} << "还需填写：宝宝性别"
                                    << QStringList{"ComboBox4", "男"};
        QTest::newRow("illness") << "TDisease_Form" << 0 << "Button1"
                                 << "还需填写：当时年龄、患病类型、初期症状、治疗方式、治疗时间、救治医院、主治医师、患病诱因、"
                                    "治疗状况、愈后禁忌事项"
                                 << QStringList{"Edit1", "1岁", "Edit2", "感冒", "Edit3", "咳嗽", "ComboBox1", "医院门诊治疗",
                                                "Edit4", "3", "Edit6", "儿童医院", "Edit7", "王医生", "Edit8", "着凉"}
                                 << "还需填写：治疗状况、愈后禁忌事项"
                                 << QStringList{"ComboBox2", "完全康复", "Memo1", "多喝水"};
    }
    void theLineBesideSaveNamesWhatIsMissing()
    {
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QString, save);
        QFETCH(QString, before);
        QFETCH(QStringList, partly);
        QFETCH(QString, then);
        QFETCH(QStringList, rest);

        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        QWidget *form = main;
        if (window != QLatin1String("TMain_Form")) {
            form = navigation().open(main, window);
            QVERIFY(form);
            QVERIFY(QTest::qWaitForWindowExposed(form));
        } else {
            main->pageControl()->setCurrentIndex(tab - 1);
        }
        auto *button = visibleControl<QPushButton>(form, save);
        auto *line = visibleControl<QLabel>(form, "MissingFields");
        QVERIFY(line);
        QCOMPARE(line->text(), before);
        QCOMPARE(button->toolTip(), before);
        QVERIFY(!button->isEnabled());
        // It stands beside Save: before it on its row, or just above the row, over the same side.
        const QRect l = rectIn(line, form);
        const QRect b = rectIn(button, form);
        const bool onTheRow = l.right() < b.left() && l.top() < b.bottom() && b.top() < l.bottom();
        const bool justAbove = l.bottom() <= b.top() && b.top() - l.bottom() < 30 && l.right() >= b.left();
        QVERIFY2(onTheRow || justAbove, qPrintable(QStringLiteral("%1,%2 %3x%4 / %5,%6")
                                                       .arg(l.x()).arg(l.y()).arg(l.width()).arg(l.height())
                                                       .arg(b.x()).arg(b.y())));

        enterAll(form, partly);
        QCOMPARE(line->text(), then);
        QVERIFY(!button->isEnabled());
        enterAll(form, rest);
        QVERIFY(button->isEnabled());
        QVERIFY(!line->isVisible());
        QVERIFY(button->toolTip().isEmpty());
    }

    // The birth data is a record with the name, the sex and the birth date alone.
    void birthDataNeedsOnlyNameSexAndDate()
    {
        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        QWidget *birth = navigation().open(main, "TBirth_Form");
        QVERIFY(birth);
        QVERIFY(QTest::qWaitForWindowExposed(birth));
        enterAll(birth, {"Edit1", "王小明", "ComboBox4", "女", "DateTimePicker1", "2009-08-16"});
        QCOMPARE(texts(press(control<QPushButton>(birth, "Button1"), *fx->prompter)), QStringList{Saved});
        QCOMPARE(fx->value("SELECT 宝宝姓名 FROM tb_Birthdate").toString(), QStringLiteral("王小明"));
        QCOMPARE(fx->value("SELECT 宝宝性别 FROM tb_Birthdate").toString(), QStringLiteral("女"));
        QCOMPARE(fx->value("SELECT 出生日期 FROM tb_Birthdate").toString(), QStringLiteral("2009年08月16日"));
    }

    // --- The delete questions name their record --------------------------------------------------------

    void deleteQuestionsNameTheRecord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("question");
        QTest::newRow("diary") << "tb_Diary" << QVariantMap{{"日期", "2009年08月16日"}, {"日记正文", "公园"}}
                               << "  您确定要删除日记「2009年8月16日」？";
        QTest::newRow("child event") << "tb_TavloMemorabilia"
                                     << QVariantMap{{"日期", "2009年08月16日"}, {"大事记项目", "第一次走路"}}
                                     << "  您确定要删除宝宝大事记「2009年8月16日 第一次走路」？";
        QTest::newRow("account, a date value")
            << "tb_Accounts" << QVariantMap{{"日期", "2009-08-06"}, {"收支项目", "压岁红包"}, {"摘要说明", "外婆给的"}}
            << "  您确定要删除账目「2009年8月6日 压岁红包 外婆给的」？";
        QTest::newRow("best, no date") << "tb_Best" << QVariantMap{{"年龄段", "2-3 岁阶段"}, {"项目", "最爱听的故事"}}
                                       << "  您确定要删除宝宝之最「2-3 岁阶段 最爱听的故事」？";
        QTest::newRow("a long title cut short")
            << "tb_FamiliaMemorabilia"
            << QVariantMap{{"日期", "2010年03月01日"}, {"事件标题", "爷爷六十大寿全家在老家的院子里摆了十桌酒席庆祝热闹非凡"}}
            << "  您确定要删除家族大事记「2010年3月1日 爷爷六十大寿全家在老家的院子里摆了十桌酒席庆祝…」？";
        QTest::newRow("relative") << "tb_Familytree" << QVariantMap{{"姓名", "张建国"}, {"辈分", "宝宝祖辈"}}
                                  << "  您确定要删除「张建国」的资料？";
        QTest::newRow("photo link") << "tb_Photo" << QVariantMap{{"拍摄日期", "2009年08月16日"}, {"标题", "公园里"}}
                                    << "  您确定要删除照片链接「2009年8月16日 公园里」？\n  只删除这条链接，照片文件本身不会被删除。";
        QTest::newRow("nothing to name it by") << "tb_Diary" << QVariantMap{{"日记正文", "没有日期"}}
                                               << "  您确定要删除该条记录？";
    }
    void deleteQuestionsNameTheRecord()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        QFETCH(QString, question);
        const qint64 key = fx->insert(table, row);
        QCOMPARE(deleteQuestion(table, key), question);
    }

    // Through a window: the read window's grid asks with the selected row's name, and only that row
    // goes; the photo list says the file stays.
    void deletingFromAGridAsksByName()
    {
        fx->insert("tb_TavloMemorabilia", {{"类别", "宝宝大事记"}, {"日期", "2009年08月16日"}, {"大事记项目", "第一次走路"}});
        const qint64 second = fx->insert(
            "tb_TavloMemorabilia", {{"类别", "宝宝大事记"}, {"日期", "2009年08月16日"}, {"大事记项目", "第一次说话"}});
        auto *window = qobject_cast<TRead_Form *>(navigation().open(nullptr, "TRead_Form"));
        QVERIFY(window);
        QVERIFY(window->selectRecord({"tb_TavloMemorabilia", second}));
        fx->prompter->answerNextConfirmation(true);
        const QList<Shown> said = press(control<QPushButton>(window, "Button14"), *fx->prompter);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].kind, Shown::Confirmation);
        QCOMPARE(said[0].text, QStringLiteral("  您确定要删除宝宝大事记「2009年8月16日 第一次说话」？"));
        QCOMPARE(said[0].caption, QStringLiteral("确认"));
        QCOMPARE(fx->value("SELECT 大事记项目 FROM tb_TavloMemorabilia").toString(), QStringLiteral("第一次走路"));
    }
};

CRADIX_TEST_MAIN(TestCorrection)
#include "test_correction.moc"
