// Measures the photo browser on the eighteen-year archive, with its photos made for the run in a
// temporary folder (removed afterwards) and the desktop's thumbnail cache in that folder too:
// - an album of 500 twelve-megapixel photos: how long until the icons of the first screen are shown
//   and until every icon has been shown (scrolling screen by screen), with the thumbnail cache cold
//   and then warm, beside decoding the same files at full size in one thread; and how long the
//   interface thread goes without a turn of its event loop meanwhile, beside the length of a frame;
// - an album of 40,000 small photos: its first screen beside that of an album of 50, and the peak
//   memory while scrolling it end to end (a screen a frame) beside the same for the 500 photos.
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
#include <QListView>
#include <QScrollBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>

using namespace cradix;
using bench::out;
using bench::report;

namespace {

constexpr int PhotoCount = 500;
constexpr int SmallCount = 50;
constexpr int TenthCount = 4000;
constexpr int ManyCount = 40000;
constexpr int SmallWidth = 160;
constexpr int SmallHeight = 120;
constexpr int Width = bench::PhotoWidth;
const QString Album = QStringLiteral("五百张");
const QString SmallAlbum = QStringLiteral("五十张");
const QString TenthAlbum = QStringLiteral("四千张");
const QString ManyAlbum = QStringLiteral("四万张");
constexpr double FrameMs = 1000.0 / 60;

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

// Writes `count` small photos (a camera's preview size), each of its own colour, in folders of a
// thousand, and returns their paths in order.
QStringList writeSmallPhotos(const QString &folder, int count)
{
    QImage base(SmallWidth, SmallHeight, QImage::Format_RGB888);
    QStringList paths;
    tjhandle encoder = tjInitCompress();
    for (int i = 0; i < count; ++i) {
        const QString sub = folder + QStringLiteral("/%1").arg(i / 1000, 2, 10, QLatin1Char('0'));
        if (i % 1000 == 0)
            QDir().mkpath(sub);
        base.fill(QColor::fromHsv((i * 7) % 360, 160, 80 + (i * 13) % 160));
        unsigned char *jpeg = nullptr;
        unsigned long size = 0;
        if (tjCompress2(encoder, base.constBits(), SmallWidth, int(base.bytesPerLine()), SmallHeight, TJPF_RGB,
                        &jpeg, &size, TJSAMP_420, 85, 0)
            != 0)
            throw std::runtime_error(tjGetErrorStr2(encoder));
        const QString path = sub + QStringLiteral("/DSC_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(jpeg), qint64(size)) != qint64(size))
            qFatal("cannot write %s", qPrintable(path));
        tjFree(jpeg);
        paths << path;
    }
    tjDestroy(encoder);
    return paths;
}

void linkPhotos(const QString &album, const QStringList &paths)
{
    TDM::Transaction transaction(*DM);
    for (int i = 0; i < paths.size(); ++i)
        DM->append("tb_Photo", {{"类别", album},
                                {"拍摄日期", fields::recordDateText(QDate(2025, 1, 1).addDays(i))},
                                {"路径", paths[i]},
                                {"标题", QStringLiteral("第%1张").arg(i + 1)}});
    transaction.commit();
}

// What one opening of an album measured.
struct Opening
{
    double listed = 0;      // the first items listed (a large album is listed a batch at a time)
    double allListed = 0;   // every item listed
    double firstScreen = 0; // every item in view shows its own icon
    double allIn = 0;       // every item has shown its own icon, scrolled to screen by screen
    double scrolled = 0;    // scrolled end to end a screen a frame, and the last screen's icons in
    double longestGap = 0;  // the longest stretch without a turn of the event loop
    int inView = 0;
    double peakGrowthMb = 0; // the process's peak memory while scrolling, above what it held before
};

enum class Scrolling { None, ScreenByScreen, ScreenAFrame };

bool iconIn(const AlbumModel *model, int row)
{
    return model->index(row).data(AlbumModel::ThumbnailRole).isValid();
}

bool screenIn(const AlbumBrowser &browser)
{
    const auto [first, last] = browser.rowsInView();
    for (int row = first; row <= last; ++row) {
        if (!iconIn(browser.albumModel(), row))
            return false;
    }
    return last >= first;
}

// Opens the photo browser, picks the album as a click on it does, waits until the first screen's
// icons are in, then scrolls as asked, watching the event loop with a timer that wants to run
// every millisecond.
Opening openAlbum(const QString &album, int count, Scrolling scrolling)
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
    QScrollBar *bar = browser.listView()->verticalScrollBar();

    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        result.longestGap = std::max(result.longestGap, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.start();
    });
    const auto waitUntil = [](const std::function<bool()> &done) {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };

    const double before = bench::residentMb();
    bench::resetPeakMemory();
    clock.start();
    tree->setCurrentItem(node);
    result.listed = clock.nsecsElapsed() / 1e6;
    sinceTurn.start();
    watch.start();
    waitUntil([&] {
        if (result.allListed == 0 && browser.albumModel()->rowCount() == count)
            result.allListed = clock.nsecsElapsed() / 1e6;
        return screenIn(browser);
    });
    result.firstScreen = clock.nsecsElapsed() / 1e6;
    waitUntil([&] { return browser.albumModel()->rowCount() == count; });
    if (result.allListed == 0)
        result.allListed = clock.nsecsElapsed() / 1e6;
    const auto [first, last] = browser.rowsInView();
    result.inView = last - first + 1;

    if (scrolling == Scrolling::ScreenByScreen) {
        for (;;) {
            waitUntil([&] { return screenIn(browser); });
            if (bar->value() >= bar->maximum())
                break;
            bar->setValue(bar->value() + bar->pageStep());
        }
        result.allIn = clock.nsecsElapsed() / 1e6;
    } else if (scrolling == Scrolling::ScreenAFrame) {
        QElapsedTimer frame;
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            frame.start();
            while (frame.nsecsElapsed() < qint64(FrameMs * 1e6))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
        }
        waitUntil([&] { return screenIn(browser); });
        result.scrolled = clock.nsecsElapsed() / 1e6;
    }
    watch.stop();
    result.peakGrowthMb = bench::peakMb() - before;
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cradix::Application app(argc, argv);
    installPrompter(std::make_unique<SilentPrompter>());

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cradix-bench-media-XXXXXX")); // removed, photos and all, when the run ends
    if (!dir.isValid())
        qFatal("cannot make a temporary folder");
    setAppFolder(dir.path());
    ArchiveBuilder::build(dir.path() + "/Data/tavlo.mdb");
    generateArchive(dir.path() + "/Data/tavlo.mdb");
    DM = new TDM(&app);
    DM->DataModuleCreate();

    // The desktop's thumbnail cache of this run, empty at first.
    const QString cache = dir.path() + QStringLiteral("/cache");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));

    QElapsedTimer timer;
    timer.start();
    const QStringList paths = bench::writePhotos(dir.path() + QStringLiteral("/照片"), PhotoCount);
    out() << QStringLiteral("(written in %1 s on %2 threads; the browser decodes on %2 threads)\n")
                 .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                 .arg(QThread::idealThreadCount());
    linkPhotos(Album, paths);
    timer.restart();
    linkPhotos(SmallAlbum, writeSmallPhotos(dir.path() + QStringLiteral("/小照片"), SmallCount));
    linkPhotos(TenthAlbum, writeSmallPhotos(dir.path() + QStringLiteral("/四千张"), TenthCount));
    linkPhotos(ManyAlbum, writeSmallPhotos(dir.path() + QStringLiteral("/四万张"), ManyCount));
    out() << QStringLiteral("%1, %2 and %3 photos of %4 x %5 written and linked in %6 s\n\n")
                 .arg(SmallCount)
                 .arg(TenthCount)
                 .arg(ManyCount)
                 .arg(SmallWidth)
                 .arg(SmallHeight)
                 .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
          << Qt::flush;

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

    // Cold: nothing in the thumbnail cache; warm: every photo's thumbnail made by the cold opening.
    Opening cold;
    for (const char *state : {"cold", "warm"}) {
        const Opening o = openAlbum(Album, PhotoCount, Scrolling::ScreenByScreen);
        if (QLatin1String(state) == QLatin1String("cold"))
            cold = o;
        out() << QStringLiteral("the album of %1 twelve-megapixel photos, thumbnail cache %2: %3 items in the first screen\n")
                     .arg(PhotoCount)
                     .arg(QLatin1String(state))
                     .arg(o.inView);
        report("  items listed", o.listed, "one photo decoded at full size", perPhoto);
        report(QStringLiteral("  first screen of icons shown (%1)").arg(o.inView), o.firstScreen,
               QStringLiteral("%1 photos at full size, one thread").arg(o.inView), perPhoto * o.inView);
        report("  every icon shown, screen by screen", o.allIn, "500 photos at full size, one thread", fullDecode);
        if (QLatin1String(state) == QLatin1String("warm")) {
            report("  first screen, warm", o.firstScreen, "the same, cold", cold.firstScreen);
            report("  every icon shown, warm", o.allIn, "the same, cold", cold.allIn);
        }
        report("  longest stretch without an event-loop turn", o.longestGap, "one frame at 60 Hz", FrameMs);
        report("", o.longestGap, "the same, nothing being decoded", idleGap);
    }

    // Memory while scrolling end to end, a screen a frame, as a user drags the scroll bar: an
    // album ten times the size of another needs no more memory than it but for its list of links.
    const Opening small = openAlbum(SmallAlbum, SmallCount, Scrolling::None);
    const Opening tenth = openAlbum(TenthAlbum, TenthCount, Scrolling::ScreenAFrame);
    const Opening many = openAlbum(ManyAlbum, ManyCount, Scrolling::ScreenAFrame);
    out() << QStringLiteral("\nthe album of %1 small photos (thumbnail cache cold), beside one of %2\n")
                 .arg(ManyCount)
                 .arg(SmallCount);
    report("  first items listed", many.listed, QStringLiteral("the same, %1 photos").arg(SmallCount), small.listed);
    report("  every item listed, a batch a turn", many.allListed, QStringLiteral("the same, %1 photos").arg(SmallCount),
           small.allListed);
    report(QStringLiteral("  first screen of icons shown (%1)").arg(many.inView), many.firstScreen,
           QStringLiteral("the same, %1 photos").arg(SmallCount), small.firstScreen);
    report("  scrolled end to end, last screen in", many.scrolled, "one frame per screen", FrameMs * (ManyCount / std::max(1, many.inView)));
    report("  longest stretch without an event-loop turn", many.longestGap, "one frame at 60 Hz", FrameMs);
    out() << QStringLiteral("  peak memory growth while scrolling              %1 MB   | the same, %2 photos              %3 MB   | ratio %4\n")
                 .arg(many.peakGrowthMb, 9, 'f', 1)
                 .arg(TenthCount)
                 .arg(tenth.peakGrowthMb, 9, 'f', 1)
                 .arg(many.peakGrowthMb / std::max(0.1, tenth.peakGrowthMb), 6, 'f', 3);
    out() << QStringLiteral("  (every icon kept for the window's life would be %1 MB)\n")
                 .arg(ManyCount * AlbumBrowser::IconBox.width() * AlbumBrowser::IconBox.height() * 4 / 1e6, 0, 'f', 0)
          << Qt::flush;

    // Closing while icons are still coming: the window waits only for the photos being decoded.
    {
        QDir(cache).removeRecursively();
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
