#pragma once

#include "FfmpegWrapper/source/Decoder.h"
#include "FfmpegWrapper/source/Demuxer.h"

#include <QRectF>

#include <deque>

namespace Preview {

// The pictures of a bitmap subtitle stream, read around the position that is asked for.
class BitmapSubtitles
{
public:
    // Null when the stream cannot be read.
    static std::unique_ptr<BitmapSubtitles> open(const Engine::MediaSource& source, const AVSubtitleInfo& stream,
                                                 const AVVideoInfo& video, bool forcedOnly,
                                                 const Engine::Interrupt& interrupt);

    // A transparent canvas with what is shown that many seconds into the source; null when nothing is.
    const AVFrame* canvasAt(double position);
    // Where the caption that canvasAt() has last answered lies, in fractions of its canvas.
    QRectF shownPlace() const { return m_captions.empty() ? QRectF() : m_captions.front().place; }

private:
    // Shown until its end, or until the next one starts.
    struct Caption
    {
        double start = 0;
        double end = 0;
        Engine::AvPtr<AVSubtitle> subtitle;
        Engine::FramePtr canvas = nullptr; // Painted when first shown.
        QRectF place;
    };

    BitmapSubtitles() = default;

    void readUpTo(double position);
    void decode(AVPacket& packet);
    Engine::FramePtr paint(const AVSubtitle& subtitle, QRectF& place) const;

    std::unique_ptr<Engine::Demuxer> m_demuxer;
    std::unique_ptr<Engine::Decoder> m_decoder;
    const AVStream* m_stream = nullptr;
    const AVStream* m_video = nullptr;
    QSize m_videoSize;
    bool m_forcedOnly = false;

    std::deque<Caption> m_captions;
    double m_lastAsked = 0;
    double m_readUpTo = 0;
};

} // namespace Preview
