#include "ThumbnailLoader.h"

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

bool looksLikeJpeg(const QByteArray &bytes)
{
    return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8;
}

QImage readWithQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

ThumbnailLoader::ThumbnailLoader(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void ThumbnailLoader::request(const QString &path, const QSize &box, Urgency urgency)
{
    m_pool.start([this, path, box] { finished(make(path, box)); }, urgency == Urgency::First ? 1 : 0);
}

void ThumbnailLoader::dropWaiting()
{
    m_pool.clear();
}

Thumbnail ThumbnailLoader::make(const QString &path, const QSize &box)
{
    Thumbnail thumbnail{.path = path, .box = box};
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        thumbnail.outcome = Thumbnail::Outcome::Missing;
        return thumbnail;
    }
    thumbnail.outcome = Thumbnail::Outcome::Unreadable;
    // A worker thread has no guard around it: whatever goes wrong becomes the outcome, which the
    // window shows in place of the picture.
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return thumbnail;
        const QByteArray bytes = file.readAll();
        QImage picture;
        if (looksLikeJpeg(bytes)) {
            try {
                picture = JpegDecoder::thumbnail(bytes, box);
            } catch (const PictureError &) {
                // Kinds of JPEG the fast decoder does not take (CMYK, for one) go to Qt's reader.
            }
        }
        if (picture.isNull())
            picture = JpegDecoder::fitWithin(readWithQt(bytes), box);
        if (!picture.isNull()) {
            thumbnail.picture = picture;
            thumbnail.outcome = Thumbnail::Outcome::Ready;
        }
    } catch (const std::exception &) {
        thumbnail.picture = QImage();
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
