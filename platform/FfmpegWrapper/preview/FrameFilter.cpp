/*
 * Turns the cursor's current frame into a picture by running it through a filter graph that is
 * kept between calls. apply() wraps the given graph with sources and a sink, builds it if needed,
 * feeds the frame and takes out the result; if none comes, the following frame or the end of input
 * is fed to push it out. m_lastFed and m_lastTaken keep the times rising and prevent a frame from
 * being fed twice.
 */
#include "FfmpegWrapper/preview/FrameFilter.h"

#include "FfmpegWrapper/pipeline/FilterGraph.h"
#include "FfmpegWrapper/preview/FrameCursor.h"
#include "FfmpegWrapper/source/Orientation.h"

#include <limits>
#include <tuple>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace Preview {
namespace {

// The whole name, with the part after the @, is what feed() and takeFrameAt() look the filters up
// by.
constexpr auto VideoSource = "buffer@video";
constexpr auto SubtitleSource = "buffer@subtitle";
constexpr auto Sink = "buffersink@picture";
constexpr AVRational Microseconds = {1, AV_TIME_BASE};
// Each scaling filter starts this many threads of its own, and the decoder needs the cores more.
constexpr int FilterThreads = 2;

qint64 timeOf(const Engine::TimedFrame& frame)
{
    return qRound64(frame.position * AV_TIME_BASE);
}

QString sourceFilter(const char* name, const AVFrame& frame)
{
    // The time base matches timeOf(), so its values can be used as timestamps directly.
    return QString::asprintf("%s=video_size=%dx%d:pix_fmt=%d:time_base=1/%d:pixel_aspect=1", name, frame.width,
                             frame.height, frame.format, AV_TIME_BASE);
}

bool haveSameFormat(const AVFrame& one, const AVFrame& other)
{
    return one.width == other.width && one.height == other.height && one.format == other.format;
}

QString withSourcesAndSink(const QString& graph, const FrameCursor& frames, const AVFrame* subtitleCanvas)
{
    const QString upright = Engine::Orientation::of(frames.reader().stream()).filter();
    Pipeline::FilterGraph whole({});
    // Size and pixel format become part of the text, so a frame or canvas of another format
    // changes the text and makes apply() build anew.
    whole.addChain({}, {sourceFilter(VideoSource, *frames.current().frame), upright}, {FrameFilter::VideoPad});
    if (subtitleCanvas)
        whole.addChain({}, {sourceFilter(SubtitleSource, *subtitleCanvas)}, {FrameFilter::SubtitlePad});
    whole.addGraph(graph);
    // Ends in the pixel layout that imageOf() copies byte for byte into a QImage.
    whole.addChain({FrameFilter::OutputPad}, {QString("format=") + av_get_pix_fmt_name(AV_PIX_FMT_0RGB32), Sink}, {});
    return whole.text();
}

QImage imageOf(const AVFrame& frame)
{
    QImage image(frame.width, frame.height, QImage::Format_RGB32);
    if (!image.isNull()) {
        // At four bytes a pixel the image's rows have no padding: 100 pixels take 400 bytes. The
        // frame's rows may be longer, so they are copied one by one.
        const int rowBytes = int(image.bytesPerLine());
        av_image_copy_plane(image.bits(), rowBytes, frame.data[0], frame.linesize[0], rowBytes, frame.height);
    }
    return image;
}

} // namespace

QImage FrameFilter::apply(const QString& graph, FrameCursor& frames, const AVFrame* subtitleCanvas)
{
    const qint64 time = timeOf(frames.current());
    const QString text = withSourcesAndSink(graph, frames, subtitleCanvas);
    // Filters keep state from earlier frames and expect rising times, so asking for the same frame
    // again also builds anew. The cursor must have a current frame.
    if ((!m_graph || text != m_text || time <= m_lastTaken) && !build(text))
        return {};

    if (subtitleCanvas)
        feed(SubtitleSource, subtitleCanvas, time);
    // The frame may have gone in already, as the one fed ahead for its predecessor: after showing
    // 0 and feeding 40000 ahead, the call for 40000 feeds no video.
    if (time > m_lastFed) {
        feed(VideoSource, frames.current().frame.get(), time);
        m_lastFed = time;
    }
    m_lastTaken = time;

    Engine::FramePtr picture = takeFrameAt(time);
    if (!picture)
        picture = takeHeldBackFrame(frames);
    return picture ? imageOf(*picture) : QImage();
}

bool FrameFilter::build(const QString& text)
{
    m_text = text;
    // The lowest value makes the first frame count as new, whatever its time.
    m_lastFed = m_lastTaken = std::numeric_limits<qint64>::min();
    m_graph.reset(avfilter_graph_alloc());
    // Has to be set before parsing adds the filters.
    m_graph->nb_threads = FilterThreads;
    if (avfilter_graph_parse_ptr(m_graph.get(), text.toUtf8().constData(), nullptr, nullptr, nullptr) < 0
        || avfilter_graph_config(m_graph.get(), nullptr) < 0) {
        // m_text stays, but the missing graph makes the next apply() try again.
        reset();
    }
    return bool(m_graph);
}

void FrameFilter::feed(const char* source, const AVFrame* frame, qint64 time)
{
    // The source takes over the reference it is given, and the time is set on it, so a clone
    // spares the caller's frame without copying its pixels.
    const Engine::FramePtr stamped(frame ? av_frame_clone(frame) : nullptr);
    if (stamped)
        stamped->pts = time;
    // A frame that is refused shows as a picture that never comes out.
    std::ignore = av_buffersrc_add_frame(avfilter_graph_get_filter(m_graph.get(), source), stamped.get());
}

// Passes over a frame that was fed ahead and then never asked for.
Engine::FramePtr FrameFilter::takeFrameAt(qint64 time)
{
    AVFilterContext* sink = avfilter_graph_get_filter(m_graph.get(), Sink);
    Engine::FramePtr frame(av_frame_alloc());
    while (av_buffersink_get_frame(sink, frame.get()) >= 0) {
        // Filters may change the time base: 80000 at 1/2000000 is the same moment as 40000
        // microseconds.
        if (av_compare_ts(frame->pts, av_buffersink_get_time_base(sink), time, Microseconds) >= 0)
            return frame;
        av_frame_unref(frame.get());
    }
    return nullptr;
}

// Deinterlacing gives a frame up only when it has seen the next one, or the end.
Engine::FramePtr FrameFilter::takeHeldBackFrame(FrameCursor& frames)
{
    const Engine::TimedFrame& next = frames.following();
    // The source was set up for one format, so a following frame of another one cannot be fed, and
    // the input is ended instead.
    if (next && timeOf(next) > m_lastFed && haveSameFormat(*next.frame, *frames.current().frame)) {
        m_lastFed = timeOf(next);
        feed(VideoSource, next.frame.get(), m_lastFed);
        return takeFrameAt(m_lastTaken);
    }

    feed(VideoSource, nullptr, 0);
    Engine::FramePtr frame = takeFrameAt(m_lastTaken);
    // A graph that has seen the end takes no more frames, so the next apply() has to build a new
    // one. The frame holds its own reference to its pixels and outlives the graph.
    reset();
    return frame;
}

} // namespace Preview
