/*
 * Reads a bitmap subtitle stream alongside the video and paints the caption that is due at a
 * position. canvasAt() drives everything: it seeks if it must, lets readUpTo() queue decoded
 * captions in order, drops those that are over, and paints the front one on first use. Positions
 * that move forward in small steps are cheap, while a step back means a new seek.
 */
#include "FfmpegWrapper/preview/BitmapSubtitles.h"

#include "FfmpegWrapper/source/Captions.h"

#include <QRect>

#include <algorithm>
#include <span>

namespace Preview {
namespace {

// In seconds: the longest that a caption found after a seek can have been showing, and the furthest that its packet is
// taken to lie behind the video's.
constexpr double LookBack = 15;
constexpr double LookAhead = 2;

void paintRect(AVFrame& canvas, const AVSubtitleRect& rect)
{
    const auto* palette = reinterpret_cast<const quint32*>(rect.data[1]);
    // Rectangles may reach beyond the canvas. An empty intersection has its bottom above its top,
    // so nothing is painted then.
    const QRect visible = QRect(rect.x, rect.y, rect.w, rect.h) & QRect(0, 0, canvas.width, canvas.height);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        // Skips what is cut off: for a rectangle at x = -10, each row starts at its eleventh byte.
        // Every byte is an index into the palette.
        const quint8* from = rect.data[0] + (y - rect.y) * rect.linesize[0] + (visible.left() - rect.x);
        auto* to = reinterpret_cast<quint32*>(canvas.data[0] + y * canvas.linesize[0]) + visible.left();
        std::transform(from, from + visible.width(), to, [palette](quint8 colour) { return palette[colour]; });
    }
}

} // namespace

std::unique_ptr<BitmapSubtitles> BitmapSubtitles::open(const Engine::MediaSource& source, const AVSubtitleInfo& stream,
                                                       const AVVideoInfo& video, bool forcedOnly,
                                                       const Engine::Interrupt& interrupt)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<BitmapSubtitles> subtitles(new BitmapSubtitles);
    subtitles->m_videoSize = video.size();
    subtitles->m_forcedOnly = forcedOnly;
    subtitles->m_demuxer = Engine::Demuxer::open(source, interrupt);
    if (!subtitles->m_demuxer)
        return nullptr;

    // The video's packets tell how far reading has got, where the next caption may be minutes away.
    subtitles->m_video = subtitles->m_demuxer->select(video);
    subtitles->m_stream = subtitles->m_demuxer->select(stream);
    // A missing stream leaves the decoder null as well, so the test below covers each of these
    // failures.
    if (subtitles->m_video && subtitles->m_stream)
        subtitles->m_decoder = Engine::Decoder::open(*subtitles->m_stream);
    return subtitles->m_decoder ? std::move(subtitles) : nullptr;
}

const AVFrame* BitmapSubtitles::canvasAt(double position)
{
    // Captions that are over have been dropped, so going back needs a new read. Going forward
    // seeks only past a gap: with nothing read yet, position 10 reads on from 0, but position 100
    // seeks to 85.
    if (position < m_lastAsked || position - LookBack > m_readUpTo) {
        m_readUpTo = std::max(0.0, position - LookBack);
        m_demuxer->seek(m_readUpTo);
        m_decoder->flush();
        m_captions.clear();
    }
    m_lastAsked = position;
    readUpTo(position + LookAhead);

    // The next caption ends the one before, even if that one has no end of its own or a later one.
    while (m_captions.size() > 1 && m_captions[1].start <= position)
        m_captions.pop_front();
    if (m_captions.empty() || position < m_captions.front().start || position >= m_captions.front().end)
        return nullptr;

    Caption& caption = m_captions.front();
    // A caption that paints to nothing stays null and is tried again on the next call.
    if (!caption.canvas)
        caption.canvas = paint(*caption.subtitle, caption.place);
    // The queued caption keeps owning the canvas, so the pointer is good only until a later call
    // drops that caption.
    return caption.canvas.get();
}

void BitmapSubtitles::readUpTo(double position)
{
    // Subtitle packets do not move m_readUpTo, so a long stretch without captions still ends the
    // loop. At the end of the source it stays behind, and the next call tries to read again.
    while (m_readUpTo < position) {
        const Engine::PacketPtr packet = m_demuxer->read();
        if (!packet)
            return;
        // Decoding times rise in the order of the packets, while display times can jump back with
        // reordered frames.
        const qint64 timestamp = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        if (packet->stream_index == m_stream->index)
            decode(*packet);
        else if (timestamp != AV_NOPTS_VALUE)
            m_readUpTo = m_demuxer->positionOf(timestamp, *m_video);
    }
}

void BitmapSubtitles::decode(AVPacket& packet)
{
    Engine::AvPtr<AVSubtitle> subtitle = m_decoder->decodeSubtitle(packet);
    if (!subtitle || subtitle->pts == AV_NOPTS_VALUE)
        return;

    // The decoded time counts in microseconds, but positionOf() is given ticks of the stream: at a
    // time base of 1/1000, 5000000 becomes 5000.
    const qint64 timestamp = av_rescale_q(subtitle->pts, {1, AV_TIME_BASE}, m_stream->time_base);
    const double position = m_demuxer->positionOf(timestamp, *m_stream);
    const double start = position + subtitle->start_display_time / 1000.0;
    // Without a display time the caption stays until the next one starts.
    const double end = subtitle->end_display_time > 0 ? position + subtitle->end_display_time / 1000.0 : qInf();
    m_captions.push_back({start, end, std::move(subtitle), nullptr, {}});
}

Engine::FramePtr BitmapSubtitles::paint(const AVSubtitle& subtitle, QRectF& place) const
{
    const QSize size = Engine::canvasSizeOf(m_decoder->context(), m_videoSize);
    place = Engine::placeOf(subtitle, size, m_forcedOnly);
    if (place.isEmpty())
        return nullptr;
    Engine::FramePtr canvas(av_frame_alloc());
    canvas->format = AV_PIX_FMT_RGB32;
    canvas->width = size.width();
    canvas->height = size.height();
    if (av_frame_get_buffer(canvas.get(), 0) < 0)
        return nullptr;

    // The new buffer's contents are undefined, and zero is a fully transparent pixel. The line
    // size counts bytes, padding included.
    std::fill_n(canvas->data[0], canvas->linesize[0] * canvas->height, 0);
    for (const AVSubtitleRect* rect : std::span(subtitle.rects, subtitle.num_rects)) {
        if (Engine::isShown(*rect, m_forcedOnly))
            paintRect(*canvas, *rect);
    }
    return canvas;
}

} // namespace Preview
