// Measures the archive as a book: the eighteen-year archive with the media benchmark's album of 500
// twelve-megapixel photos, each linked to a diary day, written as a PDF, once with small and once
// with large photos: how long the whole book takes (reading the archive, laying it out, drawing it,
// decoding the photos, writing the file), on the clock and in processor time, and the process's
// peak memory meanwhile, beside decoding those photos' thumbnails alone, one after another, at the
// size the book prints them (and beside only reading their files). Before the album is linked, the
// book of the archive's text alone, beside reading its records. Everything is made for the run in a
// temporary folder and removed afterwards.
#include "ArchiveBuilder.h"
#include "ArchiveGenerator.h"
#include "BenchPhotos.h"
#include "BenchReport.h"

#include "app/Application.h"
#include "book/BookContent.h"
#include "book/BookJob.h"
#include "core/AppFolder.h"
#include "core/JpegDecoder.h"
#include "core/ReadOnlyArchive.h"
#include "core/TDM.h"
#include "ui/EntryFields.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cmath>
#include <malloc.h>

using namespace cradix;
using bench::out;
using bench::report;

namespace {

constexpr int PhotoCount = 500;
const QDate Birth(2008, 1, 1); // the generator's first diary day

// The size the book decodes a landscape photo of the album at: the photo column's width (52 mm
// small, 80 mm large) at 200 pixels to the inch.
QSize printPixels(double columnMm)
{
    const double heightMm = columnMm * bench::PhotoHeight / bench::PhotoWidth;
    return QSize(int(std::ceil(columnMm / 25.4 * 200)), int(std::ceil(heightMm / 25.4 * 200)));
}

// How long a piece of work took on the clock and in processor time, in milliseconds.
struct Took
{
    double wall = 0;
    double processor = 0;
};

// Every photo read and, with a `box`, decoded as a thumbnail of it, one after the other.
Took thumbnailsAlone(const QStringList &paths, const QSize &box = {})
{
    const double processor = bench::processorMs();
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        const QByteArray bytes = file.readAll();
        if (box.isEmpty())
            continue;
        const QImage thumbnail = JpegDecoder::thumbnail(bytes, box);
        if (thumbnail.width() > box.width() || thumbnail.isNull())
            qFatal("decoded at the wrong size");
    }
    return {timer.nsecsElapsed() / 1e6, bench::processorMs() - processor};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cradix::Application app(argc, argv);

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cradix-bench-book-XXXXXX"));
    if (!dir.isValid())
        qFatal("cannot make a temporary folder");
    setAppFolder(dir.path());
    const QString archive = dir.path() + "/Data/tavlo.mdb";
    ArchiveBuilder::build(archive);
    generateArchive(archive);
    DM = new TDM(&app);
    DM->DataModuleCreate();
    DM->append("tb_Birthdate", {{"宝宝姓名", QStringLiteral("林小雨")},
                                {"宝宝乳名", QStringLiteral("雨雨")},
                                {"宝宝性别", QStringLiteral("女")},
                                {"出生日期", fields::recordDateText(Birth)}});
    DM->append("tb_Head", {{"寄语", QStringLiteral("亲爱的雨雨，愿你一直快乐地长大。")}});

    QElapsedTimer timer;
    // First the book of the archive's text alone (its 40 000 photo links name files that are not on
    // this machine), beside reading its records.
    {
        book::BookOptions options = book::BookJob::defaultOptions(archive, QDate(2026, 1, 1));
        double processor = bench::processorMs();
        timer.start();
        {
            const ReadOnlyArchive connection(archive);
            const book::BookContent content = book::readContent(connection.database(), options);
            if (content.records.isEmpty())
                qFatal("no records read");
        }
        const double reading = timer.nsecsElapsed() / 1e6;
        const double readingProcessor = bench::processorMs() - processor;
        const QString target = dir.path() + QStringLiteral("/成长档案册-文字.pdf");
        malloc_trim(0);
        const double before = bench::residentMb();
        bench::resetPeakMemory();
        processor = bench::processorMs();
        timer.restart();
        const book::BookOutcome outcome = book::BookJob::write(archive, target, options);
        const double written = timer.nsecsElapsed() / 1e6;
        const double writtenProcessor = bench::processorMs() - processor;
        const double peak = bench::peakMb();
        out() << QStringLiteral("the book of the text alone: %1 pages, %2 MB\n")
                     .arg(outcome.pages)
                     .arg(QFileInfo(target).size() / 1e6, 0, 'f', 1);
        report("  book written, whole", written, "its records read alone", reading);
        report("  the same in processor time", writtenProcessor, "its records read alone", readingProcessor);
        report("  per page", written / outcome.pages, "its records read alone, per page",
               reading / outcome.pages);
        bench::reportMb("  peak memory while writing, above the start", peak - before, "memory at the start",
                        before);
        out() << Qt::endl;
        QFile::remove(target);
    }

    timer.restart();
    const QStringList paths = bench::writePhotos(dir.path() + QStringLiteral("/照片"), PhotoCount);
    out() << QStringLiteral("(written in %1 s on %2 threads)\n")
                 .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                 .arg(QThread::idealThreadCount());
    {
        // One photo every thirteenth diary day, over all eighteen years.
        TDM::Transaction transaction(*DM);
        for (int i = 0; i < paths.size(); ++i) {
            const QString day = fields::recordDateText(Birth.addDays(i * 13));
            DM->append("tb_Photo", {{"类别", QStringLiteral("五百张")},
                                    {"日期", day},
                                    {"拍摄日期", day},
                                    {"路径", paths[i]},
                                    {"标题", QStringLiteral("第%1张").arg(i + 1)}});
        }
        transaction.commit();
    }
    out() << QStringLiteral(
                 "the eighteen-year archive: %1 diary days, %2 exams, %3 account rows, %4 photo links "
                 "(%5 of them to the album's files, the rest to files not on this machine)\n\n")
                 .arg(ArchiveSize{}.diaryDays)
                 .arg(ArchiveSize{}.exams)
                 .arg(ArchiveSize{}.accounts)
                 .arg(ArchiveSize{}.photoLinks + PhotoCount)
                 .arg(PhotoCount)
          << Qt::flush;

    const struct
    {
        const char *name;
        book::PhotoSize size;
        double columnMm;
    } runs[] = {{"small", book::PhotoSize::Small, 52}, {"large", book::PhotoSize::Large, 80}};
    for (const auto &run : runs) {
        const QSize box = printPixels(run.columnMm);
        const Took read = thumbnailsAlone(paths);
        const Took alone = thumbnailsAlone(paths, box);

        book::BookOptions options = book::BookJob::defaultOptions(archive, QDate(2026, 1, 1));
        options.photoSize = run.size;
        const QString target = dir.path() + QStringLiteral("/成长档案册-%1.pdf").arg(QLatin1String(run.name));
        malloc_trim(0); // what the last run freed goes back to the system first
        const double before = bench::residentMb();
        bench::resetPeakMemory();
        const double processor = bench::processorMs();
        timer.restart();
        const book::BookOutcome outcome = book::BookJob::write(archive, target, options);
        const double written = timer.nsecsElapsed() / 1e6;
        const double writtenProcessor = bench::processorMs() - processor;
        const double peak = bench::peakMb();

        out() << QStringLiteral(
                     "the book with %1 photos (%2 x %3 pixels): %4 pages, %5 MB, %6 linked photos left out\n")
                     .arg(QLatin1String(run.name))
                     .arg(box.width())
                     .arg(box.height())
                     .arg(outcome.pages)
                     .arg(QFileInfo(target).size() / 1e6, 0, 'f', 1)
                     .arg(outcome.photosLeftOut);
        report("  book written, whole", written,
               QStringLiteral("%1 thumbnails decoded alone").arg(PhotoCount), alone.wall);
        report("  the same in processor time", writtenProcessor,
               QStringLiteral("%1 thumbnails decoded alone").arg(PhotoCount), alone.processor);
        report("  book written, whole", written, QStringLiteral("the %1 files only read").arg(PhotoCount),
               read.wall);
        report("  per page", written / outcome.pages, "one thumbnail decoded alone", alone.wall / PhotoCount);
        bench::reportMb("  peak memory while writing, above the start", peak - before, "memory at the start",
                        before);
        out() << Qt::endl;
        QFile::remove(target);
    }

    delete DM;
    DM = nullptr;
    return 0;
}
