#include "BenchPhotos.h"
#include "BenchReport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>

#include <turbojpeg.h>

#include <atomic>
#include <stdexcept>

namespace cradix::bench {

namespace {

// A photo-like picture: soft light across the frame and fine grain, which compresses about as a
// camera's photo does (a few megabytes at quality 90).
QImage scene()
{
    QImage image(PhotoWidth, PhotoHeight, QImage::Format_RGB888);
    QRandomGenerator grain(20090816);
    for (int y = 0; y < PhotoHeight; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < PhotoWidth; ++x) {
            const int noise = int(grain.generate() % 41) - 20;
            line[3 * x] = uchar(qBound(0, 90 + x * 120 / PhotoWidth + noise, 255));
            line[3 * x + 1] = uchar(qBound(0, 110 + y * 100 / PhotoHeight + noise, 255));
            line[3 * x + 2] = uchar(qBound(0, 160 - (x + y) * 80 / (PhotoWidth + PhotoHeight) + noise, 255));
        }
    }
    return image;
}

// Photo `index`: the scene with a coloured block of its own, so that every file differs.
QByteArray photo(const QImage &base, int index, tjhandle encoder)
{
    QImage image = base.copy();
    const int bx = (index * 397) % (PhotoWidth - 1200);
    const int by = (index * 211) % (PhotoHeight - 900);
    const int tint = index * 37;
    for (int y = by; y < by + 900; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = bx; x < bx + 1200; ++x) {
            line[3 * x] = uchar((line[3 * x] + tint) & 255);
            line[3 * x + 1] = uchar((line[3 * x + 1] + 2 * tint) & 255);
        }
    }
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    if (tjCompress2(encoder, image.constBits(), PhotoWidth, int(image.bytesPerLine()), PhotoHeight, TJPF_RGB,
                    &jpeg, &size, TJSAMP_420, 90, 0)
        != 0)
        throw std::runtime_error(tjGetErrorStr2(encoder));
    QByteArray bytes(reinterpret_cast<const char *>(jpeg), qsizetype(size));
    tjFree(jpeg);
    return bytes;
}

} // namespace

// Writes the photos on every core and returns their paths in order.
QStringList writePhotos(const QString &folder, int count)
{
    QDir().mkpath(folder);
    const QImage base = scene();
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << folder + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    std::atomic<int> next{0};
    std::atomic<qint64> bytes{0};
    QThreadPool pool;
    for (int worker = 0; worker < QThread::idealThreadCount(); ++worker) {
        pool.start([&] {
            tjhandle encoder = tjInitCompress();
            for (int i = next++; i < count; i = next++) {
                const QByteArray jpeg = photo(base, i, encoder);
                QFile file(paths[i]);
                if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
                    qFatal("cannot write %s", qPrintable(paths[i]));
                bytes += jpeg.size();
            }
            tjDestroy(encoder);
        });
    }
    pool.waitForDone();
    out() << QStringLiteral("%1 photos of %2 x %3 written, %4 MB in all\n")
                 .arg(count)
                 .arg(PhotoWidth)
                 .arg(PhotoHeight)
                 .arg(bytes / 1e6, 0, 'f', 0)
          << Qt::flush;
    return paths;
}

} // namespace cradix::bench
