#pragma once

#include "DesktopThumbnails.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace cradix {

// What a file holds: a photo is decoded, a video gives a frame.
enum class MediaKind { Photo, Video };

// What to make a small picture of.
struct ThumbnailRequest
{
    QString path = {};
    QSize box = {}; // the picture fits within it
    MediaKind kind = MediaKind::Photo;

    bool operator==(const ThumbnailRequest &) const = default;
};

// A small upright picture of a photo or video file, or why there is none.
struct Thumbnail
{
    enum class Outcome {
        Ready,      // `picture` holds it
        Missing,    // no file at the path
        Unreadable, // a file that cannot be read or is not a picture (or video)
    };
    // Where the picture came from.
    enum class Source {
        None,          // there is none
        SharedCache,   // the desktop's thumbnail cache: nothing was decoded
        ExifThumbnail, // the small picture a camera stores in the JPEG file
        Decoded,       // the photo decoded (at a reduced scale) or the video's frame
    };
    QString path = {};
    QSize box = {};
    QImage picture = {};
    Outcome outcome = Outcome::Missing;
    Source source = Source::None;
};

// Makes small pictures of photo and video files on worker threads, so that the interface never
// waits for a decoder, going through the desktop's shared thumbnail cache first and filling it.
// Requests wait in one queue: urgent ones first, then the wanted ones in the order given; want()
// replaces the wanted ones, so that what the user scrolled away from is never decoded. Finished
// pictures are handed back on the interface thread through ready(), a few between two turns of the
// event loop, so that clicks and painting keep their turn while many arrive.
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    enum class Urgency { InTurn, First };

    explicit ThumbnailLoader(QObject *parent = nullptr, const DesktopThumbnails &cache = DesktopThumbnails());
    // Drops the requests not started and waits for the ones being made.
    ~ThumbnailLoader() override;

    // Adds one request (at the front when urgent) unless it waits or is being made already.
    void request(const ThumbnailRequest &request, Urgency urgency = Urgency::InTurn);
    // Makes these the requests waiting in turn, in this order: the ones waiting that are not among
    // them are dropped, the ones being made already are not asked for again. Urgent ones stay.
    void want(const QList<ThumbnailRequest> &wanted);
    // Forgets every request not started yet; the ones being made still report.
    void dropWaiting();
    // The requests not started yet, in the order they will be.
    QList<ThumbnailRequest> waiting() const;
    // While held, no request is started (the ones being made finish): for tests and measurements
    // that look at the queue.
    void setHeld(bool held);

    const DesktopThumbnails &cache() const { return m_cache; }

    // Makes one picture on the calling thread: from the shared cache when it holds a current one,
    // else from the file (a JPEG's own EXIF thumbnail when it is large enough, else the photo decoded
    // at a reduced scale and turned upright as its EXIF orientation says; other pictures read whole;
    // a video's frame), which then goes into the shared cache.
    static Thumbnail make(const ThumbnailRequest &request, const DesktopThumbnails &cache);

Q_SIGNALS:
    // On the interface thread, once per request that was started.
    void ready(const cradix::Thumbnail &thumbnail);

private:
    struct Waiting
    {
        ThumbnailRequest request;
        Urgency urgency;
    };

    void startWorkers(); // with m_mutex held
    void work();         // on a worker thread
    void finished(Thumbnail thumbnail);
    void deliver(); // on the interface thread

    const DesktopThumbnails m_cache;
    QThreadPool m_pool;
    mutable QMutex m_mutex;
    // Guarded by m_mutex:
    QList<Waiting> m_waiting;
    QList<ThumbnailRequest> m_making;
    int m_workers = 0;
    bool m_held = false;
    QList<Thumbnail> m_finished;
    bool m_deliveryPending = false;
};

} // namespace cradix
