// Measures the program's hot paths on an eighteen-year archive. Each measurement runs beside a
// reference measured in the same run, and the ratio is what to compare between machines.
#include "ArchiveBuilder.h"
#include "ArchiveGenerator.h"
#include "BenchReport.h"

#include "analysis/FinanceBook.h"
#include "analysis/TAnalyze_Form.h"
#include "analysis/TOFA_Form.h"
#include "app/Application.h"
#include "core/AppFolder.h"
#include "core/GrowthCurves.h"
#include "core/JpegDecoder.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"
#include "media/TTimeline_Form.h"
#include "reading/GrowthChartPage.h"
#include "reading/TForm17.h"
#include "reading/TRead_Form.h"
#include "reading/TreeReaders.h"
#include "ui/Prompter.h"
#include "ui/TTP_Form01.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <turbojpeg.h>

#include <algorithm>
#include <functional>

using namespace cradix;
using bench::best;
using bench::report;

namespace {

QByteArray photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255));
    tjhandle handle = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, image.constBits(), width, int(image.bytesPerLine()), height, TJPF_RGB, &out, &size,
                TJSAMP_420, 90, 0);
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

class SilentPrompter final : public Prompter
{
public:
    void information(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &text) override { QTextStream(stderr) << "error: " << text << '\n'; }
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
    bool question(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cradix::Application app(argc, argv);
    installPrompter(std::make_unique<SilentPrompter>());

    QTemporaryDir dir;
    setAppFolder(dir.path());
    QElapsedTimer timer;
    timer.start();
    ArchiveBuilder::build(dir.path() + "/Data/tavlo.mdb");
    const double built = timer.nsecsElapsed() / 1e6;
    timer.restart();
    generateArchive(dir.path() + "/Data/tavlo.mdb");
    QTextStream(stdout) << QStringLiteral("archive built in %1 ms, eighteen years generated in %2 ms\n\n")
                               .arg(built, 0, 'f', 1)
                               .arg(timer.nsecsElapsed() / 1e6, 0, 'f', 1);

    DM = new TDM(&app);
    DM->DataModuleCreate();

    // Saving a diary: the duplicate look-up on 6570 days plus the append, against the append alone.
    int day = 0;
    const auto diaryRow = [&day] {
        return Fields{{"类别", "生活日记"},
                      {"日期", QStringLiteral("2099年01月%1日").arg(++day)},
                      {"日记正文", "测试"}};
    };
    const double append = best(50, [&] { DM->append("tb_Diary", diaryRow()); });
    const double lookupAndAppend = best(50, [&] {
        TDM::Transaction t(*DM);
        DM->select("SELECT 日期 FROM tb_Diary WHERE 日期 = ? LIMIT 1", {QStringLiteral("2099年02月01日")});
        DM->append("tb_Diary", diaryRow());
        t.commit();
    });
    report("diary save: key look-up + append", lookupAndAppend, "append alone", append);

    // Reading whole tables for grids, against stepping through the same rows with a bare query.
    for (const char *table : {"tb_Diary", "tb_Accounts", "tb_Photo"}) {
        const QString name = QString::fromLatin1(table);
        const double model = best(5, [&] {
            QSqlQueryModel m;
            DM->readTable(m, name);
        });
        const double bare = best(5, [&] {
            const auto rows = DM->select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(name));
            Q_UNUSED(rows);
        });
        report(QStringLiteral("grid model of %1 (%2 rows)")
                   .arg(name)
                   .arg(DM->selectValue(QStringLiteral("SELECT count(*) FROM %1").arg(name)).toInt()),
               model, "rows read by a bare query", bare);
    }

    // The analysis windows: showing each tab (reading the book or the records again, computing and
    // drawing) against the bare statements the tab runs.
    {
        const QString grouped = QStringLiteral(
            "SELECT 收支项目, sum(金额) AS 累计 FROM tb_Accounts WHERE 收支项目 IN (%1) GROUP BY 收支项目");
        const auto placeholders = [](qsizetype n) {
            QStringList marks;
            for (qsizetype i = 0; i < n; ++i)
                marks << QStringLiteral("?");
            return marks.join(QStringLiteral(", "));
        };
        QVariantList incomeItems, expenseItems;
        for (const QString &item : finance::itemVocabulary(finance::Side::Income))
            incomeItems << item;
        for (const QString &item : finance::itemVocabulary(finance::Side::Expense))
            expenseItems << item;
        const QList<std::function<void()>> financeQueries = {
            [] { DM->select("SELECT 类别, SUM(金额) AS 收支比较 FROM tb_Accounts GROUP BY 类别"); },
            [] { DM->select("SELECT 收入项目, SUM(收入金额) AS 分析 FROM tb_Accounts GROUP BY 收入项目"); },
            [] { DM->select("SELECT 支出项目, SUM(支出金额) AS 分析 FROM tb_Accounts GROUP BY 支出项目"); },
            [&] {
                DM->selectValue("SELECT sum(收入金额) AS 累计收入 FROM tb_Accounts");
                DM->select(grouped.arg(placeholders(incomeItems.size())), incomeItems);
            },
            [&] {
                DM->selectValue("SELECT sum(支出金额) AS 累计支出 FROM tb_Accounts");
                DM->select(grouped.arg(placeholders(expenseItems.size())), expenseItems);
            },
        };
        const QList<std::function<void()>> learningQueries = {
            [] {
                DM->select(
                    "SELECT 学习内容, 学习地点, 当时年龄, 宝宝兴趣度, 掌握程度, 开始时间, 结束时间 FROM "
                    "tb_Interest ORDER BY RowKey");
            },
            [] {
                DM->select("SELECT 小升初, 中考, 高考 FROM DaKaochengji ORDER BY RowKey LIMIT 1");
                DM->select(
                    "SELECT 学习阶段 FROM tb_Education GROUP BY 学习阶段 ORDER BY MIN(日期), MIN(RowKey)");
                DM->selectValue("SELECT count(*) FROM tb_Education");
                DM->select(
                    "SELECT 学习阶段, 考试类型, 日期, 数学, 语文, 外语, 生物, 历史, 地理, 物理, 化学 FROM "
                    "tb_Education ORDER BY RowKey");
            },
        };

        // Showing the window again runs the show step of the tab in view; the repaint draws it.
        const auto measureTabs
            = [](TTP_Form01 &form, QTabWidget *pages, const QList<std::function<void()>> &queries) {
                  form.show();
                  QCoreApplication::processEvents();
                  for (int tab = 0; tab < pages->count(); ++tab) {
                      pages->setCurrentIndex(tab);
                      QCoreApplication::processEvents();
                      const double shown = best(5, [&] {
                          form.hide();
                          form.show();
                          QCoreApplication::processEvents();
                          form.repaint();
                      });
                      const double bare = best(5, queries[tab]);
                      report(QStringLiteral("%1 \"%2\" shown").arg(form.windowTitle(), pages->tabText(tab)),
                             shown, "its bare statements", bare);
                  }
              };
        TOFA_Form finance;
        measureTabs(finance, finance.findChild<QTabWidget *>("PageControl1"), financeQueries);
        TAnalyze_Form learning;
        measureTabs(learning, learning.findChild<QTabWidget *>("PageControl1"), learningQueries);

        // The expense figures as one grouped statement, against one statement per item.
        const double one = best(5, financeQueries[4]);
        const double each = best(5, [&] {
            DM->selectValue("SELECT sum(支出金额) AS 累计支出 FROM tb_Accounts");
            for (const QVariant &item : std::as_const(expenseItems))
                DM->selectValue("SELECT sum(金额) AS 累计支出 FROM tb_Accounts WHERE 收支项目 = ?", {item});
        });
        report("expense figures: one grouped statement", one, "33 statements one by one", each);
    }

    // The avatar: decoding a 12-megapixel photo for the side panel, scaled in the decoder, against
    // decoding it whole.
    const QByteArray big = photo(4000, 3000);
    const double scaled = best(5, [&] {
        JpegDecoder::fitWithin(JpegDecoder::decode(big, {210, 212}), {210, 212});
    });
    const double whole = best(3, [&] { JpegDecoder::fitWithin(JpegDecoder::decode(big), {210, 212}); });
    report("avatar 4000x3000: scaled decode + fit", scaled, "whole decode + fit", whole);

    // Opening the main window (ten tabs of entry forms), against the bare base window.
    DM->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, ?)", {big, QStringLiteral("宝贝，生日快乐")});
    const double mainWindow = best(5, [] {
        TMain_Form form;
        form.show();
        QCoreApplication::processEvents();
    });
    const double baseWindow = best(5, [] {
        TTP_Form01 form;
        form.show();
        QCoreApplication::processEvents();
    });
    report("edit-archive window: create and show", mainWindow, "base window: create and show", baseWindow);

    // The diary reader on 6570 days: building, sorting and expanding its tree, against the bare
    // statements it issues.
    const double diaryReader = best(5, [] {
        TTP_Form10 reader;
        reader.show();
        QCoreApplication::processEvents();
    });
    const double diaryQueries = best(5, [] {
        for (const QSqlRecord &group : DM->select("select distinct 类别 from tb_Diary")) {
            const auto rows = DM->select("select RowKey, 日期 from tb_Diary where 类别 = ? order by RowKey",
                                         {group.value(0)});
            Q_UNUSED(rows);
        }
    });
    report("diary reader: create and show", diaryReader, "its bare queries", diaryQueries);

    // The health archive with 216 exams, the WHO assessment of each and the growth reference, and
    // its growth chart tab drawing WHO's bands.
    DM->exec("INSERT INTO tb_Birthdate (宝宝性别, 出生日期) VALUES (?, ?)",
             {QStringLiteral("男"), QStringLiteral("2008年01月01日")});

    // WHO's tables of a measure are read from the resources once, at its first assessment.
    {
        QElapsedTimer first;
        first.start();
        who::assessAtDay(who::Sex::Boy, who::Indicator::Weight, 100, 6.0);
        const double parsed = first.nsecsElapsed() / 1e6;
        const double bytes = best(5, [] {
            for (const char *file : {"lenanthro.txt", "weianthro.txt", "hcanthro.txt", "bmianthro.txt",
                                     "hfawho2007.txt", "wfawho2007.txt", "bfawho2007.txt"}) {
                QFile table(QStringLiteral(":/who_lms/") + QLatin1String(file));
                table.open(QIODevice::ReadOnly);
                const QByteArray all = table.readAll();
                Q_UNUSED(all);
            }
        });
        report("WHO weight tables: parsed at the first assessment", parsed, "all seven tables read as bytes",
               bytes);
    }

    const double healthWindow = best(5, [] {
        TForm17 health;
        health.show();
        QCoreApplication::processEvents();
    });
    const double healthQueries = best(5, [] {
        for (const QSqlRecord &group : DM->select("select distinct 类别 from tb_Physical")) {
            const auto rows = DM->select(
                "select RowKey, 日期 from tb_Physical where 类别 = ? order by RowKey", {group.value(0)});
            Q_UNUSED(rows);
        }
        const auto birth = DM->select("select * from tb_birthdate ");
        const auto reference = DM->select("select * from tb_standard where 类别 = ?", {QStringLiteral("男")});
        Q_UNUSED(birth);
        Q_UNUSED(reference);
    });
    report("health archive: create and show", healthWindow, "its bare queries", healthQueries);

    TForm17 health;
    health.show();
    QCoreApplication::processEvents();

    // Every exam shown in turn: its row read, its figures shown and judged (height, weight, head
    // circumference, BMI), against reading the same rows by key.
    {
        auto *tree = health.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        QTreeWidgetItem *exams = tree->topLevelItem(0);
        const double shown = best(3, [&] {
            for (int i = 0; i < exams->childCount(); ++i)
                tree->setCurrentItem(exams->child(i));
        });
        const QList<QSqlRecord> keys = DM->select("select RowKey from tb_Physical order by RowKey");
        const double bare = best(3, [&] {
            for (const QSqlRecord &key : keys) {
                const auto row = DM->select("select * from tb_Physical where RowKey = ?", {key.value(0)});
                Q_UNUSED(row);
            }
        });
        report(QStringLiteral("health archive: %1 exams shown and judged").arg(exams->childCount()), shown,
               "their rows read by key", bare);
    }

    const double growthTab = best(5, [&health] {
        health.pageControl()->setCurrentIndex(0);
        health.pageControl()->setCurrentIndex(3);
        QCoreApplication::processEvents();
    });
    const auto growthQueries = [] {
        const auto birth = DM->select("select * from tb_birthdate ");
        const auto exams = DM->select("select 日期, 身高, 体重, 头围 from tb_Physical order by RowKey");
        Q_UNUSED(birth);
        Q_UNUSED(exams);
    };
    report("growth chart tab: read, compute and draw", growthTab, "its bare queries", best(5, growthQueries));

    // The chart's points alone: 216 exams judged four ways and the bands of eighteen years.
    {
        QList<growth::Exam> exams;
        for (const QSqlRecord &row : DM->select("select 日期, 身高, 体重, 头围 from tb_Physical order by RowKey"))
            exams << growth::Exam{.date = row.value(0).toString(),
                                  .height = row.value(1).toString(),
                                  .weight = row.value(2).toString(),
                                  .head = row.value(3).toString()};
        const double computed = best(5, [&] {
            const growth::Curves curves = growth::compute(who::Sex::Boy, QDate(2008, 1, 1), exams);
            Q_UNUSED(curves);
        });
        report("growth chart: points and bands computed", computed, "its bare queries", best(5, growthQueries));
    }

    // Each of the other measures drawn, against computing nothing.
    {
        auto *page = health.findChild<GrowthChartPage *>();
        const double redrawn = best(5, [&] {
            for (const char *choice : {"WeightCurve", "HeadCurve", "RadioBmi", "HeightCurve"}) {
                page->findChild<QRadioButton *>(QLatin1String(choice))->setChecked(true);
                QCoreApplication::processEvents();
            }
        });
        report("growth chart: four measures drawn in turn", redrawn, "its bare queries, four times", best(5, [&] {
                   for (int i = 0; i < 4; ++i)
                       growthQueries();
               }));
    }

    // A correction while a view is shown: the view reads what it shows of the corrected table again
    // before the write returns, against what showing it again costs anyway (every view reads when
    // it is shown); a view of another table reads nothing.
    {
        health.hide();
        const qint64 diary
            = DM->selectValue("SELECT RowKey FROM tb_Diary ORDER BY RowKey LIMIT 1").toLongLong();
        const qint64 account
            = DM->selectValue("SELECT RowKey FROM tb_Accounts ORDER BY RowKey LIMIT 1").toLongLong();
        int turn = 0;
        const auto correctDiary = [&] {
            DM->update("tb_Diary", diary,
                       {{"天气", ++turn % 2 ? QStringLiteral("晴") : QStringLiteral("雨")}});
        };
        const auto correctAccount = [&] {
            DM->update("tb_Accounts", account, {{"摘要说明", QStringLiteral("第%1次").arg(++turn)}});
        };
        const double accountAlone = best(5, correctAccount);
        const auto measure = [&](QWidget &view, const QString &name) {
            view.show();
            QCoreApplication::processEvents();
            const double corrected = best(5, correctDiary);
            const double again = best(5, [&] {
                view.hide();
                view.show();
                QCoreApplication::processEvents();
            });
            report(QStringLiteral("a diary corrected, %1 shown").arg(name), corrected,
                   QStringLiteral("%1 shown again").arg(name), again);
            if (name == QLatin1String("the diary reader"))
                report("an account corrected, the diary reader shown", best(5, correctAccount),
                       "with no view shown", accountAlone);
            view.hide();
        };
        TRead_Form read;
        measure(read, QStringLiteral("the read window"));
        TTP_Form10 reader;
        measure(reader, QStringLiteral("the diary reader"));
        TTimeline_Form line;
        measure(line, QStringLiteral("the time line"));
    }

    delete DM;
    DM = nullptr;
    return 0;
}
