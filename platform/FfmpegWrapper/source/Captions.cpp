/*
 * Finds when and where a bitmap subtitle stream paints something, and works out the sizes that its
 * coordinates refer to. captionsOf reads packets from a little before the wanted start, decodes
 * each, and asks placeOf for the area painted, which joins the painted parts of the rectangles
 * that isShown lets through. scriptSizeOf stands apart from this path: it only parses a text
 * decoder's header.
 */
#include "FfmpegWrapper/source/Captions.h"

#include "FfmpegWrapper/source/Decoder.h"

#include <algorithm>
#include <span>

namespace Engine {
namespace {

// In seconds: the longest that a caption can have been showing at the start.
constexpr double LookBack = 15;

// A disc's object is often as wide as the picture, with its text painted in the middle and the rest transparent.
QRect paintedPart(const AVSubtitleRect& rect)
{
    const QRect bounds(rect.x, rect.y, rect.w, rect.h);
    if (!rect.data[0] || !rect.data[1] || bounds.isEmpty())
        return bounds;
    const std::span palette(reinterpret_cast<const quint32*>(rect.data[1]), std::max(0, rect.nb_colors));
    // The alpha is the top byte of a palette entry. An index beyond the palette counts as
    // transparent instead of being looked up.
    const auto painted = [&palette](quint8 colour) { return colour < palette.size() && palette[colour] >> 24 != 0; };
    QRect part;
    for (int y = 0; y < rect.h; ++y) {
        const std::span row(rect.data[0] + qsizetype(y) * rect.linesize[0], rect.w);
        const auto first = std::find_if(row.begin(), row.end(), painted);
        if (first == row.end())
            continue;
        // Searching from the right gives one past the last painted pixel as rend minus last. In a
        // row 10 wide with pixels 3 to 6 painted that is 7, so the width is 7 - 3 = 4.
        const auto last = std::find_if(row.rbegin(), row.rend(), painted);
        part |= QRect(int(first - row.begin()), y, int((row.rend() - last) - (first - row.begin())), 1);
    }
    // Stays null when nothing is painted, so joining it in placeOf adds nothing.
    return part.translated(bounds.topLeft());
}

} // namespace

QSize canvasSizeOf(const AVCodecContext& decoder, const QSize& picture)
{
    const QSize own(decoder.width, decoder.height);
    return own.isEmpty() ? picture : own;
}

QSize scriptSizeOf(const AVCodecContext& decoder)
{
    const QByteArray header(reinterpret_cast<const char*>(decoder.subtitle_header), decoder.subtitle_header_size);
    int width = 0;
    int height = 0;
    for (const QByteArray& line : header.split('\n')) {
        const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
        if (line.startsWith("PlayResX:"))
            width = value.toInt();
        else if (line.startsWith("PlayResY:"))
            height = value.toInt();
    }
    // As the renderer completes a script that gives one of the two, or neither.
    if (width <= 0 && height <= 0)
        return Pipeline::DefaultScriptSize;
    // At most one is missing from here on: a width of 640 alone gives 480, a height of 480 alone
    // gives 640.
    if (height <= 0)
        height = width * 3 / 4;
    if (width <= 0)
        width = height * 4 / 3;
    return {width, height};
}

bool isShown(const AVSubtitleRect& rect, bool forcedOnly)
{
    return rect.type == SUBTITLE_BITMAP && (!forcedOnly || rect.flags & AV_SUBTITLE_FLAG_FORCED);
}

QRectF placeOf(const AVSubtitle& subtitle, const QSize& canvas, bool forcedOnly)
{
    QRect painted;
    for (const AVSubtitleRect* rect : std::span(subtitle.rects, subtitle.num_rects)) {
        if (isShown(*rect, forcedOnly))
            painted |= paintedPart(*rect);
    }
    if (painted.isEmpty() || canvas.isEmpty())
        return {};
    // On a canvas of 720 x 576, an area of 360 x 72 at (180, 432) becomes 0.5 x 0.125 at (0.25,
    // 0.75).
    return {double(painted.x()) / canvas.width(), double(painted.y()) / canvas.height(),
            double(painted.width()) / canvas.width(), double(painted.height()) / canvas.height()};
}

std::optional<std::vector<Pipeline::BitmapCaption>> captionsOf(const MediaSource& source, const AVSubtitleInfo& stream,
                                                               const AVVideoInfo& video, double start,
                                                               std::optional<double> length, bool forcedOnly,
                                                               const Interrupt& interrupt)
{
    const std::unique_ptr<Demuxer> demuxer = Demuxer::open(source, interrupt);
    const AVStream* subtitles = demuxer ? demuxer->select(stream) : nullptr;
    const std::unique_ptr<Decoder> decoder = subtitles ? Decoder::open(*subtitles) : nullptr;
    if (!decoder || !demuxer->seek(std::max(0.0, start - LookBack)))
        return std::nullopt;

    const QSize canvas = canvasSizeOf(decoder->context(), video.size());
    const double end = length ? start + *length : qInf();
    std::vector<Pipeline::BitmapCaption> captions;
    while (const PacketPtr packet = demuxer->read()) {
        const AvPtr<AVSubtitle> subtitle = decoder->decodeSubtitle(*packet);
        if (!subtitle || subtitle->pts == AV_NOPTS_VALUE)
            continue;
        // The decoder gives pts in microseconds, while positionOf takes the stream's ticks: at
        // 1/90000, 2000000 becomes 180000. The display time is in milliseconds.
        const qint64 timestamp = av_rescale_q(subtitle->pts, {1, AV_TIME_BASE}, subtitles->time_base);
        const double shown = demuxer->positionOf(timestamp, *subtitles) + subtitle->start_display_time / 1000.0;
        if (shown >= end)
            break;
        const QRectF place = placeOf(*subtitle, canvas, forcedOnly);
        if (place.isEmpty())
            continue;
        // Only the last of those that begin before the start can still be showing there.
        if (shown <= start)
            captions.clear();
        // Negative for one that began earlier: shown at 57.5 with a start of 60 gives -2.5.
        captions.push_back({shown - start, place});
    }
    // The read answers null for an interrupt as for the end, so without this a list cut short
    // would pass for a complete one.
    if (demuxer->isInterrupted())
        return std::nullopt;
    return captions;
}

} // namespace Engine
