/*
 * Makes the pictures of a preview from the video of one input. The caller seeks or advances a
 * cursor over the decoded frames, then asks for a source picture, a rendered picture or a snapshot
 * of the current frame. For the last two, the edits, the watermark and the subtitles become a
 * filter graph that is applied to that frame. The cursor works in the file's own time, so the
 * start offset is added on the way in and taken off on the way out.
 */
#include "FfmpegWrapper/preview/PicturePlayer.h"

#include "FfmpegWrapper/pipeline/PictureGraph.h"
#include "FfmpegWrapper/preview/BitmapSubtitles.h"
#include "FfmpegWrapper/preview/TextSubtitleCopy.h"

#include <QFileInfo>

namespace Preview {

std::unique_ptr<PicturePlayer> PicturePlayer::open(const CIInput& input, const PictureSizes& sizes, Callbacks callbacks)
{
    // Without the disc's tables the disc is read here, which may take as long as a damaged drive makes it.
    const auto source = Engine::MediaSource::resolve(*input.GetMainInput(), callbacks.interrupt);
    auto reader =
        source ? Engine::FrameReader::open(*source, *input.GetFirstEnabledVideoInfo(), callbacks.interrupt) : nullptr;
    if (!reader)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<PicturePlayer>(new PicturePlayer(std::move(reader), input, sizes, std::move(callbacks)));
}

PicturePlayer::PicturePlayer(std::unique_ptr<Engine::FrameReader> reader, const CIInput& input,
                             const PictureSizes& sizes, Callbacks callbacks)
    : m_input(input)
    , m_sizes(sizes)
    , m_startOffset(input.GetMainInput()->startOffset)
    , m_callbacks(std::move(callbacks))
    , m_frames(std::move(reader))
{
    if (m_sizes.frame.size.isEmpty()) {
        const AVVideoInfo* video = input.GetFirstEnabledVideoInfo();
        m_sizes.frame = {video->size(), video->displayAspect()};
    }
    openSubtitles();
}

PicturePlayer::~PicturePlayer() = default;

void PicturePlayer::setEdits(const CIInput& input)
{
    // Compared before m_input is overwritten. Other edits keep the open subtitles, and with them a
    // text copy that has already arrived.
    const bool otherSubtitles = input.enabledSubtitleStream() != m_input.enabledSubtitleStream()
                                || input.forcedSubtitlesOnly != m_input.forcedSubtitlesOnly;
    m_input = input;
    // A watermark may have been drawn again under the same name.
    m_renderFilter.reset();
    if (otherSubtitles)
        openSubtitles();
}

void PicturePlayer::openSubtitles()
{
    // Both are dropped first, so at most one kind is open, and none when no stream is chosen.
    m_bitmapSubtitles.reset();
    m_textSubtitles.reset();
    const AVSubtitleInfo* stream = m_input.GetSubtitleInfo(m_input.enabledSubtitleStream());
    if (!stream)
        return;

    const Engine::MediaSource& source = m_frames.reader().demuxer().source();
    if (stream->bitmap) {
        m_bitmapSubtitles = BitmapSubtitles::open(source, *stream, *m_input.GetFirstEnabledVideoInfo(),
                                                  m_input.forcedSubtitlesOnly, m_callbacks.interrupt);
    } else {
        // render() leaves text subtitles out as long as the copy has no path.
        m_textSubtitles = std::make_unique<TextSubtitleCopy>(source, *stream, m_callbacks.subtitlesArrived);
    }
}

void PicturePlayer::seek(double position)
{
    m_frames.seek(m_startOffset + position);
    m_renderFilter.reset();
}

double PicturePlayer::nextPosition()
{
    const Engine::TimedFrame& next = m_frames.following();
    return next ? next.position - m_startOffset : qInf();
}

double PicturePlayer::knownEnd()
{
    // Only the last frame can tell the end: one at 9.96 that lasts 0.04 gives 10.
    return m_frames.following() ? qInf() : position() + m_frames.current().duration;
}

QImage PicturePlayer::sourcePicture()
{
    if (m_sizes.source.isEmpty())
        return {};
    return m_sourceFilter.apply(QString::asprintf("[%s]scale=%d:%d:flags=bilinear[%s]", FrameFilter::VideoPad,
                                                  m_sizes.source.width(), m_sizes.source.height(),
                                                  FrameFilter::OutputPad),
                                m_frames);
}

QImage PicturePlayer::renderedPicture()
{
    return render(m_renderFilter, m_sizes.render);
}

QImage PicturePlayer::snapshot()
{
    // A filter of its own, so that m_renderFilter is left as it is for the next rendered picture.
    FrameFilter filter;
    return render(filter, {});
}

QImage PicturePlayer::render(FrameFilter& filter, const QSize& size)
{
    // The filter that reads the watermark cannot be interrupted, and reading a pipe or a device may never end.
    const QString watermark = m_input.watermark.file.toString();
    if (!watermark.isEmpty() && !QFileInfo(watermark).isFile())
        return renderWithoutWatermark(filter, size);

    // The captions are looked up by the file's own time, without the start offset taken off.
    const AVFrame* canvas = m_bitmapSubtitles ? m_bitmapSubtitles->canvasAt(m_frames.current().position) : nullptr;
    Pipeline::PictureRequest request;
    request.frame = m_sizes.frame;
    request.renderSize = size;
    if (m_textSubtitles && !m_textSubtitles->path().isEmpty()) {
        request.textSubtitles.scriptSize = m_textSubtitles->scriptSize();
        // scriptPlacing() is handed the request as filled so far, so the frame, the render size
        // and the script size have to be set before this.
        request.textSubtitles.path = m_textSubtitles->pathFor(Pipeline::scriptPlacing(m_input, request));
    }
    request.videoPad = FrameFilter::VideoPad;
    request.bitmapSubtitlePad = canvas ? FrameFilter::SubtitlePad : "";
    if (canvas)
        request.bitmapCaptions = {{0, m_bitmapSubtitles->shownPlace()}};
    request.outputPad = FrameFilter::OutputPad;

    // A null picture is blamed on the watermark if there is one, and tried again without it.
    QImage picture = filter.apply(Pipeline::pictureGraph(m_input, request), m_frames, canvas);
    if (!picture.isNull() || watermark.isEmpty())
        return picture;
    return renderWithoutWatermark(filter, size);
}

// An editor replaces the file of a text watermark at each keystroke, and the next edit names the new one.
QImage PicturePlayer::renderWithoutWatermark(FrameFilter& filter, const QSize& size)
{
    m_callbacks.log("Cannot draw the watermark " + m_input.watermark.file.toString());
    // This ends the recursion, as the next render() finds no watermark and returns whatever it
    // gets. The name stays cleared until setEdits() brings another, so the failure is not logged
    // again for each frame.
    m_input.watermark.file.clear();
    return render(filter, size);
}

} // namespace Preview
