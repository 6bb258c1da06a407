#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/pipeline/PictureGraph.h"
#include "FfmpegWrapper/source/Demuxer.h"
#include "FfmpegWrapper/source/SubtitleScript.h"

#include <memory>

#include <optional>
#include <vector>

namespace Engine {

struct OutputFormat;

// The stretch of one source file that a conversion reads.
struct Reading
{
    // How much the result may fall short before that looks like a loss: stated lengths are seldom exact.
    double tolerance() const;
    // Whether the source really has data up to the end of the expected length.
    bool isComplete(const Interrupt& interrupt) const;

    MediaSource source;
    AVFileMediaInfo info;
    double start = 0;
    // What the chosen streams are said to hold from the start on; 0 when nobody knows.
    double expectedLength = 0;
    // For a sound whose timestamps are useless: it is read from its beginning, and the samples tell the time.
    bool countsSamples = false;
};

// What one input gives to an output. The streams are those that the output takes.
struct Segment
{
    // Nothing when a source cannot be opened; the address of that one is then given to the last argument, unless the
    // input names no file at all. This reads from the sources.
    static std::optional<Segment> of(const CIInput& input, const OutputFormat& format, const Interrupt& interrupt,
                                     QString* unopened = nullptr);

    // The reading that lasts longest.
    const Reading& longestReading() const;

    CIInput input;
    // One, or two when the sound is read apart: the picture comes from the first, the sound from the last.
    std::vector<Reading> readings;
    // Nothing for all that the source has, which may be more than it states.
    std::optional<double> length;
    // The picture to be seen at the start came well before it, as in a screen recording while nothing moves.
    bool startsOnHeldPicture = false;

    std::optional<AVVideoInfo> video;
    std::optional<AVAudioInfo> audio;
    std::optional<AVSubtitleInfo> bitmapSubtitles;
    // Where the bitmap subtitles lie, wherever the picture that is kept may leave some out or turn them.
    std::vector<Pipeline::BitmapCaption> bitmapCaptions;
    Pipeline::TextSubtitles textSubtitles;
    // The script of the text subtitles where it names places that a crop or a turn moves; null elsewhere.
    std::shared_ptr<const SubtitleScript> textScript;
};

} // namespace Engine
