// The archive's search and time line on an eighteen-year archive, each beside a bare query over the
// same rows in the same run: searching for one, two and three characters (and Latin letters in
// another case), opening the time line, and scrolling it from end to end.
#include "ArchiveBuilder.h"
#include "ArchiveGenerator.h"
#include "BenchReport.h"

#include "app/Application.h"
#include "core/AppFolder.h"
#include "core/ArchiveKinds.h"
#include "core/ArchiveSearch.h"
#include "core/TDM.h"
#include "core/TimelineIndex.h"
#include "media/TTimeline_Form.h"
#include "media/TimelineModel.h"
#include "reading/TSearch_Form.h"
#include "ui/Prompter.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>

#include <algorithm>
#include <functional>

using namespace cradix;
using bench::best;
using bench::report;

namespace {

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

// Steps through every row of the searched columns of every kind with a bare query: the rows a
// search has to look at, without matching, excerpts or titles.
void readSearchedRows()
{
    for (const kinds::ArchiveKind &kind : kinds::all()) {
        const QStringList columns = kinds::searchedColumns(kind);
        DM->selectEach(QStringLiteral("SELECT RowKey, %1 FROM %2").arg(columns.join(u','), kind.table), {},
                       [&](const QSqlQuery &row) { row.value(int(columns.size())).toString(); });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cradix::Application app(argc, argv);
    installPrompter(std::make_unique<SilentPrompter>());

    QTemporaryDir dir;
    setAppFolder(dir.path());
    ArchiveBuilder::build(dir.path() + "/Data/tavlo.mdb");
    generateArchive(dir.path() + "/Data/tavlo.mdb");
    DM = new TDM(&app);
    DM->DataModuleCreate();
    DM->exec("INSERT INTO tb_Birthdate (宝宝姓名, 出生日期) VALUES ('小宝', '2008年01月01日')");

    int records = 0;
    for (const kinds::ArchiveKind &kind : kinds::all())
        records += DM->selectValue(QStringLiteral("SELECT count(*) FROM %1").arg(kind.table)).toInt();
    bench::out() << QStringLiteral("archive of %1 records\n\n").arg(records);

    const double bareScan = best(5, readSearchedRows);
    for (const QString &term : {QStringLiteral("鸽"), QStringLiteral("发烧"), QStringLiteral("小鸽子"),
                                QStringLiteral("img")}) {
        qsizetype hits = 0;
        const double found = best(5, [&] { hits = search::find(term).size(); });
        report(QStringLiteral("search \"%1\" (%2 characters, %3 results)").arg(term).arg(term.size()).arg(hits),
               found, "every searched row read by a bare query", bareScan);
    }

    // The search window: the results of a term that finds every diary day, listed and drawn.
    {
        TSearch_Form window;
        window.show();
        QCoreApplication::processEvents();
        window.searchEdit()->setText(QStringLiteral("鸽"));
        const double listed = best(5, [&] {
            window.searchNow();
            window.resultsView()->repaint();
        });
        report(QStringLiteral("search window: \"鸽\" listed and drawn"), listed,
               "every searched row read by a bare query", bareScan);
        // Typing: each keystroke only restarts the pause.
        window.searchEdit()->clear();
        const double keystroke = best(20, [&] { window.searchEdit()->insert(QStringLiteral("鸽")); });
        report(QStringLiteral("search window: one keystroke"), keystroke, "every searched row read by a bare query",
               bareScan);
    }

    // The time line: its index against the bare query of the same keys and dates.
    const double bareIndex = best(5, [] {
        for (const kinds::ArchiveKind &kind : kinds::all()) {
            if (kind.dateColumn.isEmpty())
                continue;
            DM->selectEach(QStringLiteral("SELECT RowKey, %1 FROM %2").arg(kind.dateColumn, kind.table), {},
                           [](const QSqlQuery &row) { row.value(1).toString(); });
        }
    });
    qsizetype entries = 0;
    const double index = best(5, [&] { entries = timeline::readIndex().size(); });
    report(QStringLiteral("time line index (%1 dated records)").arg(entries), index,
           "keys and dates read by a bare query", bareIndex);

    const double opened = best(3, [] {
        TTimeline_Form window;
        window.show();
        QCoreApplication::processEvents();
        window.timelineView()->repaint();
    });
    report(QStringLiteral("time line opened and first screen drawn"), opened, "keys and dates read by a bare query",
           bareIndex);

    // Scrolling from end to end a screen at a time, each screen drawn with its titles read.
    {
        TTimeline_Form window;
        window.show();
        QCoreApplication::processEvents();
        QListView *view = window.timelineView();
        QScrollBar *bar = view->verticalScrollBar();
        int screens = 0;
        QElapsedTimer timer;
        timer.start();
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            view->viewport()->repaint();
            ++screens;
        }
        const double scrolled = timer.nsecsElapsed() / 1e6;
        const double bareTitles = best(3, [] {
            for (const kinds::ArchiveKind &kind : kinds::all()) {
                if (kind.dateColumn.isEmpty())
                    continue;
                QStringList columns = kind.titleColumns;
                if (!kind.textTitle.isEmpty())
                    columns << QStringLiteral("substr(%1, 1, 80)").arg(kind.textTitle);
                DM->selectEach(QStringLiteral("SELECT RowKey, %1 FROM %2").arg(columns.join(u','), kind.table), {},
                               [](const QSqlQuery &row) { row.value(1).toString(); });
            }
        });
        report(QStringLiteral("time line scrolled end to end (%1 screens, %2 ms a screen)")
                   .arg(screens)
                   .arg(scrolled / std::max(1, screens), 0, 'f', 2),
               scrolled, "every title read by a bare query", bareTitles);
    }
    return 0;
}
