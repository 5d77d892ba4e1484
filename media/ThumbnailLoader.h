#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace cradix {

// A small upright picture of a photo file, or why there is none.
struct Thumbnail
{
    enum class Outcome {
        Ready,      // `picture` holds it
        Missing,    // no file at the path
        Unreadable, // a file that cannot be read or is not a picture
    };
    QString path = {};
    QSize box = {}; // the size asked for; the picture fits within it
    QImage picture = {};
    Outcome outcome = Outcome::Missing;
};

// Makes thumbnails of photo files on worker threads, so that the interface never waits for a
// decoder. Requests are taken in the order they come, an urgent one before the others; finished
// thumbnails are handed back on the interface thread through ready(), a few between two turns of
// the event loop, so that clicks and painting keep their turn while many arrive.
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    enum class Urgency { InTurn, First };

    explicit ThumbnailLoader(QObject *parent = nullptr);
    // Drops the requests not started and waits for the ones being decoded.
    ~ThumbnailLoader() override;

    void request(const QString &path, const QSize &box, Urgency urgency = Urgency::InTurn);
    // Forgets every request not started yet; the ones being decoded still report.
    void dropWaiting();

    // Makes one thumbnail on the calling thread. A JPEG file is decoded at a reduced scale and
    // turned upright as its EXIF orientation says; other pictures are read whole.
    static Thumbnail make(const QString &path, const QSize &box);

Q_SIGNALS:
    // On the interface thread, once per request that was not dropped.
    void ready(const cradix::Thumbnail &thumbnail);

private:
    void finished(Thumbnail thumbnail); // on a worker thread
    void deliver();                     // on the interface thread

    QThreadPool m_pool;
    QMutex m_mutex;
    QList<Thumbnail> m_finished;    // guarded by m_mutex
    bool m_deliveryPending = false; // guarded by m_mutex
};

} // namespace cradix
