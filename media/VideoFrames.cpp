#include "VideoFrames.h"

#include <libffmpegthumbnailer/videothumbnailerc.h>

#include <QFile>

#include <memory>

namespace cradix::videoframes {

namespace {

struct ThumbnailerCloser
{
    void operator()(video_thumbnailer *thumbnailer) const { video_thumbnailer_destroy(thumbnailer); }
};
struct ImageDataCloser
{
    void operator()(image_data *data) const { video_thumbnailer_destroy_image_data(data); }
};

// One attempt: at `seekTime` ("hh:mm:ss") when given, else at `percentage` of the length.
QImage attempt(const QByteArray &file, int side, QByteArray seekTime, int percentage)
{
    std::unique_ptr<video_thumbnailer, ThumbnailerCloser> thumbnailer(video_thumbnailer_create());
    std::unique_ptr<image_data, ImageDataCloser> data(video_thumbnailer_create_image_data());
    if (!thumbnailer || !data)
        return {};
    video_thumbnailer_set_size(thumbnailer.get(), side, 0);
    thumbnailer->thumbnail_image_type = Rgb;
    thumbnailer->maintain_aspect_ratio = 1;
    thumbnailer->overlay_film_strip = 0;
    thumbnailer->seek_percentage = percentage;
    // The text stays ours: the thumbnailer lets go of it before it goes.
    thumbnailer->seek_time = seekTime.isEmpty() ? nullptr : seekTime.data();
    const int failed = video_thumbnailer_generate_thumbnail_to_buffer(thumbnailer.get(), file.constData(), data.get());
    thumbnailer->seek_time = nullptr;
    if (failed != 0)
        return {};
    const int width = data->image_data_width;
    const int height = data->image_data_height;
    if (width <= 0 || height <= 0 || data->image_data_size < width * height * 3)
        return {};
    return QImage(data->image_data_ptr, width, height, width * 3, QImage::Format_RGB888).copy();
}

// Whether a frame is (nearly) all black: the start of a fade-in, or a camera's first frame.
bool dark(const QImage &picture)
{
    qint64 sum = 0;
    int samples = 0;
    const int stepX = qMax(1, picture.width() / 16);
    const int stepY = qMax(1, picture.height() / 16);
    for (int y = stepY / 2; y < picture.height(); y += stepY) {
        for (int x = stepX / 2; x < picture.width(); x += stepX) {
            sum += qGray(picture.pixel(x, y));
            ++samples;
        }
    }
    return samples == 0 || sum / samples < 24;
}

} // namespace

QImage frame(const QString &path, int side)
{
    const QByteArray file = QFile::encodeName(path);
    // A second in, then further on while the frame found is black; a video shorter than a second
    // (where seeking by time fails) at a tenth of its length.
    const struct
    {
        QByteArray time;
        int percentage;
    } places[] = {{QByteArrayLiteral("00:00:01"), 10}, {QByteArray(), 10}, {QByteArrayLiteral("00:00:03"), 10},
                  {QByteArray(), 30}, {QByteArray(), 50}};
    QImage first;
    for (const auto &place : places) {
        const QImage picture = attempt(file, side, place.time, place.percentage);
        if (picture.isNull())
            continue;
        if (!dark(picture)) {
            first = picture;
            break;
        }
        if (first.isNull())
            first = picture;
    }
    if (!first.isNull() && (first.width() > side || first.height() > side))
        first = first.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return first;
}

} // namespace cradix::videoframes
