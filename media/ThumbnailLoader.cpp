#include "ThumbnailLoader.h"

#include "VideoFrames.h"

#include "core/Errors.h"
#include "core/JpegDecoder.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <QThread>

#include <exception>

namespace cradix {

namespace {

// How long one turn of the event loop may spend handing thumbnails over before it lets clicks and
// painting have their turn: about half a frame.
constexpr qint64 DeliveryBudgetMs = 8;
// The start of a file that holds a JPEG's headers and EXIF data (with its thumbnail) as cameras
// write them; the rest is read only when the photo itself is decoded.
constexpr qint64 HeadBytes = 128 * 1024;

bool looksLikeJpeg(const QByteArray &bytes)
{
    return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8;
}

// Whether two pictures have the same proportions, give or take a few per cent: a camera's small
// picture of another shape has black bars that the photo has not.
bool sameShape(const QSize &a, const QSize &b)
{
    const qint64 across = qint64(a.width()) * b.height();
    const qint64 down = qint64(b.width()) * a.height();
    return qAbs(across - down) * 100 <= 3 * qMax(across, down);
}

// `picture` scaled down to the size `whole` has when fitted within `box` (never enlarged): at least
// that many pixels make a sharp thumbnail.
bool covers(const QSize &picture, const QSize &whole, const QSize &box)
{
    const QSize wanted = whole.width() <= box.width() && whole.height() <= box.height()
                             ? whole
                             : whole.scaled(box, Qt::KeepAspectRatio);
    return picture.width() >= wanted.width() && picture.height() >= wanted.height();
}

// A picture made from a file, before it is fitted to what was asked.
struct Made
{
    QImage picture;            // fitted within the cache size's square
    bool storable = false;     // good enough for the shared cache
    Thumbnail::Source source = Thumbnail::Source::None;
    QString mimeType;          // when known
    QSize dimensions;          // of the whole picture, upright, when known
};

// A photo's picture. The camera's own small picture serves for item pictures (`side` of a normal
// thumbnail) only: a larger view decodes the photo.
Made photo(QFile &file, int side, const QSize &box)
{
    const bool smallWanted = side <= DesktopThumbnails::pixels(DesktopThumbnails::Size::Normal);
    Made made;
    const QSize square(side, side);
    QByteArray bytes = file.read(HeadBytes);
    if (looksLikeJpeg(bytes)) {
        made.mimeType = QStringLiteral("image/jpeg");
        JpegHeaders headers = JpegDecoder::headers(bytes);
        if (headers.size.isEmpty() && !file.atEnd()) {
            bytes += file.readAll();
            headers = JpegDecoder::headers(bytes);
        }
        made.dimensions = headers.orientation >= 5 ? headers.size.transposed() : headers.size;
        // The camera's own small picture, when it is large enough and of the photo's shape.
        if (smallWanted && !headers.exifThumbnail.isEmpty() && !headers.size.isEmpty()) {
            try {
                const QImage stored = JpegDecoder::decode(headers.exifThumbnail);
                if (sameShape(stored.size(), headers.size)) {
                    const QImage small = JpegDecoder::upright(stored, headers.orientation);
                    if (covers(small.size(), made.dimensions, square)) {
                        made.picture = JpegDecoder::fitWithin(small, square);
                        made.storable = true;
                    } else if (covers(small.size(), made.dimensions, box)) {
                        made.picture = JpegDecoder::fitWithin(small, box);
                    }
                    if (!made.picture.isNull()) {
                        made.source = Thumbnail::Source::ExifThumbnail;
                        return made;
                    }
                }
            } catch (const PictureError &) {
                // A damaged small picture: the photo itself is decoded.
            }
        }
        bytes += file.readAll();
        try {
            made.picture = JpegDecoder::thumbnail(bytes, square);
        } catch (const PictureError &) {
            // Kinds of JPEG the fast decoder does not take (CMYK, for one) go to Qt's reader.
        }
    }
    if (made.picture.isNull()) {
        bytes += file.readAll();
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QImage whole = reader.read();
        if (whole.isNull())
            return made;
        if (made.mimeType.isEmpty() && !reader.format().isEmpty())
            made.mimeType = QStringLiteral("image/") + QString::fromLatin1(reader.format());
        made.dimensions = whole.size();
        made.picture = JpegDecoder::fitWithin(whole, square);
    }
    made.storable = true;
    made.source = Thumbnail::Source::Decoded;
    return made;
}

Made video(const QString &path, int side)
{
    Made made;
    made.picture = videoframes::frame(path, side);
    if (!made.picture.isNull()) {
        made.storable = true;
        made.source = Thumbnail::Source::Decoded;
    }
    return made;
}

} // namespace

ThumbnailLoader::ThumbnailLoader(QObject *parent, const DesktopThumbnails &cache) : QObject(parent), m_cache(cache)
{
    m_pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader()
{
    {
        QMutexLocker lock(&m_mutex);
        m_waiting.clear();
    }
    m_pool.waitForDone();
}

void ThumbnailLoader::request(const ThumbnailRequest &request, Urgency urgency)
{
    QMutexLocker lock(&m_mutex);
    if (m_making.contains(request))
        return;
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting[i].request == request) {
            if (urgency == Urgency::InTurn || m_waiting[i].urgency == Urgency::First)
                return;
            m_waiting.removeAt(i);
            break;
        }
    }
    if (urgency == Urgency::First) {
        qsizetype at = 0;
        while (at < m_waiting.size() && m_waiting[at].urgency == Urgency::First)
            ++at;
        m_waiting.insert(at, {request, urgency});
    } else {
        m_waiting.append({request, urgency});
    }
    startWorkers();
}

void ThumbnailLoader::want(const QList<ThumbnailRequest> &wanted)
{
    QMutexLocker lock(&m_mutex);
    m_waiting.removeIf([](const Waiting &w) { return w.urgency == Urgency::InTurn; });
    for (const ThumbnailRequest &request : wanted) {
        const bool known = m_making.contains(request)
                           || std::any_of(m_waiting.cbegin(), m_waiting.cend(),
                                          [&](const Waiting &w) { return w.request == request; });
        if (!known)
            m_waiting.append({request, Urgency::InTurn});
    }
    startWorkers();
}

void ThumbnailLoader::dropWaiting()
{
    QMutexLocker lock(&m_mutex);
    m_waiting.clear();
}

QList<ThumbnailRequest> ThumbnailLoader::waiting() const
{
    QMutexLocker lock(&m_mutex);
    QList<ThumbnailRequest> out;
    out.reserve(m_waiting.size());
    for (const Waiting &w : m_waiting)
        out.append(w.request);
    return out;
}

void ThumbnailLoader::setHeld(bool held)
{
    QMutexLocker lock(&m_mutex);
    m_held = held;
    startWorkers();
}

void ThumbnailLoader::startWorkers()
{
    while (!m_held && m_workers < m_pool.maxThreadCount() && m_workers < m_waiting.size()) {
        ++m_workers;
        m_pool.start([this] { work(); });
    }
}

void ThumbnailLoader::work()
{
    for (;;) {
        ThumbnailRequest next;
        {
            QMutexLocker lock(&m_mutex);
            if (m_held || m_waiting.isEmpty()) {
                --m_workers;
                return;
            }
            next = m_waiting.takeFirst().request;
            m_making.append(next);
        }
        Thumbnail thumbnail = make(next, m_cache);
        {
            QMutexLocker lock(&m_mutex);
            m_making.removeOne(next);
        }
        finished(std::move(thumbnail));
    }
}

Thumbnail ThumbnailLoader::make(const ThumbnailRequest &request, const DesktopThumbnails &cache)
{
    Thumbnail thumbnail{.path = request.path, .box = request.box};
    const QFileInfo info(request.path);
    if (request.path.isEmpty() || !info.isFile()) {
        thumbnail.outcome = Thumbnail::Outcome::Missing;
        return thumbnail;
    }
    thumbnail.outcome = Thumbnail::Outcome::Unreadable;
    // A worker thread has no guard around it: whatever goes wrong becomes the outcome, which the
    // window shows in place of the picture.
    try {
        QFile file(request.path);
        if (!file.open(QIODevice::ReadOnly))
            return thumbnail; // nor is the cache consulted for a file the user may not read
        const DesktopThumbnails::Size size = DesktopThumbnails::sizeFor(request.box);
        const qint64 mtime = info.lastModified().toSecsSinceEpoch();
        const bool shared = !cache.holds(request.path);
        if (shared) {
            const QImage cached = cache.find(request.path, mtime, size);
            if (!cached.isNull()) {
                thumbnail.picture = JpegDecoder::fitWithin(cached, request.box);
                thumbnail.outcome = Thumbnail::Outcome::Ready;
                thumbnail.source = Thumbnail::Source::SharedCache;
                return thumbnail;
            }
            if (cache.failed(request.path, mtime))
                return thumbnail;
        }

        const int side = DesktopThumbnails::pixels(size);
        const Made made = request.kind == MediaKind::Video ? video(request.path, side)
                                                           : photo(file, side, request.box);
        const DesktopThumbnails::Original original{.path = request.path,
                                                   .mtime = mtime,
                                                   .bytes = info.size(),
                                                   .mimeType = made.mimeType,
                                                   .dimensions = made.dimensions};
        if (made.picture.isNull()) {
            if (shared)
                cache.storeFailure(original);
            return thumbnail;
        }
        if (shared && made.storable)
            cache.store(original, made.picture, size);
        thumbnail.picture = JpegDecoder::fitWithin(made.picture, request.box);
        thumbnail.outcome = Thumbnail::Outcome::Ready;
        thumbnail.source = made.source;
    } catch (const std::exception &) {
        thumbnail.picture = QImage();
        thumbnail.outcome = Thumbnail::Outcome::Unreadable;
        thumbnail.source = Thumbnail::Source::None;
    }
    return thumbnail;
}

void ThumbnailLoader::finished(Thumbnail thumbnail)
{
    QMutexLocker lock(&m_mutex);
    m_finished.append(std::move(thumbnail));
    if (m_deliveryPending)
        return;
    m_deliveryPending = true;
    QMetaObject::invokeMethod(this, &ThumbnailLoader::deliver, Qt::QueuedConnection);
}

void ThumbnailLoader::deliver()
{
    QElapsedTimer spent;
    spent.start();
    for (;;) {
        Thumbnail next;
        {
            QMutexLocker lock(&m_mutex);
            if (m_finished.isEmpty()) {
                m_deliveryPending = false;
                return;
            }
            next = m_finished.takeFirst();
        }
        Q_EMIT ready(next);
        if (spent.elapsed() >= DeliveryBudgetMs) {
            // The rest comes at the next turn, after what waits in the event queue meanwhile.
            QMetaObject::invokeMethod(this, &ThumbnailLoader::deliver, Qt::QueuedConnection);
            return;
        }
    }
}

} // namespace cradix
