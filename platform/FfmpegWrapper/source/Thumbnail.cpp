/*
 * Takes one frame of a video and makes a still picture of the requested size from it.
 * takeThumbnail() seeks, decodes and finds the size that fits; upright() turns the frame as it is
 * displayed, with scaled() converting it to RGB first. A step that yields no picture ends in a
 * null image.
 */
#include "FfmpegWrapper/source/Thumbnail.h"

#include "FfmpegWrapper/source/FrameReader.h"
#include "FfmpegWrapper/source/Orientation.h"

#include <QPainter>

#include <algorithm>

namespace Engine {

namespace {

// Many videos open on black, so the frame is taken a little way in.
constexpr double ShareOfLength = 0.1;
// In seconds. A video of 300 seconds is read at 30, and one of 7200 at 60 instead of 720.
constexpr double LatestPosition = 60;

QImage scaled(const AVFrame& frame, const QSize& size)
{
    const AvPtr<SwsContext> scaler(sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), size.width(),
                                                  size.height(), AV_PIX_FMT_RGB32, SWS_AREA | SWS_FULL_CHR_H_INT,
                                                  nullptr, nullptr, nullptr));
    // The scaler writes whole blocks of pixels, for which the lines of a QImage have no room.
    const FramePtr result(av_frame_alloc());
    if (!scaler || !result)
        return {};

    // Contrast and saturation are fixed-point numbers with 16 fractional bits, so this is 1.0 and
    // leaves them unchanged.
    constexpr int Unity = 1 << 16;
    const int* matrix = sws_getCoefficients(frame.colorspace);
    sws_setColorspaceDetails(scaler.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, Unity, Unity);
    if (sws_scale_frame(scaler.get(), result.get(), &frame) < 0)
        return {};
    // The inner QImage only wraps the frame's memory, which is freed on return, so the pixels have
    // to be copied.
    return QImage(result->data[0], size.width(), size.height(), result->linesize[0], QImage::Format_ARGB32).copy();
}

// The size is the one after turning: for 320x180 and a quarter turn, the frame is scaled to
// 180x320 first. Mirroring follows the turn.
QImage upright(const AVFrame& frame, const Orientation& orientation, const QSize& size)
{
    return scaled(frame, orientation.swapsSides() ? size.transposed() : size)
        .transformed(QTransform().rotate(90 * orientation.quarterTurns))
        .mirrored(orientation.mirrored, false);
}

} // namespace

QImage takeThumbnail(std::unique_ptr<Demuxer> demuxer, const AVFileMediaInfo& info, const QSize& size)
{
    if (info.videoStreams.isEmpty() || size.isEmpty())
        return {};
    const AVVideoInfo& video = info.videoStreams.first();
    const auto reader = FrameReader::open(std::move(demuxer), video, Decoder::Tuning::FirstFrame);
    if (!reader)
        return {};

    reader->seekRoughly(std::min(info.duration * ShareOfLength, LatestPosition));
    TimedFrame taken = reader->next();
    // A file that was cut short may end before that.
    if (!taken && reader->seekRoughly(0))
        taken = reader->next();
    if (!taken)
        return {};

    // A 16:9 video in 320x240 gives 320x180, with 30 black lines above and below. Very long shapes
    // could round down to 0, hence the least size.
    const QSize fitted = video.displayAspect().scaled(size, Qt::KeepAspectRatio).expandedTo({1, 1});
    const QImage picture = upright(*taken.frame, Orientation::of(reader->stream()), fitted);
    if (picture.isNull())
        return {};

    QImage thumbnail(size, QImage::Format_RGB32);
    thumbnail.fill(Qt::black);
    QPainter(&thumbnail).drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, picture);
    return thumbnail;
}

} // namespace Engine
