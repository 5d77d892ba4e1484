// Reference and help: the four handbooks opened from the tools menu, the scrolling column
// introduction, the start-up tips, and bringing the reference content of an existing archive up to
// the shipped one.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/TestMain.h"
#include "support/Trees.h"
#include "support/Windows.h"

#include "ArchiveBuilder.h"
#include "app/Navigation.h"
#include "app/ProgramInstance.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"
#include "reference/Handbooks.h"
#include "reference/StartupTips.h"
#include "reference/TForm25.h"
#include "reference/Ttipform.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QSet>
#include <QUuid>

#include <tuple>

using namespace cradix;

namespace {

// A row to seed: a statement and its values.
struct Seed
{
    QString statement;
    QVariantList values;
};
using Seeds = QList<Seed>;

// The handbook tables as a test empties them before seeding its own rows.
const QStringList HandbookTables = {"tb_Pregnant", "tb_Name", "tb_Tavlo", "tb_Months", "tb_Birthday"};

Seed article(const QString &table, const QString &category, const QString &title, const QString &text,
             const QVariant &number = {})
{
    if (table == QLatin1String("tb_Name"))
        return {"INSERT INTO tb_Name (类别, 标题, 内容) VALUES (?, ?, ?)", {category, title, text}};
    return {QStringLiteral("INSERT INTO %1 (类别, 标题, 内容, 编号) VALUES (?, ?, ?, ?)").arg(table),
            {category, title, text, number}};
}

Seed month(const QString &name, int id)
{
    return {"INSERT INTO tb_Months (类别, ID) VALUES (?, ?)", {name, id}};
}

Seed day(const QString &monthName, const QString &date, const QString &title, const QString &text, int id)
{
    return {"INSERT INTO tb_Birthday (类别, 日期, 标题, 内容, ID) VALUES (?, ?, ?, ?, ?)",
            {monthName, date, title, text, id}};
}

// The tree as the user sees it: "category: title | title" per top-level node.
QStringList treeText(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = tree->topLevelItem(i);
        QStringList children;
        for (int c = 0; c < node->childCount(); ++c)
            children << node->child(c)->text(0);
        out << node->text(0) + QStringLiteral(": ") + children.join(QStringLiteral(" | "));
    }
    return out;
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The value of a key as it stands in the file on disk ("curtip=3" gives "3").
QString valueOnDisk(const QString &path, const QString &key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(fileText(path)).captured(1).trimmed();
}

// Every row of the reference tables of an archive, as text, for comparing two archives.
QStringList referenceRows(const QString &path)
{
    const QString name = QStringLiteral("compare-") + QUuid::createUuid().toString(QUuid::Id128);
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            return {QStringLiteral("cannot open ") + path};
        for (const char *table :
             {"tb_standard", "tb_Family", "tb_Pregnant", "tb_Name", "tb_Tavlo", "tb_Months", "tb_Birthday"}) {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                rows << QStringLiteral("no table ") + table;
                continue;
            }
            while (query.next()) {
                QStringList cells{QString::fromLatin1(table)};
                for (int c = 0; c < query.record().count(); ++c)
                    cells << (query.value(c).isNull() ? QStringLiteral("<null>") : query.value(c).toString());
                rows << cells.join(u'|');
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Seeds)

class TestReference : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    QPointer<TMain_Form> main;

    void startProgram()
    {
        fx = std::make_unique<ArchiveFixture>();
        main = showMainWindow();
    }

    void seed(const Seeds &seeds)
    {
        const ArchiveFixture::Batch batch(*fx);
        for (const QString &table : HandbookTables)
            fx->exec(QStringLiteral("DELETE FROM %1").arg(table));
        for (const Seed &s : seeds)
            fx->exec(s.statement, s.values);
    }

    // Opens a handbook from the main window's tools menu, as the user does.
    HandbookWindow *openHandbook(const QString &item, const QString &window)
    {
        main->menuItem(item)->trigger();
        auto *handbook = qobject_cast<HandbookWindow *>(visibleWindow(window));
        if (handbook && !QTest::qWaitForWindowExposed(handbook))
            return nullptr;
        return handbook;
    }

    QString tipFile() const { return fx->folder() + QStringLiteral("/tip.ini"); }

    // Runs the start-up tip step; returns the tip the window showed, or a null text when no tip
    // window appeared. The window is closed as soon as it is up; m_mainHiddenBehindTips says
    // whether the main window was still hidden then.
    QString runTipStep()
    {
        QString shown;
        m_mainHiddenBehindTips = false;
        QTimer::singleShot(0, this, [&] {
            if (auto *tips = qobject_cast<Ttipform *>(QApplication::activeModalWidget())) {
                shown = control<QLabel>(tips, "lblmain")->text();
                m_mainHiddenBehindTips = main && !main->isVisible();
                tips->close();
            }
        });
        runStartupTips();
        QCoreApplication::processEvents(); // runs the check when no window was shown
        return shown;
    }
    bool m_mainHiddenBehindTips = false;

    QString runTool(const QStringList &arguments, int *exitCode)
    {
        const ProgramRun tool = runProgram(QStringLiteral(CRADIX_MKDB), arguments, {.timeoutMs = 120000});
        if (!tool.finished) {
            *exitCode = -1;
            return {};
        }
        *exitCode = tool.exitCode;
        return QString::fromUtf8(tool.output + tool.errors);
    }

    // The files in the backup folder beside the archive, and any copy left beside the archive.
    QStringList backupsBeside(const QString &path) const
    {
        const QFileInfo archive(path);
        return QDir(archive.absolutePath() + QStringLiteral("/backup")).entryList(QDir::Files | QDir::Hidden)
               + QDir(archive.absolutePath()).entryList({archive.fileName() + QStringLiteral(".*")}, QDir::Files);
    }

private Q_SLOTS:
    void cleanup()
    {
        deleteAllWindows();
        fx.reset(); // fails the test on an unexpected error box
    }

    // --- The handbooks with the shipped articles -----------------------------------------------

    void eachHandbookOpensWithItsArticles_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstCategory");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("articleStart");
        QTest::addColumn<QString>("titleLine"); // empty where the handbook has none
        QTest::newRow("孕产知识") << "N10"
                                  << "TTP_Form54"
                                  << "孕产知识手册"
                                  << "孕前准备"
                                  << "孕前检查和咨询" << false << "计划要宝宝之前"
                                  << "";
        QTest::newRow("起名知识") << "N11"
                                  << "TTP_Form55"
                                  << "起名知识手册"
                                  << "起名的规矩"
                                  << "随父姓还是随母姓" << true << "《中华人民共和国民法典》第一千零一十二条规定"
                                  << "";
        QTest::newRow("育婴知识") << "N12"
                                  << "TTP_Form56"
                                  << "育婴知识手册"
                                  << "喂养"
                                  << "母乳喂养的开始" << false << "世界卫生组织建议"
                                  << "";
        QTest::newRow("生日密码") << "N15"
                                  << "TTP_Form57"
                                  << "揭开宝宝的生日秘密"
                                  << "一月"
                                  << "一月概览" << false << "一月出生的宝宝，先读这里："
                                  << "一月的每一天";
    }
    void eachHandbookOpensWithItsArticles()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, firstCategory);
        QFETCH(QString, firstTitle);
        QFETCH(bool, expanded);
        QFETCH(QString, articleStart);
        QFETCH(QString, titleLine);
        startProgram();
        HandbookWindow *handbook = openHandbook(item, window);
        QVERIFY(handbook);
        QCOMPARE(handbook->windowTitle(), caption);
        QCOMPARE(handbook->windowModality(), Qt::ApplicationModal);
        QVERIFY(main->isVisible());
        QCOMPARE(control<QGroupBox>(handbook, "GroupBox1")->title(), QStringLiteral("   详细内容：   "));

        auto *tree = control<QTreeWidget>(handbook, "TreeView1");
        auto *memo = control<QPlainTextEdit>(handbook, "Memo1");
        QVERIFY(memo->isReadOnly());
        QVERIFY(tree->topLevelItemCount() >= 5);
        QCOMPARE(tree->topLevelItem(0)->text(0), firstCategory);
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), firstTitle);
        QCOMPARE(tree->topLevelItem(0)->isExpanded(), expanded);
        QCOMPARE(tree->topLevelItem(tree->topLevelItemCount() - 1)->isExpanded(), expanded);
        QCOMPARE(memo->toPlainText(), QString()); // nothing chosen yet

        tree->expandItem(tree->topLevelItem(0));
        clickNode(tree, tree->topLevelItem(0)->child(0));
        QVERIFY2(memo->toPlainText().startsWith(articleStart), qPrintable(memo->toPlainText().left(60)));
        QCOMPARE(memo->textCursor().position(), 0);
        QVERIFY(!memo->textCursor().hasSelection());
        if (!titleLine.isEmpty())
            QCOMPARE(control<QLabel>(handbook, "Label1")->text(), titleLine);
        else
            QVERIFY(!handbook->findChild<QLabel *>("Label1"));
    }

    void theHandbookTablesHoldTheShippedContent()
    {
        fx = std::make_unique<ArchiveFixture>();
        // Categories of the three article handbooks, in the order the user sees them.
        QCOMPARE(fx->rows("SELECT 类别 FROM tb_Pregnant GROUP BY 类别 ORDER BY MIN(编号)").size(), 6);
        const QStringList pregnancy
            = {"孕前准备", "孕早期（14周以前）", "孕中期（14～27周）", "孕晚期（28周以后）",
               "分娩",     "产后与新生儿"};
        const auto pregnancyRows = fx->rows("SELECT 类别 FROM tb_Pregnant GROUP BY 类别 ORDER BY MIN(编号)");
        for (int i = 0; i < pregnancy.size(); ++i)
            QCOMPARE(pregnancyRows[i].value(0).toString(), pregnancy[i]);
        const QStringList care = {"喂养", "睡眠", "生长发育", "预防接种", "日常安全", "常见小病与就医"};
        const auto careRows = fx->rows("SELECT 类别 FROM tb_Tavlo GROUP BY 类别 ORDER BY MIN(编号)");
        QCOMPARE(careRows.size(), care.size());
        for (int i = 0; i < care.size(); ++i)
            QCOMPARE(careRows[i].value(0).toString(), care[i]);
        // Several articles in every category of every handbook.
        for (const char *table : {"tb_Pregnant", "tb_Name", "tb_Tavlo"}) {
            const auto smallest = fx->value(QStringLiteral("SELECT MIN(n) FROM (SELECT count(*) AS n FROM %1 "
                                                           "GROUP BY 类别)")
                                                .arg(table));
            QVERIFY2(smallest.toInt() >= 3, table);
            QCOMPARE(fx->value(QStringLiteral("SELECT count(*) FROM %1 WHERE trim(内容) = '' OR 内容 IS NULL")
                                   .arg(table))
                         .toInt(),
                     0);
        }
        QVERIFY(fx->count("tb_Name") >= 15);

        // The birthday handbook: twelve months and the star signs; each month's index names every
        // day of a leap year, 29 February included; days with more than one article.
        QCOMPARE(fx->count("tb_Months"), 13);
        const QStringList monthNames = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                        "七月", "八月", "九月", "十月", "十一月", "十二月"};
        for (int m = 1; m <= 12; ++m) {
            const QString index
                = fx->value("SELECT 内容 FROM tb_Birthday WHERE 类别 = ? AND 标题 = ?",
                            {monthNames[m - 1], monthNames[m - 1] + QStringLiteral("的每一天")})
                      .toString();
            for (QDate date(2000, m, 1); date.month() == m; date = date.addDays(1)) {
                const QString line = QStringLiteral("%1月%2日　").arg(m).arg(date.day());
                QVERIFY2(index.contains(u'\n' + line), qPrintable(line));
            }
        }
        QCOMPARE(
            fx->value("SELECT count(*) FROM tb_Birthday WHERE 日期 = '2月29日' AND 类别 = '二月'").toInt()
                >= 1,
            true);
        QVERIFY(fx->value("SELECT count(*) FROM (SELECT 日期 FROM tb_Birthday GROUP BY 日期 "
                          "HAVING count(*) >= 3)")
                    .toInt()
                > 0);
        // Nothing in the health texts gives a dose.
        for (const char *table : {"tb_Pregnant", "tb_Tavlo", "tb_Birthday"}) {
            QCOMPARE(fx->value(QStringLiteral(
                                   "SELECT count(*) FROM %1 WHERE 内容 LIKE '%毫克%' OR 内容 LIKE '%mg%' "
                                   "OR 内容 LIKE '%毫升%' OR 内容 LIKE '%微克%'")
                                   .arg(table))
                         .toInt(),
                     0);
        }
    }

    void aDayOfTheBirthdayHandbook_data()
    {
        QTest::addColumn<QString>("monthName");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("titles"); // the day's articles as "下一项" walks through them
        QTest::addColumn<QString>("inFirst");    // a sentence of the first article
        QTest::newRow("a month's overview")
            << "三月"
            << "三月概览"
            << QStringList{"三月的每一天", "三月的时令", "三月的花与石", "庆生点子：春日野餐",
                           "庆生点子：种下一棵生日树", "庆生点子：手印画"}
            << "3月21日　白羊座　可能逢春分、星座交界";
        QTest::newRow("first day of a sign, on its solar term")
            << "一月"
            << "1月20日" << QStringList{"节气：大寒", "摩羯座与水瓶座之间"}
            << "按北京时间，1920年至2080年间，这一刻落在1月19日至21日之间，具体是哪一天随年份而变，以当年的日历为准。";
        QTest::newRow("the sign across the new year")
            << "十二月"
            << "12月22日" << QStringList{"节气：冬至", "射手座与摩羯座之间"}
            << "太阳到达黄经270°的那一刻叫作“冬至”。";
        QTest::newRow("leap day") << "二月"
                                  << "2月29日" << QStringList{"闰日的生日"}
                                  << "但整百的年份要能被400整除才是闰年。";
        QTest::newRow("two observances, a solar term and a sign's edge")
            << "五月"
            << "5月20日"
            << QStringList{"全国母乳喂养宣传日", "中国学生营养日", "节气：小满", "金牛座与双子座之间"}
            << "健康的宝宝纯母乳喂养，不需要另外喂水。";
        QTest::newRow("a star sign") << "十二星座"
                                     << "双鱼座" << QStringList{"双鱼座的流行说法", "给爸爸妈妈的话"}
                                     << "在常见的星座日期表里，双鱼座从2月19日到3月20日；";
    }
    void aDayOfTheBirthdayHandbook()
    {
        QFETCH(QString, monthName);
        QFETCH(QString, date);
        QFETCH(QStringList, titles);
        QFETCH(QString, inFirst);
        startProgram();
        HandbookWindow *handbook = openHandbook("N15", "TTP_Form57");
        QVERIFY(handbook);
        auto *tree = control<QTreeWidget>(handbook, "TreeView1");
        auto *memo = control<QPlainTextEdit>(handbook, "Memo1");
        auto *title = control<QLabel>(handbook, "Label1");
        auto *next = control<QToolButton>(handbook, "Image2");

        QTreeWidgetItem *dayNode = treeNode(tree, monthName, date);
        QVERIFY(dayNode);
        tree->expandItem(dayNode->parent());
        clickNode(tree, dayNode);
        QCOMPARE(title->text(), titles.first());
        QVERIFY2(memo->toPlainText().contains(inFirst), qPrintable(memo->toPlainText().left(300)));
        for (int i = 1; i < titles.size(); ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(title->text(), titles[i]);
            QVERIFY(!memo->toPlainText().isEmpty());
        }
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(title->text(), titles.last());
    }

    void theMonthsHoldTheirOverviewAndTheDaysOfTheirOwn()
    {
        startProgram();
        HandbookWindow *handbook = openHandbook("N15", "TTP_Form57");
        QVERIFY(handbook);
        auto *tree = control<QTreeWidget>(handbook, "TreeView1");
        const QStringList months = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                    "七月", "八月", "九月", "十月", "十一月", "十二月"};
        QCOMPARE(topTexts(tree), months + QStringList{"十二星座"});
        const QRegularExpression dayText("^(\\d+)月(\\d+)日$");
        for (int m = 0; m < 12; ++m) {
            const QStringList nodes = childTexts(tree->topLevelItem(m));
            QCOMPARE(nodes.value(0), months[m] + QStringLiteral("概览"));
            // The month's own days follow, in the order of the calendar.
            int previous = 0;
            for (const QString &node : nodes.mid(1)) {
                const QRegularExpressionMatch match = dayText.match(node);
                QVERIFY2(match.hasMatch() && match.captured(1).toInt() == m + 1, qPrintable(node));
                QVERIFY2(match.captured(2).toInt() > previous, qPrintable(node));
                QVERIFY(QDate(2000, m + 1, match.captured(2).toInt()).isValid());
                previous = match.captured(2).toInt();
            }
            QVERIFY2(nodes.size() > 2, qPrintable(months[m]));
        }
        QCOMPARE(childTexts(tree->topLevelItem(12)),
                 (QStringList{"摩羯座", "水瓶座", "双鱼座", "白羊座", "金牛座", "双子座", "巨蟹座", "狮子座",
                              "处女座", "天秤座", "天蝎座", "射手座"}));
        // Days with something of their own have a page; a day without has none.
        for (const auto &[month, day] : {std::pair{"一月", "1月1日"}, {"二月", "2月29日"}, {"四月", "4月7日"},
                                         {"十二月", "12月25日"}})
            QVERIFY2(childTexts(treeNode(tree, month)).contains(day), day);
        QVERIFY(!childTexts(treeNode(tree, "一月")).contains("1月10日"));
    }

    // Every article shipped in the four handbooks: “” quotation marks, a closing sources line, one
    // way of addressing the reader, and birthday pages written for their day, where no sentence
    // except the one-line star-sign disclaimer is shown on more than a handful of days.
    void theShippedArticlesAreWrittenForTheirReader()
    {
        fx = std::make_unique<ArchiveFixture>();
        const int MostDaysForASentence = 3;
        const QString disclaimer = QStringLiteral("星座性格之说来自流行文化，并没有科学依据，只是生日里的一份趣味。");
        const QRegularExpression sentence(QStringLiteral("[^。！？]*[。！？]+[”）]*|[^。！？]+"));
        const QRegularExpression quoted(QStringLiteral("“[^”]*”"));
        const QRegularExpression day(QStringLiteral("^\\d+月\\d+日$"));

        QHash<QString, QSet<QString>> daysOfSentence;
        int articles = 0;
        for (const char *table : {"tb_Pregnant", "tb_Name", "tb_Tavlo", "tb_Birthday"}) {
            const bool birthday = QLatin1String(table) == QLatin1String("tb_Birthday");
            const auto rows = fx->rows(QStringLiteral("SELECT 类别, %1 AS node, 标题, 内容 FROM %2")
                                           .arg(birthday ? "日期" : "标题", table));
            for (const auto &row : rows) {
                ++articles;
                const QString where = QStringLiteral("%1 %2 / %3")
                                          .arg(table, row.value("类别").toString(), row.value("标题").toString());
                const QString text = row.value("内容").toString();
                QVERIFY2(!text.contains(u'「') && !text.contains(u'」')
                             && !row.value("标题").toString().contains(u'「'),
                         qPrintable(where));
                const QStringList lines = text.split(u'\n');
                QVERIFY2(lines.last().startsWith(QStringLiteral("参考资料：")) && lines.last().size() > 8,
                         qPrintable(where));
                // The reader is addressed as 您; 你 only inside quoted speech to the child.
                QString unquoted = text;
                unquoted.remove(quoted).remove(QStringLiteral("你一句我一句"));
                QVERIFY2(!unquoted.contains(u'你'), qPrintable(where));
                QVERIFY2(!text.contains(QStringLiteral("给宝宝多喝水")), qPrintable(where));

                if (birthday && day.match(row.value("node").toString()).hasMatch()) {
                    for (const QString &line : lines) {
                        auto it = sentence.globalMatch(line);
                        while (it.hasNext()) {
                            const QString s = it.next().captured().trimmed();
                            if (!s.isEmpty() && s != disclaimer)
                                daysOfSentence[s].insert(row.value("node").toString());
                        }
                    }
                }
            }
        }
        QVERIFY(articles > 250);
        QVERIFY(daysOfSentence.size() > 300);
        for (auto it = daysOfSentence.cbegin(); it != daysOfSentence.cend(); ++it) {
            QVERIFY2(it.value().size() <= MostDaysForASentence,
                     qPrintable(QStringLiteral("%1 days: %2").arg(it.value().size()).arg(it.key())));
        }
    }

    // Safety sentences of the shipped texts: each row picks the articles a rule is about (by the
    // table, a title, and words of the text) and names what they must say and what they must not.
    // Each rule was broken once by a shipped sentence: a blanket on a sleeping baby, 腊八粥 offered
    // from one year, swaddling without its limits, juice with no age, cough medicines with no age,
    // the fever threshold of three to six months, no article on teeth, an exposed baby not sent to
    // the doctor, raw peas and seeds handed to small children.
    void theShippedTextsKeepTheSafetyRules_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("title");    // a LIKE pattern of the title
        QTest::addColumn<QString>("words");    // a LIKE pattern of the text
        QTest::addColumn<QStringList>("must"); // said by every article picked
        QTest::addColumn<QString>("mustNot");  // said by none
        QTest::newRow("立秋: a sleeping bag, not a blanket")
            << "tb_Birthday" << "节气：立秋" << "%" << QStringList{"一岁以内", "睡袋", "不放毯子"} << "薄毯";
        QTest::newRow("腊八粥: no whole nuts under three")
            << "tb_Birthday" << "%" << "%腊八粥%" << QStringList{"三岁以下", "坚果", "花生", "枣核"}
            << "一岁以后的孩子可以尝";
        QTest::newRow("swaddling: on the back, and not once the baby rolls")
            << "tb_Tavlo" << "%" << "%襁褓%" << QStringList{"仰卧", "翻身"} << "";
        QTest::newRow("ice lollies: no juice under one")
            << "tb_Birthday" << "庆生点子：自制冰棒" << "%" << QStringList{"一岁以内的宝宝不喝果汁"} << "用新鲜果汁";
        QTest::newRow("colds: no over-the-counter cough and cold medicines under two")
            << "tb_Tavlo" << "感冒和咳嗽" << "%" << QStringList{"两岁以下的孩子不要用非处方的止咳药和感冒药"} << "";
        QTest::newRow("fever: three to six months at 39 ℃")
            << "tb_Tavlo" << "宝宝发烧了" << "%"
            << QStringList{"三个月以下的宝宝体温达到38℃或以上", "三到六个月的宝宝体温达到39℃或以上"} << "";
        QTest::newRow("teeth: an article of the child-care handbook")
            << "tb_Tavlo" << "%牙%" << "%" << QStringList{"第一颗", "米粒大小的儿童含氟牙膏", "含着奶瓶睡觉"} << "";
        QTest::newRow("tuberculosis: an exposed baby sees a doctor")
            << "tb_Birthday" << "世界防治结核病日" << "%" << QStringList{"密切接触", "带去看医生"} << "";
        QTest::newRow("raw peas and beans out of small mouths")
            << "tb_Birthday" << "%" << "%剥%豆%" << QStringList{"嘴"} << "";
        QTest::newRow("seeds out of small mouths")
            << "tb_Birthday" << "%" << "%种子%豆子%" << QStringList{"噎住"} << "";
    }
    void theShippedTextsKeepTheSafetyRules()
    {
        QFETCH(QString, table);
        QFETCH(QString, title);
        QFETCH(QString, words);
        QFETCH(QStringList, must);
        QFETCH(QString, mustNot);
        fx = std::make_unique<ArchiveFixture>();
        const auto articles
            = fx->rows(QStringLiteral("SELECT 标题, 内容 FROM %1 WHERE 标题 LIKE ? AND 内容 LIKE ?").arg(table),
                       {title, words});
        QVERIFY2(!articles.isEmpty(), "no article is about this");
        for (const QSqlRecord &article : articles) {
            const QString text = article.value("内容").toString(), name = article.value("标题").toString();
            for (const QString &said : must)
                QVERIFY2(text.contains(said), qPrintable(name + QStringLiteral(": no ") + said));
            QVERIFY2(mustNot.isEmpty() || !text.contains(mustNot), qPrintable(name + QStringLiteral(": ") + mustNot));
        }
    }

    // Words that were shipped once and were wrong: sources credited to the wrong issuer or year, a
    // pets' poison list cited for children, one safety line pasted under every birthday idea, names
    // that are not the plants' or the day's, a naming example from a lament, and the growth of a
    // year taken for one orbit.
    void noRetractedWordsAreShipped_data()
    {
        QTest::addColumn<QString>("words");
        for (const char *words :
             {"其中的安全提示参考", "美国防止虐待动物协会", "国家卫生健康委《中国居民口腔健康指南》",
              "国家卫生健康委《孕产期保健工作规范》", "国家卫生健康委《新生儿疾病筛查管理办法》",
              "国家卫生健康委《国家基本公共卫生服务规范", "国家卫生健康委《早产儿保健工作规范》",
              "国家卫生健康委《预防接种工作规范》", "公安部关于全国消防日", "世界自闭症关注日", "紫罗兰（香堇菜）",
              "朝颜", "怀瑾", "地球绕太阳转一圈大约要365天", "这一刻每年落在"})
            QTest::newRow(words) << QString::fromUtf8(words);
    }
    void noRetractedWordsAreShipped()
    {
        QFETCH(QString, words);
        fx = std::make_unique<ArchiveFixture>();
        for (const char *table : {"tb_Pregnant", "tb_Name", "tb_Tavlo", "tb_Birthday"}) {
            const QVariant found = fx->value(
                QStringLiteral("SELECT 标题 FROM %1 WHERE instr(内容, ?) > 0 OR instr(标题, ?) > 0").arg(table),
                {words, words});
            QVERIFY2(found.isNull(), qPrintable(QStringLiteral("%1: %2").arg(table, found.toString())));
        }
    }

    // --- The handbook engine on rows of the test's own -----------------------------------------

    void treeOrder_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<Seeds>("seeds");
        QTest::addColumn<QStringList>("tree");

        for (const auto &[item, window, table] :
             {std::tuple{"N10", "TTP_Form54", "tb_Pregnant"}, std::tuple{"N12", "TTP_Form56", "tb_Tavlo"}}) {
            // Small ordering numbers first, whatever the alphabet says; a title in several rows once.
            QTest::addRow("%s", window)
                << item << window << Seeds{article(table, "B 分类", "Z 标题", "甲", 3),
                                           article(table, "A 分类", "后一篇", "乙", 9),
                                           article(table, "B 分类", "A 标题", "丙", 4),
                                           article(table, "A 分类", "前一篇", "丁", 7),
                                           article(table, "B 分类", "Z 标题", "戊", 8),
                                           article(table, "C 'quoted'", "it's", "己", 1)}
                << QStringList{"C 'quoted': it's", "B 分类: Z 标题 | A 标题", "A 分类: 前一篇 | 后一篇"};
        }
        // The naming handbook keeps its stored order and shows every row's title.
        QTest::newRow("TTP_Form55") << "N11"
                                    << "TTP_Form55"
                                    << Seeds{article("tb_Name", "Z 分类", "一", "甲"),
                                             article("tb_Name", "A 分类", "二", "乙"),
                                             article("tb_Name", "Z 分类", "一", "丙")}
                                    << QStringList{"Z 分类: 一 | 一", "A 分类: 二"};
        // Months by their smallest ID, days by theirs; a month of several rows once.
        QTest::newRow("TTP_Form57") << "N15"
                                    << "TTP_Form57"
                                    << Seeds{month("二月", 2),
                                             month("一月", 1),
                                             month("二月", 2),
                                             day("一月", "1月2日", "t", "x", 102),
                                             day("一月", "1月1日", "t", "x", 101),
                                             day("一月", "1月1日", "u", "y", 103),
                                             day("二月", "2月1日", "t", "x", 201)}
                                    << QStringList{"一月: 1月1日 | 1月2日", "二月: 2月1日"};
    }
    void treeOrder()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(Seeds, seeds);
        QFETCH(QStringList, tree);
        startProgram();
        seed(seeds);
        HandbookWindow *handbook = openHandbook(item, window);
        QVERIFY(handbook);
        QCOMPARE(treeText(control<QTreeWidget>(handbook, "TreeView1")), tree);
    }

    void keyboardAndCategoryNodes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<Seeds>("seeds");
        QTest::addColumn<QString>("article"); // of the first title
        QTest::addColumn<QString>("titleLine");
        QTest::newRow("TTP_Form54") << "N10"
                                    << "TTP_Form54"
                                    << Seeds{article("tb_Pregnant", "分类", "第一篇", "第一行\r\n第二行", 1)}
                                    << "第一行\n第二行"
                                    << "";
        QTest::newRow("TTP_Form55") << "N11"
                                    << "TTP_Form55" << Seeds{article("tb_Name", "分类", "第一篇", "起名")}
                                    << "起名"
                                    << "";
        QTest::newRow("TTP_Form56") << "N12"
                                    << "TTP_Form56" << Seeds{article("tb_Tavlo", "分类", "第一篇", "育婴", 1)}
                                    << "育婴"
                                    << "";
        QTest::newRow("TTP_Form57") << "N15"
                                    << "TTP_Form57"
                                    << Seeds{month("一月", 1),
                                             day("一月", "1月1日", "元旦的故事", "生日", 101)}
                                    << "生日"
                                    << "元旦的故事";
    }
    void keyboardAndCategoryNodes()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(Seeds, seeds);
        QFETCH(QString, article);
        QFETCH(QString, titleLine);
        startProgram();
        seed(seeds);
        HandbookWindow *handbook = openHandbook(item, window);
        QVERIFY(handbook);
        auto *tree = control<QTreeWidget>(handbook, "TreeView1");
        auto *memo = control<QPlainTextEdit>(handbook, "Memo1");
        QLabel *title = handbook->findChild<QLabel *>("Label1");

        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down); // the category
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(memo->toPlainText(), QString());
        QTest::keyClick(tree, Qt::Key_Right); // opens it
        QTest::keyClick(tree, Qt::Key_Down);  // its first title
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
        QCOMPARE(memo->toPlainText(), article);
        if (title)
            QCOMPARE(title->text(), titleLine);

        // Back on the category: the article (and the title line) empty again.
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(memo->toPlainText(), QString());
        if (title)
            QCOMPARE(title->text(), QString());

        // A click on the category shows the same.
        clickNode(tree, tree->topLevelItem(0)->child(0));
        QCOMPARE(memo->toPlainText(), article);
        clickNode(tree, tree->topLevelItem(0));
        QCOMPARE(memo->toPlainText(), QString());
    }

    void steppingThroughADay()
    {
        startProgram();
        seed({month("一月", 1), month("二月", 2), day("一月", "1月5日", "第一篇", "正文一", 501),
              day("一月", "1月5日", "第二篇", "正文二", 502), day("一月", "1月5日", "第三篇", "正文三", 503),
              day("一月", "1月6日", "另一天", "正文四", 601)});
        HandbookWindow *handbook = openHandbook("N15", "TTP_Form57");
        QVERIFY(handbook);
        auto *tree = control<QTreeWidget>(handbook, "TreeView1");
        auto *memo = control<QPlainTextEdit>(handbook, "Memo1");
        auto *title = control<QLabel>(handbook, "Label1");
        auto *next = control<QToolButton>(handbook, "Image2");
        auto *previous = control<QToolButton>(handbook, "Image3");
        QCOMPARE(next->toolTip(), QStringLiteral("下一项"));
        QCOMPARE(previous->toolTip(), QStringLiteral("上一项"));

        // Before a day is chosen the stepping does nothing.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(title->text(), QString());
        QCOMPARE(memo->toPlainText(), QString());

        tree->expandAll();
        clickNode(tree, treeNode(tree, "一月", "1月5日"));
        const struct
        {
            QToolButton *button;
            const char *title;
            const char *text;
        } steps[] = {
            {next, "第二篇", "正文二"},     {next, "第三篇", "正文三"},     {next, "第三篇", "正文三"},
            {previous, "第二篇", "正文二"}, {previous, "第一篇", "正文一"}, {previous, "第一篇", "正文一"},
        };
        QCOMPARE(title->text(), QStringLiteral("第一篇"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("正文一"));
        for (const auto &step : steps) {
            QTest::mouseClick(step.button, Qt::LeftButton);
            QCOMPARE(title->text(), QString::fromUtf8(step.title));
            QCOMPARE(memo->toPlainText(), QString::fromUtf8(step.text));
            QCOMPARE(memo->textCursor().position(), 0);
        }

        // After a month node is clicked, the stepping does nothing until a day is chosen.
        clickNode(tree, treeNode(tree, "二月"));
        QCOMPARE(title->text(), QString());
        for (QToolButton *button : {next, previous}) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(title->text(), QString());
            QCOMPARE(memo->toPlainText(), QString());
        }
        // A day with one article stays on it.
        clickNode(tree, treeNode(tree, "一月", "1月6日"));
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(title->text(), QStringLiteral("另一天"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("正文四"));
    }

    void anEmptyTableGivesAnEmptyTreeAndAMissingOneIsReported()
    {
        startProgram();
        seed({});
        HandbookWindow *handbook = openHandbook("N12", "TTP_Form56");
        QVERIFY(handbook);
        QCOMPARE(control<QTreeWidget>(handbook, "TreeView1")->topLevelItemCount(), 0);
        QVERIFY(fx->prompter->take().isEmpty());
        handbook->close();

        fx->exec("DROP TABLE tb_Name");
        handbook = openHandbook("N11", "TTP_Form55");
        QVERIFY(handbook); // the window opens; the failure is shown in an error box
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY2(shown[0].text.contains("tb_Name"), qPrintable(shown[0].text));
    }

    // --- The column introduction ---------------------------------------------------------------

    void theIntroductionOpensFromTheAboutMenu()
    {
        startProgram();
        main->menuItem("N22")->trigger();
        auto *intro = qobject_cast<TForm25 *>(visibleWindow("TForm25"));
        QVERIFY(intro);
        QCOMPARE(intro->windowTitle(), QStringLiteral("栏目设置说明"));
        QCOMPARE(intro->windowModality(), Qt::ApplicationModal);
        QCOMPARE(intro->size(), QSize(493, 254));
        QCOMPARE(control<QLabel>(intro, "Label1")->text(),
                 QStringLiteral("每一个栏目都汇聚着宝宝的成长故事"));
        QCOMPARE(control<QLabel>(intro, "Label2")->text(),
                 QStringLiteral("每一个栏目也都饱含着您对宝宝的爱"));
        QWidget *area = control<QWidget>(intro, "Image1");
        QCOMPARE(area->size(), QSize(289, 177));
        QCOMPARE(area->geometry().topLeft(), QPoint(192, 72));
        QCOMPARE(area->toolTip(), QStringLiteral("单击暂停/恢复滚动"));
        auto *timer = control<QTimer>(intro, "Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 80);
        QVERIFY(!control<QLabel>(intro, "Image2")->pixmap().isNull());
    }

    // The first image row (from the top) holding white text, or -1 when the area is all green.
    static int firstTextRow(QWidget *area)
    {
        const QImage image = area->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 160 && c.blue() > 160)
                    return y;
            }
        }
        return -1;
    }
    static bool allGreen(QWidget *area)
    {
        const QImage image = area->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != QColor(0, 128, 0))
                    return false;
            }
        }
        return true;
    }

    void aTickMovesTheTextUpOnePixel()
    {
        TForm25 intro;
        QWidget *area = control<QWidget>(&intro, "Image1");
        QCOMPARE(intro.scrollOffset(), 197);
        QVERIFY(allGreen(area)); // the text starts below the bottom edge

        while (intro.scrollOffset() > 120)
            intro.Timer1Timer();
        QCOMPARE(intro.scrollOffset(), 120);
        const int row = firstTextRow(area);
        QVERIFY(row >= 120 && row < 140);
        intro.Timer1Timer();
        QCOMPARE(intro.scrollOffset(), 119);
        QCOMPARE(firstTextRow(area), row - 1);
    }

    void aClickPausesAndASecondResumes()
    {
        TForm25 intro;
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        QWidget *area = control<QWidget>(&intro, "Image1");
        auto *timer = control<QTimer>(&intro, "Timer1");
        for (int i = 0; i < 50; ++i)
            intro.Timer1Timer();
        QCOMPARE(intro.scrollOffset(), 147);
        const int row = firstTextRow(area);

        QTest::mouseClick(area, Qt::LeftButton);
        QVERIFY(!timer->isActive());
        QCOMPARE(intro.scrollOffset(), 147);
        QCOMPARE(firstTextRow(area), row);

        QTest::mouseClick(area, Qt::LeftButton);
        QVERIFY(timer->isActive());
        QCOMPARE(intro.scrollOffset(), 147); // from the same place
        intro.Timer1Timer();
        QCOMPARE(firstTextRow(area), row - 1);
    }

    void theTextRestartsBelowAfterItsLastLineLeft()
    {
        TForm25 intro;
        QWidget *area = control<QWidget>(&intro, "Image1");
        int ticks = 0;
        while (intro.scrollOffset() > -1650) {
            intro.Timer1Timer();
            ++ticks;
        }
        QCOMPARE(ticks, 197 + 1650);
        QVERIFY(allGreen(area)); // the last line has left the top
        intro.Timer1Timer();
        QCOMPARE(intro.scrollOffset(), 197); // one full pass: 1848 ticks
        QVERIFY(allGreen(area));

        // Reopening starts a new pass below the bottom edge.
        TForm25 again;
        QCOMPARE(again.scrollOffset(), 197);
    }

    // --- The start-up tips -----------------------------------------------------------------------

    void theTipStepFollowsShowtip_data()
    {
        QTest::addColumn<QString>("tipSection"); // the [tip] section as written
        QTest::addColumn<bool>("shown");
        QTest::newRow("showtip=0") << "[tip]\nshowtip=0\n" << false;
        QTest::newRow("showtip missing") << "[tip]\ncurtip=3\n" << false;
        QTest::newRow("showtip=abc") << "[tip]\nshowtip=abc\n" << false;
        QTest::newRow("showtip=1") << "[tip]\nshowtip=1\n" << true;
        QTest::newRow("showtip=2") << "[tip]\nshowtip=2\ncurtip=5\n" << true;
        // Written by hand: names in another case, blanks around the '='.
        QTest::newRow("[TIP] ShowTip = 1") << "[TIP]\n  ShowTip = 1\n" << true;
        QTest::newRow("showtip=1 ; a comment") << "[tip]\nshowtip=1 ; 开\n" << false;
    }
    void theTipStepFollowsShowtip()
    {
        QFETCH(QString, tipSection);
        QFETCH(bool, shown);
        fx = std::make_unique<ArchiveFixture>();
        main = new TMain_Form; // created, not yet shown, as at start-up
        writeFile(tipFile(), (tipSection + "\n[tiptext]\nt0=第一贴：写日记\nt1=第二贴：看照片\n").toUtf8());
        const QString tip = runTipStep();
        QCOMPARE(!tip.isNull(), shown);
        if (shown) {
            QVERIFY(m_mainHiddenBehindTips); // the tips come before the main window
            QCOMPARE(tip, QStringLiteral("第一贴：写日记"));
            QCOMPARE(valueOnDisk(tipFile(), "curtip"), QStringLiteral("1"));
        }
        QVERIFY(fx->prompter->take().isEmpty());
    }

    void aMissingTipFileIsReportedAndStartUpGoesOn()
    {
        fx = std::make_unique<ArchiveFixture>();
        main = new TMain_Form;
        QVERIFY(runTipStep().isNull());
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Information);
        QCOMPARE(shown[0].text, QStringLiteral("找不到所要的文件:tip.ini"));
        QVERIFY(!QFile::exists(tipFile()));
    }

    void tipsFollowEachOther_data()
    {
        QTest::addColumn<int>("tipCount");       // t0 … t(n-1) in the file
        QTest::addColumn<QStringList>("shown");  // the label after opening, then after each press
        QTest::addColumn<QStringList>("curtip"); // curtip in the file at the same moments
        QTest::addColumn<int>("closesAtPress");  // 0: stays open
        QTest::newRow("t0-t3") << 4 << QStringList{"贴0", "贴1", "贴2", "贴3", "贴0", "贴1"}
                               << QStringList{"1", "2", "3", "4", "1", "2"} << 0;
        QTest::newRow("t0-t6") << 7 << QStringList{"贴0", "贴1", "贴2", "贴3", "贴4", "贴5", "贴6", "贴0"}
                               << QStringList{"1", "2", "3", "4", "5", "6", "7", "1"} << 0;
        QTest::newRow("t0-t7") << 8 << QStringList{"贴0", "贴1", "贴2", "贴3", "贴4", "贴5", "贴6", "贴6"}
                               << QStringList{"1", "2", "3", "4", "5", "6", "7", "7"} << 7;
    }
    void tipsFollowEachOther()
    {
        QFETCH(int, tipCount);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, curtip);
        QFETCH(int, closesAtPress);
        fx = std::make_unique<ArchiveFixture>();
        QString text = QStringLiteral("[tip]\nshowtip=1\ncurtip=5\n\n[tiptext]\n");
        for (int i = 0; i < tipCount; ++i)
            text += QStringLiteral("t%1=贴%1\n").arg(i);
        writeFile(tipFile(), text.toUtf8());

        for (int run = 0; run < 2; ++run) { // a second start begins at t0 again
            Ttipform tips(tipFile());
            tips.show();
            QCOMPARE(tips.windowTitle(), QStringLiteral("您还记得吗？"));
            auto *label = control<QLabel>(&tips, "lblmain");
            auto *next = control<QPushButton>(&tips, "btnnext");
            QCOMPARE(next->text(), QStringLiteral("下一贴"));
            QCOMPARE(label->text(), shown[0]);
            QCOMPARE(valueOnDisk(tipFile(), "curtip"), curtip[0]);
            for (int press = 1; press < shown.size(); ++press) {
                QTest::mouseClick(next, Qt::LeftButton);
                QCOMPARE(label->text(), shown[press]);
                QCOMPARE(valueOnDisk(tipFile(), "curtip"), curtip[press]);
                QCOMPARE(tips.isVisible(), press != closesAtPress);
            }
        }
        QCOMPARE(valueOnDisk(tipFile(), "showtip"), QStringLiteral("1")); // never written by the steps
    }

    // tip.ini as its users write it with a text editor: a tip is its whole line after the '=', and
    // the tip step rewrites only curtip's line, keeping the comments, blank lines, order and line ends.
    void tipsAreReadAsWrittenAndOnlyCurtipIsRewritten_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::newRow("semicolon") << "先写日记; 再看照片;";
        QTest::newRow("backslashes") << R"(照片在 D:\宝宝\相册 里，\n 不是换行)";
        QTest::newRow("quotes") << R"("满月"那天，拍了'全家福')";
        QTest::newRow("commas") << "一、二,三, 四 ,五";
        QTest::newRow("hash and equals") << "#1 身高=体重 的说法不对";
    }
    void tipsAreReadAsWrittenAndOnlyCurtipIsRewritten()
    {
        QFETCH(QString, tip);
        fx = std::make_unique<ArchiveFixture>();
        const auto file = [&tip](const QString &curtip) {
            return QStringLiteral("; 提示文件：可以用记事本修改\r\n"
                                  "[tip]\r\n"
                                  "showtip=1\r\n"
                                  "# 下一条提示的编号\r\n"
                                  "curtip=%1\r\n"
                                  "\r\n"
                                  "[tiptext]\r\n"
                                  "t0=%2\r\n"
                                  "; 第二条\r\n"
                                  "t1 = 第二条\r\n")
                .arg(curtip, tip)
                .toUtf8();
        };
        writeFile(tipFile(), file("5"));
        Ttipform tips(tipFile());
        tips.show();
        auto *label = control<QLabel>(&tips, "lblmain");
        QCOMPARE(label->text(), tip);
        QCOMPARE(fileText(tipFile()).toUtf8(), file("1"));
        QTest::mouseClick(control<QPushButton>(&tips, "btnnext"), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("第二条"));
        QCOMPARE(fileText(tipFile()).toUtf8(), file("2"));
        QTest::mouseClick(control<QPushButton>(&tips, "btnnext"), Qt::LeftButton);
        QCOMPARE(label->text(), tip);
        QCOMPARE(fileText(tipFile()).toUtf8(), file("1"));

        // The check box changes showtip's line alone.
        QTest::mouseClick(control<QCheckBox>(&tips, "chkshowtip"), Qt::LeftButton);
        QCOMPARE(fileText(tipFile()).toUtf8(), file("1").replace("showtip=1", "showtip=0"));
        QVERIFY(fx->prompter->take().isEmpty());
    }

    // A key the file lacks is added to its own section; nothing else moves.
    void aMissingCurtipIsAddedToItsSection()
    {
        fx = std::make_unique<ArchiveFixture>();
        const QByteArray before = "[tip]\nshowtip=1\n\n[tiptext]\nt0=第一贴\nt1=第二贴"; // no line end at the end
        writeFile(tipFile(), before);
        Ttipform tips(tipFile());
        QCOMPARE(control<QLabel>(&tips, "lblmain")->text(), QStringLiteral("第一贴"));
        QCOMPARE(fileText(tipFile()).toUtf8(),
                 QByteArray("[tip]\nshowtip=1\ncurtip=1\n\n[tiptext]\nt0=第一贴\nt1=第二贴"));
    }

    // A tip file that cannot be written: the tips still follow each other, and the user is told once,
    // with the file's name, that the setting was not saved.
    void aTipFileThatCannotBeWrittenIsToldOnce()
    {
        fx = std::make_unique<ArchiveFixture>();
        // A name so long that no file can be written beside it under a longer name: the file is
        // replaced through such a file, which even a superuser cannot create.
        const QString path = fx->folder() + u'/' + QString(248, u'a') + QStringLiteral(".ini");
        const QByteArray before = "[tip]\nshowtip=1\ncurtip=3\n[tiptext]\nt0=第一贴\nt1=第二贴\n";
        writeFile(path, before);
        Ttipform tips(path);
        tips.show();
        auto *label = control<QLabel>(&tips, "lblmain");
        QCOMPARE(label->text(), QStringLiteral("第一贴"));
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(shown[0].text));
        QTest::mouseClick(control<QPushButton>(&tips, "btnnext"), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("第二贴"));
        QTest::mouseClick(control<QPushButton>(&tips, "btnnext"), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("第一贴"));
        QVERIFY(fx->prompter->take().isEmpty());
        QCOMPARE(fileText(path).toUtf8(), before);
    }

    void missingTipTextsFallBackToTheFirst()
    {
        fx = std::make_unique<ArchiveFixture>();
        writeFile(tipFile(), "[tip]\nshowtip=1\n\n[tiptext]\nt0=第一贴\nt1=\nt2=第三贴\n");
        Ttipform tips(tipFile());
        auto *label = control<QLabel>(&tips, "lblmain");
        QCOMPARE(label->text(), QStringLiteral("第一贴"));
        QTest::mouseClick(control<QPushButton>(&tips, "btnnext"), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("第一贴")); // t1 is empty: t0 again
        QCOMPARE(valueOnDisk(tipFile(), "curtip"), QStringLiteral("1"));

        // Without any tip texts the label stays empty.
        writeFile(tipFile(), "[tip]\nshowtip=1\n");
        Ttipform empty(tipFile());
        QCOMPARE(control<QLabel>(&empty, "lblmain")->text(), QString());
    }

    void theCheckBoxSetsWhetherTipsShowAtStart()
    {
        fx = std::make_unique<ArchiveFixture>();
        writeFile(tipFile(), "[tip]\nshowtip=1\n\n[tiptext]\nt0=成长小贴士，第一条\nt1=第二条\n");
        Ttipform tips(tipFile());
        auto *box = control<QCheckBox>(&tips, "chkshowtip");
        QCOMPARE(box->text(), QStringLiteral("启动时显示提示"));
        QVERIFY(box->isChecked());

        tips.show();
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(valueOnDisk(tipFile(), "showtip"), QStringLiteral("0"));
        QVERIFY(!showsTipsAtStart(tipFile()));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(valueOnDisk(tipFile(), "showtip"), QStringLiteral("1"));
        QVERIFY(showsTipsAtStart(tipFile()));

        // The tips stay readable text in the file after it was written.
        QVERIFY2(fileText(tipFile()).contains(QStringLiteral("t0=成长小贴士，第一条")),
                 qPrintable(fileText(tipFile())));
        QVERIFY(fileText(tipFile()).contains(QStringLiteral("t1=第二条")));
    }

    // --- Existing archives ------------------------------------------------------------------------

    void theRefreshBringsAnOlderArchiveUpToTheShippedContent()
    {
        fx = std::make_unique<ArchiveFixture>();
        const QString path = fx->databasePath();
        // An archive made before the handbooks shipped: empty handbook tables, and one changed
        // family branch; the user's own rows.
        for (const QString &table : HandbookTables)
            fx->exec(QStringLiteral("DELETE FROM %1").arg(table));
        fx->exec("UPDATE tb_Family SET 类别 = '旧的分支' WHERE 类别 = '祖母家族'");
        DM->append("tb_Diary",
                   {{"类别", "生活日记"}, {"日期", "2009年08月16日"}, {"日记正文", "今天会翻身了"}});
        DM->append("tb_Head", {{"寄语", "健康快乐"}});
        // The program runs meanwhile: its write-ahead log is its own, and the refresh writes beside it.
        ProgramInstance running(fx->folder());
        QCOMPARE(running.claim(), ProgramInstance::Claim::Taken);

        int exitCode = 0;
        const QString output = runTool({"--refresh-reference", path}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY2(output.contains(QStringLiteral("已更新参考资料")), qPrintable(output));

        // The user's rows are untouched.
        const auto diary = fx->rows("SELECT 日期, 日记正文 FROM tb_Diary");
        QCOMPARE(diary.size(), 1);
        QCOMPARE(diary[0].value("日记正文").toString(), QStringLiteral("今天会翻身了"));
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("健康快乐"));

        // The reference tables equal those of a new archive.
        QTemporaryDir fresh;
        ArchiveBuilder::build(fresh.path() + "/tavlo.mdb");
        const QStringList shipped = referenceRows(fresh.path() + "/tavlo.mdb");
        QVERIFY(shipped.size() > 700);
        QCOMPARE(referenceRows(path), shipped);

        // An automatic backup in the backup folder holds it as it was, for the rotation to keep or
        // delete like any other.
        const QStringList backups = backupsBeside(path);
        QCOMPARE(backups.size(), 1);
        QVERIFY2(QRegularExpression("^tavlo-\\d{8}-\\d{6}\\.mdb$").match(backups[0]).hasMatch(),
                 qPrintable(backups[0]));
        const QString backup = QFileInfo(path).absolutePath() + "/backup/" + backups[0];
        QVERIFY(output.contains(QDir::toNativeSeparators(backup)));
        const QStringList old = referenceRows(backup);
        QVERIFY(old.contains("tb_Family|旧的分支"));
        QVERIFY(!old.join('\n').contains("tb_Pregnant|"));

        // The program reads the refreshed archive.
        main = showMainWindow();
        HandbookWindow *handbook = openHandbook("N10", "TTP_Form54");
        QVERIFY(handbook);
        QCOMPARE(control<QTreeWidget>(handbook, "TreeView1")->topLevelItem(0)->text(0),
                 QStringLiteral("孕前准备"));
    }

    void anUpToDateArchiveIsLeftAlone()
    {
        fx = std::make_unique<ArchiveFixture>();
        const QString path = fx->databasePath();
        DM->append("tb_Diary", {{"类别", "生活日记"}, {"日期", "2009年08月16日"}});
        // Everything written so far moved from the write-ahead log into the file itself.
        fx->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        const QByteArray before = fileHash(path);

        int exitCode = 0;
        const QString output = runTool({"--refresh-reference", path}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY2(output.contains(QStringLiteral("参考资料已是最新")), qPrintable(output));
        QCOMPARE(fileHash(path), before);
        QVERIFY(backupsBeside(path).isEmpty());
    }

    void aRefreshThatCannotRunChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no file") << "missing";
        QTest::newRow("not an archive") << "text";
        QTest::newRow("an empty file") << "empty";
        QTest::newRow("an option for a path") << "option";
    }
    void aRefreshThatCannotRunChangesNothing()
    {
        QFETCH(QString, kind);
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        QDir().mkpath(fx->folder() + "/Data");
        const QString path = fx->databasePath();
        if (kind == QLatin1String("text"))
            writeFile(path, "这不是档案文件\n");
        else if (kind == QLatin1String("empty"))
            writeFile(path, QByteArray());
        const QByteArray before = fileHash(path);

        int exitCode = 0;
        const QString output
            = runTool({"--refresh-reference", kind == QLatin1String("option") ? "-x" : path}, &exitCode);
        QVERIFY2(exitCode != 0, qPrintable(output));
        QCOMPARE(fileHash(path), before);
        QCOMPARE(QFile::exists(path), kind == QLatin1String("text") || kind == QLatin1String("empty"));
        QVERIFY(backupsBeside(path).isEmpty());
    }
};

CRADIX_TEST_MAIN(TestReference)
#include "test_reference.moc"
