// Measures the photo browser on the eighteen-year archive with an album of 500 twelve-megapixel
// photos, made for the run in a temporary folder and removed afterwards: how long until the icons
// of the first screen are shown and until every icon is in, beside decoding the same files at full
// size in one thread; and how long the interface thread goes without a turn of its event loop
// meanwhile, beside the length of a frame.
#include "ArchiveBuilder.h"
#include "ArchiveGenerator.h"
#include "BenchPhotos.h"
#include "BenchReport.h"

#include "app/Application.h"
#include "core/AppFolder.h"
#include "core/JpegDecoder.h"
#include "core/TDM.h"
#include "media/MediaWindows.h"
#include "ui/EntryFields.h"
#include "ui/Prompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace cradix;
using bench::out;
using bench::report;

namespace {

constexpr int PhotoCount = 500;
constexpr int Width = bench::PhotoWidth;
const QString Album = QStringLiteral("五百张");
constexpr double FrameMs = 1000.0 / 60;

class SilentPrompter final : public Prompter
{
public:
    void information(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &text) override { QTextStream(stderr) << "error: " << text << '\n'; }
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
};

void linkPhotos(const QStringList &paths)
{
    TDM::Transaction transaction(*DM);
    for (int i = 0; i < paths.size(); ++i)
        DM->append("tb_Photo", {{"类别", Album},
                                {"拍摄日期", fields::recordDateText(QDate(2025, 1, 1).addDays(i))},
                                {"路径", paths[i]},
                                {"标题", QStringLiteral("第%1张").arg(i + 1)}});
    transaction.commit();
}

// What one opening of an album measured.
struct Opening
{
    double listed = 0;      // the item list filled
    double firstScreen = 0; // every item in view shows its own icon
    double allIn = 0;       // every item does
    double longestGap = 0;  // the longest stretch without a turn of the event loop
    int inView = 0;
};

bool iconIn(const QListWidget *list, int row)
{
    return list->item(row)->data(AlbumBrowser::ThumbnailRole).isValid();
}

// Opens the photo browser, picks the album as a click on it does, and waits until every icon is in,
// watching the event loop with a timer that wants to run every millisecond.
Opening openAlbum(const QString &album)
{
    Opening result;
    TPhoto_Form browser;
    browser.show();
    QCoreApplication::processEvents();
    QTreeWidget *tree = browser.treeView();
    QTreeWidgetItem *node = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == album)
            node = tree->topLevelItem(i);
    }
    if (!node)
        qFatal("no album %s", qPrintable(album));
    QListWidget *list = browser.listView();

    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(1);
    bool done = false;
    int checkedInView = 0; // the items in view are the first ones of the list
    QObject::connect(&watch, &QTimer::timeout, [&] {
        result.longestGap = std::max(result.longestGap, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.start();
        if (result.firstScreen == 0) {
            while (checkedInView < result.inView && iconIn(list, checkedInView))
                ++checkedInView;
            if (checkedInView == result.inView)
                result.firstScreen = clock.nsecsElapsed() / 1e6;
        }
        for (int row = list->count() - 1; row >= 0; --row) {
            if (!iconIn(list, row))
                return;
        }
        result.allIn = clock.nsecsElapsed() / 1e6;
        done = true;
    });

    clock.start();
    tree->setCurrentItem(node);
    result.listed = clock.nsecsElapsed() / 1e6;
    const QRect view = list->viewport()->rect();
    while (result.inView < list->count() && list->visualItemRect(list->item(result.inView)).intersects(view))
        ++result.inView;
    sinceTurn.start();
    watch.start();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    watch.stop();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cradix::Application app(argc, argv);
    installPrompter(std::make_unique<SilentPrompter>());

    QTemporaryDir dir; // removed, photos and all, when the run ends
    if (!dir.isValid())
        qFatal("cannot make a temporary folder");
    setAppFolder(dir.path());
    ArchiveBuilder::build(dir.path() + "/Data/tavlo.mdb");
    generateArchive(dir.path() + "/Data/tavlo.mdb");
    DM = new TDM(&app);
    DM->DataModuleCreate();

    QElapsedTimer timer;
    timer.start();
    const QStringList paths = bench::writePhotos(dir.path() + QStringLiteral("/照片"), PhotoCount);
    out() << QStringLiteral("(written in %1 s on %2 threads; the browser decodes on %2 threads)\n\n")
                 .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                 .arg(QThread::idealThreadCount());
    linkPhotos(paths);

    // The reference: every file read and decoded at full size, one after the other.
    timer.restart();
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        const QImage full = JpegDecoder::decode(file.readAll());
        if (full.width() != Width)
            qFatal("decoded at the wrong size");
    }
    const double fullDecode = timer.nsecsElapsed() / 1e6;
    const double perPhoto = fullDecode / PhotoCount;

    // How long the event loop goes without a turn when nothing is being decoded, on this machine
    // at this moment: the browser open, no album chosen.
    double idleGap = 0;
    {
        TPhoto_Form browser;
        browser.show();
        QCoreApplication::processEvents();
        QElapsedTimer sinceTurn;
        QElapsedTimer span;
        QTimer watch;
        watch.setTimerType(Qt::PreciseTimer);
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            idleGap = std::max(idleGap, sinceTurn.nsecsElapsed() / 1e6);
            sinceTurn.start();
        });
        sinceTurn.start();
        span.start();
        watch.start();
        while (span.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    for (int run = 1; run <= 3; ++run) {
        const Opening o = openAlbum(Album);
        out() << QStringLiteral("opening %1: %2 items, %3 in the first screen\n")
                     .arg(run)
                     .arg(PhotoCount)
                     .arg(o.inView);
        report("  item list filled", o.listed, "one photo decoded at full size", perPhoto);
        report(QStringLiteral("  first screen of icons shown (%1)").arg(o.inView), o.firstScreen,
               QStringLiteral("%1 photos at full size, one thread").arg(o.inView), perPhoto * o.inView);
        report("  all 500 icons in", o.allIn, "500 photos at full size, one thread", fullDecode);
        report("  longest stretch without an event-loop turn", o.longestGap, "one frame at 60 Hz", FrameMs);
        report("", o.longestGap, "the same, nothing being decoded", idleGap);
    }

    // The archive's big album: 40 000 links whose files are not on this machine.
    const Opening big = openAlbum(QStringLiteral("成长相册"));
    out() << QStringLiteral("\nthe eighteen-year album of 40 000 links to files that are not there\n");
    report("  item list filled", big.listed, "one frame at 60 Hz", FrameMs);
    report("  every placeholder in", big.allIn, "one frame at 60 Hz", FrameMs);
    report("  longest stretch without an event-loop turn", big.longestGap, "one frame at 60 Hz", FrameMs);
    report("", big.longestGap, "the same, nothing being decoded", idleGap);

    // Closing while icons are still coming: the window waits only for the photos being decoded.
    {
        auto *browser = new TPhoto_Form;
        browser->show();
        QCoreApplication::processEvents();
        browser->treeView()->setCurrentItem(browser->treeView()->findItems(Album, Qt::MatchExactly).value(0));
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 300)
            QCoreApplication::processEvents();
        timer.restart();
        browser->close();
        delete browser;
        report("\nclosing while icons are coming", timer.nsecsElapsed() / 1e6,
               "one photo decoded at full size", perPhoto);
    }

    delete DM;
    DM = nullptr;
    return 0;
}
