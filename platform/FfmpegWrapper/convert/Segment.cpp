/*
 * Turns one input of a job into a segment: which of its streams go to the result, where each of
 * its files is read from, and for how long. The front reading belongs to the main file and the
 * back one to the sound's, and both are the same entry where one reading serves both. The readings
 * are resolved first, then the length, since the expected lengths and the bitmap captions are
 * worked out from both. Each reading keeps how much data its source should yield, so that its
 * completeness can later be checked against the source.
 */
#include "FfmpegWrapper/convert/Segment.h"

#include "FfmpegWrapper/SourceAddress.h"
#include "FfmpegWrapper/convert/OutputFormat.h"
#include "FfmpegWrapper/source/Captions.h"
#include "FfmpegWrapper/source/Decoder.h"
#include "FfmpegWrapper/source/FrameReader.h"
#include "FfmpegWrapper/source/Length.h"

#include <algorithm>

namespace Engine {

namespace {

double trimStartOf(const CIInput& input)
{
    return input.isTrimmed() ? std::max(0.0, input.trimStart) : 0;
}

// By the tables of a disc that the file holds, as it was probed with them.
std::optional<Reading> readingOf(const CIInputFile& file, const CIInput& input, const Interrupt& interrupt)
{
    const std::optional<MediaSource> source = MediaSource::resolve(file, interrupt);
    if (!source)
        return std::nullopt;
    return Reading{*source, file.mediaInfo, file.startOffset + trimStartOf(input)};
}

// Nothing means that no end is set, as for an untrimmed main file that needs no bound. A trimmed
// one without a bound takes its trim length as it stands, unchecked against the duration.
std::optional<double> lengthOf(const CIInput& input, const Segment& segment)
{
    const CIInputFile& main = *input.GetMainInput();
    const Reading& first = segment.readings.front();
    // An excerpt and a disc's title are followed by other data, and companion audio may outlast the picture.
    const bool hasCompanion = input.files().size() > 1 && !main.mediaInfo.durationEstimated;
    if (!main.excerpt && !first.source.length && !(hasCompanion && main.mediaInfo.duration > 0))
        return input.isTrimmed() ? std::optional(input.trimLength) : std::nullopt;
    // With a duration of 100 s and a trim start of 80 s, an effective length of 50 s is cut to 20
    // s; a start of 120 s gives 0, not a negative length.
    return std::clamp(main.mediaInfo.duration - trimStartOf(input), 0.0, input.effectiveLength());
}

// Only ever raises the expected length, since picture and sound may share one reading and the
// longer of them counts. An estimated duration proves nothing, so it leaves the length at what it
// was.
void expectStream(Reading& reading, const CIInputFile& file, const AVStreamInfo& stream, std::optional<double> limit)
{
    if (file.mediaInfo.durationEstimated)
        return;
    // The end is a position in the source, as is the reading's start. For an excerpt the stream's
    // own duration is passed over for the file's offset and duration. A stream of 100 s read from
    // 30 s has 70 s available, and a limit of 50 s makes that 50.
    const double end =
        stream.duration > 0 && !file.excerpt ? stream.duration : file.startOffset + file.mediaInfo.duration;
    const double available = end - reading.start;
    reading.expectedLength = std::max(reading.expectedLength, std::min(available, limit.value_or(available)));
}

// Nothing where the source does not open or lacks the stream. A missing decoder is no failure: the
// default script size is used then.
std::optional<Pipeline::TextSubtitles> textSubtitlesOf(const CIInputFile& file, const Reading& reading,
                                                       const AVSubtitleInfo& subtitles, const Interrupt& interrupt)
{
    const std::unique_ptr<Demuxer> demuxer = Demuxer::open(reading.source, interrupt);
    const AVStream* stream = demuxer ? demuxer->select(subtitles) : nullptr;
    if (!stream)
        return std::nullopt;
    const std::unique_ptr<Decoder> decoder = Decoder::open(*stream);

    // The filter also counts the streams that probing has left out.
    AVStream** const streams = demuxer->context().streams;
    // Counts the subtitle streams before this one: with a picture, a sound and two subtitles, the
    // last has index 3 and position 1.
    const auto position = std::count_if(streams, streams + stream->index, [](const AVStream* other) {
        return other->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE;
    });
    return Pipeline::TextSubtitles{SourceAddress::parse(file.name.toString()).path, int(position),
                                   reading.start - demuxer->positionOf(0, *stream),
                                   decoder ? scriptSizeOf(decoder->context()) : Pipeline::DefaultScriptSize};
}

// False only where subtitles are enabled but cannot be read; having none enabled is a success.
// Needs the segment's video, front reading and length to be set already.
bool addSubtitles(Segment& segment, const Interrupt& interrupt)
{
    const AVSubtitleInfo* subtitles = segment.input.GetSubtitleInfo(segment.input.enabledSubtitleStream());
    if (!subtitles)
        return true;
    if (subtitles->bitmap) {
        segment.bitmapSubtitles = *subtitles;
        // The captions are read beforehand only for a picture that is not kept whole and upright;
        // otherwise the stream's description is enough.
        if (Pipeline::keepsWholeUprightPicture(segment.input))
            return true;
        const Reading& reading = segment.readings.front();
        const auto captions = captionsOf(reading.source, *subtitles, *segment.video, reading.start, segment.length,
                                         segment.input.forcedSubtitlesOnly, interrupt);
        if (!captions)
            return false;
        segment.bitmapCaptions = *captions;
        return true;
    }
    const auto text = textSubtitlesOf(*segment.input.GetMainInput(), segment.readings.front(), *subtitles, interrupt);
    segment.textSubtitles = text.value_or(Pipeline::TextSubtitles());
    if (!text || Pipeline::keepsScriptPlaces(segment.input))
        return text.has_value();
    const std::unique_ptr<Demuxer> demuxer = Demuxer::open(segment.readings.front().source, interrupt);
    std::optional<SubtitleScript> script = demuxer ? SubtitleScript::read(*demuxer, *subtitles) : std::nullopt;
    if (!script)
        return false;
    // A script that names no places is dropped, and the segment goes on with the text subtitles
    // set above.
    if (script->namesPlaces())
        segment.textScript = std::make_shared<const SubtitleScript>(std::move(*script));
    return true;
}

// Some programs write them into an Ogg file's sound. FFmpeg gives each a length, which makes the timestamps jump back
// and forth, and the program would move the picture along with every jump.
bool hasEmptyPackets(const MediaSource& source, const AVAudioInfo& audio, const Interrupt& interrupt)
{
    constexpr int PacketsExamined = 100;
    const std::unique_ptr<Demuxer> demuxer = source.format == "ogg" ? Demuxer::open(source, interrupt) : nullptr;
    if (!demuxer || !demuxer->select(audio))
        return false;
    for (int i = 0; i < PacketsExamined; ++i) {
        // Ends at the first empty packet with true, or at the end of the data with false.
        if (const PacketPtr packet = demuxer->read(); !packet || packet->size == 0)
            return packet != nullptr;
    }
    return false;
}

// Whether the picture due at the start began before it and stays for more than 0.25 s after it.
// For a start at 10 s, pictures at 9.5 and 10.3 s say yes, 9.5 and 10.2 s no. A start at 0, a
// failed seek or no following picture also gives no.
bool holdsPictureAtStart(const Reading& reading, const AVVideoInfo& video, const Interrupt& interrupt)
{
    constexpr double LongestUnnoticedWait = 0.25;
    const std::unique_ptr<FrameReader> reader =
        reading.start > 0 ? FrameReader::open(reading.source, video, interrupt) : nullptr;
    if (!reader || !reader->seek(reading.start))
        return false;
    const TimedFrame shown = reader->next();
    const TimedFrame following = reader->next();
    return following && shown.position < reading.start && following.position > reading.start + LongestUnnoticedWait;
}

} // namespace

// The smaller of two allowances, so that a short source cannot pass while mostly missing: 3600 s
// may lack 19 s, but 2 s only 0.5 s. The share of a quarter rules up to about 4 s.
double Reading::tolerance() const
{
    constexpr double Seconds = 1;
    constexpr double ShareOfLongSource = 0.005;
    constexpr double ShareOfShortSource = 0.25;
    return std::min(Seconds + expectedLength * ShareOfLongSource, expectedLength * ShareOfShortSource);
}

// An expected length of 0, as after an estimated duration, passes without a look at the source.
// For a start at 30 s and 50 s expected, data must reach 78.75 s.
bool Reading::isComplete(const Interrupt& interrupt) const
{
    // A stream that ends before the others is no loss, so any stream may reach the end.
    return expectedLength <= 0 || hasDataUpTo(source, info, start + expectedLength - tolerance(), interrupt);
}

// Nothing without a main file, or where a file or its subtitles cannot be read; only in the latter
// cases is the file named in unopened, which may be null.
std::optional<Segment> Segment::of(const CIInput& input, const OutputFormat& format, const Interrupt& interrupt,
                                   QString* unopened)
{
    const CIInputFile* main = input.GetMainInput();
    if (!main)
        return std::nullopt;
    const auto failing = [unopened](const CIInputFile& file) {
        if (unopened)
            *unopened = file.name.toString();
        return std::nullopt;
    };

    Segment segment;
    segment.input = input;
    if (const AVVideoInfo* video = input.GetFirstEnabledVideoInfo(); video && format.takesVideo)
        segment.video = *video;
    const CIInputFile* soundFile = main;
    if (const AVAudioInfo* audio = input.GetFirstEnabledAudioInfo(); audio && format.takesAudio) {
        segment.audio = *audio;
        soundFile = &input.files().at(input.GetAudioStream(input.enabledAudioStream())->file);
    }

    for (const CIInputFile* file : soundFile == main ? QList{main} : QList{main, soundFile}) {
        const std::optional<Reading> reading = readingOf(*file, input, interrupt);
        if (!reading)
            return failing(*file);
        segment.readings.push_back(*reading);
    }
    if (segment.audio && hasEmptyPackets(segment.readings.back().source, *segment.audio, interrupt)) {
        // Splits a shared reading into two equal ones, so that counting samples applies to the
        // sound alone and leaves the picture's reading as it was. Where there are two already,
        // they stay the same.
        segment.readings = {segment.readings.front(), segment.readings.back()};
        segment.readings.back().countsSamples = true;
    }

    segment.length = lengthOf(input, segment);
    if (segment.video) {
        expectStream(segment.readings.front(), *main, *segment.video, segment.length);
        segment.startsOnHeldPicture = holdsPictureAtStart(segment.readings.front(), *segment.video, interrupt);
    }
    if (segment.audio)
        expectStream(segment.readings.back(), *soundFile, *segment.audio, segment.length);
    // In a merge this is how long its black picture lasts, and an estimate may be wrong by minutes.
    if (format.takesVideo && !segment.video && segment.audio && soundFile->mediaInfo.durationEstimated
        && !main->excerpt) {
        // Set after the length was worked out, which therefore still rests on the probed duration.
        segment.input.GetMainInput()->mediaInfo.duration =
            measureDuration(segment.readings.back().source, *segment.audio, interrupt);
    }
    // The subtitles are read from the main file.
    if (segment.video && format.takesSubtitles && !addSubtitles(segment, interrupt))
        return failing(*main);
    return segment;
}

// The main file's reading wins a tie. The reference points into this segment's readings.
const Reading& Segment::longestReading() const
{
    return readings.back().expectedLength > readings.front().expectedLength ? readings.back() : readings.front();
}

} // namespace Engine
