/*
 * Works out which seconds of an input are played, and where its streams should run out if nothing
 * is missing.
 */
#include "FfmpegWrapper/preview/PlayRange.h"

#include "FfmpegWrapper/CIInput.h"

#include <algorithm>

namespace Preview {
namespace {

// Seconds by which the streams of an intact file may end before the length that it states.
constexpr double LengthTolerance = 1;

bool hasSureLength(const CIInputFile& file)
{
    return file.mediaInfo.duration > 0 && (file.excerpt || !file.mediaInfo.durationEstimated);
}

double chosenStreamsEnd(const CIInput& input)
{
    const CIInputFile& file = *input.GetMainInput();
    const AVStreamInfo* video = input.GetFirstEnabledVideoInfo();
    const AVStreamInfo* stream = video ? video : input.GetFirstEnabledAudioInfo();
    // A stream that ends at 120 in a file with a start offset of 20 ends at 100 here.
    return stream && stream->duration > 0 ? stream->duration - file.startOffset : file.mediaInfo.duration;
}

} // namespace

// The members are set in the order of their declaration: clampedToSource() needs sourceEnd, and
// end needs start. With a source of 100 seconds, a trim of 20 from 90 ends at 100.
PlayRange::PlayRange(const CIInput& input)
    : sourceEnd(hasSureLength(*input.GetMainInput()) ? input.sourceDuration() : qInf())
    , start(clampedToSource(input.trimStart))
    , end(input.isTrimmed() ? clampedToSource(start + input.trimLength) : sourceEnd)
    , expectedEnd(qIsFinite(sourceEnd) ? std::min(end, chosenStreamsEnd(input)) : 0)
{}

double PlayRange::clampedToSource(double position) const
{
    return std::clamp(position, 0.0, sourceEnd);
}

bool PlayRange::isCutShortAt(double position) const
{
    return position < expectedEnd - LengthTolerance;
}

} // namespace Preview
