#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/pipeline/PictureLayout.h"
#include "FfmpegWrapper/preview/FrameCursor.h"
#include "FfmpegWrapper/preview/FrameFilter.h"

namespace Preview {

class BitmapSubtitles;
class TextSubtitleCopy;

struct PictureSizes
{
    QSize source; // Empty for no source pictures.
    QSize render; // Empty for the size of the frame.
    OutputFrame frame;
};

// Walks through the video of an input and makes its pictures. It knows nothing of time passing. Positions count from
// the input's start offset.
class PicturePlayer
{
public:
    struct Callbacks
    {
        Engine::Interrupt interrupt;
        std::function<void(const QString&)> log;
        std::function<void()> subtitlesArrived; // Called on another thread; the picture is to be made again.
    };

    // The input must have video. Null when that cannot be read.
    static std::unique_ptr<PicturePlayer> open(const CIInput& input, const PictureSizes& sizes, Callbacks callbacks);
    ~PicturePlayer();

    // The same input, with other edits or another subtitle choice.
    void setEdits(const CIInput& input);

    void seek(double position);
    void advance() { m_frames.advance(); }
    bool hasFrame() const { return bool(m_frames.current()); }
    double position() const { return m_frames.current().position - m_startOffset; }
    // Infinite after the last frame.
    double nextPosition();
    // Where the video ends; infinite before the last frame.
    double knownEnd();

    // Of the current frame, which must exist. Null when the picture cannot be made.
    QImage sourcePicture();
    QImage renderedPicture();
    QImage snapshot();

private:
    PicturePlayer(std::unique_ptr<Engine::FrameReader> reader, const CIInput& input, const PictureSizes& sizes,
                  Callbacks callbacks);

    void openSubtitles();
    QImage render(FrameFilter& filter, const QSize& size);
    QImage renderWithoutWatermark(FrameFilter& filter, const QSize& size);

    CIInput m_input;
    PictureSizes m_sizes;
    const double m_startOffset;
    const Callbacks m_callbacks;

    FrameCursor m_frames;
    FrameFilter m_sourceFilter;
    FrameFilter m_renderFilter;
    std::unique_ptr<BitmapSubtitles> m_bitmapSubtitles;
    std::unique_ptr<TextSubtitleCopy> m_textSubtitles;
};

} // namespace Preview
