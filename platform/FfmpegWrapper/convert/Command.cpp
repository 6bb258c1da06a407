#include "FfmpegWrapper/convert/Command.h"

#include "FfmpegWrapper/COOutput.h"
#include "FfmpegWrapper/convert/OutputFormat.h"
#include "FfmpegWrapper/convert/Segment.h"
#include "FfmpegWrapper/pipeline/FilterGraph.h"
#include "FfmpegWrapper/source/AvTypes.h"

#include <QProcess>

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

using Pipeline::decimal;

constexpr int FallbackFrameRate = 25000;
// The decoders of a merge are all open at once, and each that works on several frames at a time keeps many pictures.
constexpr std::size_t MostThreadedDecoders = 8;
constexpr auto SoundCopyFormat = "matroska";

// The sound that a second run encodes travels to the first in a container that keeps its timestamps exact.
constexpr auto SoundFeedFormat = "nut";
// An encoder's first samples lie before time 0, and the container would move them all to 0; this offset, which the
// receiving run takes away again, keeps them where they were.
constexpr int SoundFeedOffset = 10;
// Packets of sound that the receiving run may read ahead. Each time that it finds none at the sound's turn, the program
// sleeps for 10 ms.
constexpr int SoundFeedQueue = 1024;

// Without an offset the program starts an MPEG or Ogg file with the earliest of the streams that it uses, so that a
// picture and a sound that are read apart would lose their distance.
QStringList commonStartOptions()
{
    return {"-itsoffset", "0.000001"};
}

// Gaps in the timestamps are filled with silence, to keep the sound with the picture.
QString gapFilter(const Reading& reading)
{
    // The sound of a disc's clips overlaps a little at each join, which would add up. Its timestamps are exact.
    return reading.source.length ? "aresample=async=1:min_hard_comp=0.005" : "aresample=async=1";
}

// Options of a profile that concern only the picture or the container. Any other may reach the sound's encoder or
// change the timing, so the sound then stays in the one run. The program heeds a stream specifier only on its options
// that are set for each stream, and on the encoders' own: elsewhere it ignores it, so that "-aq:v 2" sets the quality
// of the sound and "-t:v 30" ends the whole output.
bool leavesSoundAlone(const QStringList& options)
{
    static const QStringList pictureOptions{"preset",   "crf",      "tune",     "x264-params", "x265-params",
                                            "x264opts", "deadline", "cpu-used", "row-mt",      "movflags"};
    static const QStringList perStream{
        "c",           "codec",       "b",        "q",           "qscale",          "tag",     "profile",
        "level",       "pix_fmt",     "r",        "s",           "aspect",          "g",       "bf",
        "crf",         "qp",          "preset",   "tune",        "maxrate",         "minrate", "bufsize",
        "x264-params", "x265-params", "metadata", "disposition", "force_key_frames"};
    for (qsizetype i = 0; i < options.size(); i += 2) {
        const QString& name = options[i];
        if (!name.startsWith('-') || i + 1 == options.size())
            return false;
        const QString option = name.mid(1);
        if (!pictureOptions.contains(option)
            && !(option.endsWith(":v") && perStream.contains(option.section(':', 0, 0))))
            return false;
    }
    return true;
}

// The program gives a copied stream the tag that it had in the feed, where the container knows that tag for its codec
// or knows no tag for the codec at all, while an encoded stream gets the container's own. Only where the two agree, or
// where the container writes no tags, is the result labelled as one run would label it. Vorbis in QuickTime would
// keep the feed's tag, which no reader of QuickTime maps to a codec.
bool feedKeepsTheTag(const QString& muxerName, AVCodecID codec)
{
    const AVOutputFormat* muxer = av_guess_format(muxerName.toLatin1().constData(), nullptr, nullptr);
    const AVOutputFormat* feed = av_guess_format(SoundFeedFormat, nullptr, nullptr);
    if (!muxer || !feed)
        return false;
    if (!muxer->codec_tag)
        return true;
    const unsigned int carried = av_codec_get_tag(feed->codec_tag, codec);
    unsigned int own = 0;
    return av_codec_get_tag2(muxer->codec_tag, codec, &own) != 0
           && (carried == own || av_codec_get_id(muxer->codec_tag, carried) != codec);
}

// The sounds that are known to cross the feed whole: their packets say all that their decoders need. The feed's
// container has a tag for others as well, but it drops what it does not store, such as the block size of the WMA
// codecs and of the ADPCM of WAV files, so that the result holds packets that no decoder opens, or decodes with errors.
// It has one tag for AC-3 and E-AC-3, so that E-AC-3 would arrive as AC-3, and be labelled so in the result. Nor does
// it keep the length of each packet, from which Ogg tells where a packet ends and times the next, for every codec that
// it takes: a packet of FLAC would start where the one before it did, and Vorbis would come some 20 ms early. Nor the
// frame size of Vorbis, by which AVI counts its time, so that its packets would follow each other nearly at once.
bool feedCarries(const OutputFormat& format)
{
    static constexpr AVCodecID Carried[] = {
        AV_CODEC_ID_AAC,  AV_CODEC_ID_AC3,  AV_CODEC_ID_MP2,       AV_CODEC_ID_MP3,       AV_CODEC_ID_VORBIS,
        AV_CODEC_ID_OPUS, AV_CODEC_ID_FLAC, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_PCM_S24LE,
    };
    const AVCodec* encoder = format.soundEncoder;
    if (!encoder || std::find(std::begin(Carried), std::end(Carried), encoder->id) == std::end(Carried))
        return false;
    static const QStringList oggMuxers{"ogg", "ogv", "oga", "opus", "spx"};
    if (oggMuxers.contains(format.muxer) || (encoder->id == AV_CODEC_ID_VORBIS && format.muxer == "avi"))
        return false;
    return feedKeepsTheTag(format.muxer, encoder->id);
}

// Encoding the sound apart pays where both streams are encoded. A merge keeps its sound with its picture: the join
// pads whichever of the two ends first. So does a picture with a disc's subtitles, whose stream the sound's run would
// have to read as well, maybe far beyond the end of a trim.
bool soundRunsApart(const std::vector<Segment>& segments, const COOutput& output, const OutputFormat& format)
{
    if (segments.size() != 1)
        return false;
    const Segment& segment = segments.front();
    return segment.video && segment.audio && !segment.bitmapSubtitles && feedCarries(format)
           && leavesSoundAlone(QProcess::splitCommand(output.options.toString()));
}

// Empty for a segment whose sound is not copied.
QString soundCopyUrl(const std::vector<Segment>& segments, std::size_t number, const QString& prefix)
{
    const Segment& segment = segments[number];
    return segment.audio && !segment.readings.back().countsSamples ? "file:" + prefix + QString::number(number)
                                                                   : QString();
}

// The streams that one run of the program encodes.
enum class Streams { Both, Picture, Sound };

class CommandBuilder
{
public:
    CommandBuilder(const std::vector<Segment>& segments, const COOutput& output, Streams streams = Streams::Both)
        : m_segments(segments)
        , m_output(output)
        , m_streams(streams)
        , m_sampleRate(output.sampleRate)
        , m_channels(output.channels)
    {
        // What the output leaves open follows the first picture and the richest sound.
        for (const Segment& segment : segments) {
            if (segment.video && !m_leader && streams != Streams::Sound)
                m_leader = &segment;
            if (segment.audio && streams != Streams::Picture) {
                m_hasSound = true;
                if (output.sampleRate <= 0)
                    m_sampleRate = std::max(m_sampleRate, segment.audio->sampleRate);
                if (output.channels <= 0)
                    m_channels = std::max(m_channels, segment.audio->channels);
            }
        }
        if (m_leader) {
            m_request.frame = OutputFrame::of(m_leader->input, output);
            m_request.frame.size = Pipeline::evenSize(m_request.frame.size);
        }
    }

    Command build(const OutputFormat& format, const CommandSettings& settings, const Command::Files& files)
    {
        m_files = &files;
        addSegments();
        if (m_hasSound && !format.soundFilter.isEmpty())
            m_streamPads.last() = m_graph.addChain({m_streamPads.last()}, {format.soundFilter});
        QStringList previewArguments;
        if (m_leader && !settings.withoutPreview && !settings.previewSize.isEmpty())
            previewArguments = addPreview(settings.previewSize);
        const QString fedSound = m_streams == Streams::Picture ? addSoundFeedInput() : QString();

        QStringList& arguments = m_command.arguments;
        arguments << QStringList{"-filter_complex_script", "file:" + files.graph, "-abort_on", "empty_output", "-n"}
                  << touchOtherStreams();
        if (m_leader)
            arguments << format.videoOptions;
        if (m_hasSound)
            arguments << format.audioOptions;
        if (!fedSound.isEmpty())
            arguments << "-c:a"
                      << "copy";
        if (settings.threadCount > 0)
            arguments << "-threads" << QString::number(settings.threadCount);
        // The first source's chapter marks only fit when it is converted whole and alone.
        if (isMerge() || m_segments.front().length)
            arguments << QStringList{"-map_chapters", "-1"};
        arguments << QProcess::splitCommand(m_output.options.toString());
        for (const QString& pad : std::as_const(m_streamPads))
            arguments << "-map" << '[' + pad + ']';
        if (!fedSound.isEmpty())
            arguments << "-map" << fedSound;
        arguments << "-f" << format.muxer << "file:" + files.output << previewArguments;

        m_command.graph = m_graph.text();
        return m_command;
    }

    // The sound of the only segment, encoded and written to the standard output.
    Command buildSoundFeed(const OutputFormat& format)
    {
        addSegments();
        if (!format.soundFilter.isEmpty())
            m_streamPads.last() = m_graph.addChain({m_streamPads.last()}, {format.soundFilter});
        // The encoder that the split was decided with: where the profile names none it is the result's container's
        // default, not that of the feed's.
        QStringList options = format.audioOptions;
        if (!options.contains("-c:a"))
            options = QStringList{"-c:a", format.soundEncoder->name} + options;
        QStringList& arguments = m_command.arguments;
        arguments << "-filter_complex" << m_graph.text() << touchOtherStreams() << options << "-map"
                  << '[' + m_streamPads.last() + ']' << "-output_ts_offset" << QString::number(SoundFeedOffset) << "-f"
                  << SoundFeedFormat << "pipe:1";
        return m_command;
    }

    Command buildSoundCopies(const QString& prefix)
    {
        // The frames are short, since the unfinished one is lost at each change.
        const QStringList format = QString("-ar %1 -ac %2 -c:a flac -frame_size 256 -f %3")
                                       .arg(m_sampleRate)
                                       .arg(m_channels)
                                       .arg(SoundCopyFormat)
                                       .split(' ');
        QStringList outputs;
        for (std::size_t i = 0; i < m_segments.size(); ++i) {
            const QString url = soundCopyUrl(m_segments, i, prefix);
            if (url.isEmpty())
                continue;
            const Segment& segment = m_segments[i];
            const Reading& reading = segment.readings.back();
            m_command.arguments << commonStartOptions() << reading.source.programArguments(reading.start);
            outputs << "-map" << QString::number(m_inputCount++) + ':' + reading.source.streamSelector(*segment.audio);
            if (segment.length)
                outputs << "-t" << decimal(*segment.length);
            outputs << "-af" << gapFilter(reading) << format << url;
        }
        m_command.arguments << outputs;
        return m_command;
    }

private:
    bool isMerge() const { return m_segments.size() > 1; }

    // Answers the stream to map.
    QString addSoundFeedInput()
    {
        m_command.arguments << QStringList{"-thread_queue_size",
                                           QString::number(SoundFeedQueue),
                                           "-seek_timestamp",
                                           "1",
                                           "-itsoffset",
                                           QString::number(-SoundFeedOffset),
                                           "-f",
                                           SoundFeedFormat,
                                           "-i",
                                           "pipe:0"};
        return QString::number(m_inputCount++) + ":a:0";
    }

    // Where picture and sound come from one file, the program starts an MPEG or Ogg file with the earliest of the
    // streams that it uses. A run that encodes one of the two copies a packet of the other, so that both runs start
    // the file where one run would. This output comes first: placed after the result, it kept the program from
    // reading the sound from the pipe until the picture had ended, so that the result held all but the last ten
    // seconds of the picture before its first sound, and the sound's run waited on a full pipe.
    QStringList touchOtherStreams() const
    {
        const Segment& segment = m_segments.front();
        if (m_streams == Streams::Both || segment.readings.size() > 1)
            return {};
        const MediaSource& source = segment.readings.front().source;
        const AVStreamInfo& other =
            m_streams == Streams::Picture ? static_cast<const AVStreamInfo&>(*segment.audio) : *segment.video;
        return {"-map", "0:" + source.streamSelector(other), "-c", "copy", "-frames", "1", "-f", "null", "-"};
    }

    void addSegments()
    {
        for (const Segment& segment : m_segments)
            addSegment(segment);
        if (!isMerge())
            return;

        const QStringList parts = std::exchange(m_streamPads, {});
        const int pictures = m_leader ? 1 : 0;
        const int sounds = m_hasSound ? 1 : 0;
        for (int i = 0; i < pictures + sounds; ++i)
            m_streamPads << m_graph.newPad();
        const QString concat = QString("concat=n=%1:v=%2:a=%3").arg(m_segments.size()).arg(pictures).arg(sounds);
        m_graph.addChain(parts, {concat}, m_streamPads);
    }

    // The program overlays a subtitle only once it has read it, and a DVD stores its subtitles well after the pictures
    // of their time, which would pass without them. Read apart, they come in time. Other bitmap subtitles are on time
    // in the picture's own reading, and a second one would show them a frame late.
    static bool readsSubtitlesApart(const Segment& segment)
    {
        return segment.video && segment.bitmapSubtitles && segment.bitmapSubtitles->codecName == "dvd_subtitle";
    }

    // The program drops all that comes before the start of a seek, a subtitle that is still showing there as well, so
    // the graph drops the pictures and the sound before it instead.
    static bool keepsWhatPrecedesTheStart(const Segment& segment)
    {
        return segment.startsOnHeldPicture
               || (segment.video && segment.bitmapSubtitles && !readsSubtitlesApart(segment)
                   && segment.readings.front().start > 0);
    }

    // A part of a merge that lacks a stream gets a blank one. Joining pads whichever of the two ends first.
    void addSegment(const Segment& segment)
    {
        // A run that encodes one of the streams reads only its reading.
        const bool apart = segment.readings.size() > 1;
        const QString first =
            m_streams != Streams::Sound || !apart ? addInput(segment, segment.readings.front()) : QString();
        const QString last =
            apart && m_streams != Streams::Picture ? addInput(segment, segment.readings.back()) : first;
        const QString subtitles =
            m_leader && readsSubtitlesApart(segment) ? addInput(segment, segment.readings.front(), true) : first;
        if (m_leader)
            m_streamPads << (segment.video ? addPicture(segment, first, subtitles) : addBlack(segment));
        if (m_hasSound)
            m_streamPads << (segment.audio ? addSound(segment, last) : addSilence(segment));
    }

    // Answers how the labels of the input's streams begin.
    QString addInput(const Segment& segment, const Reading& reading, bool subtitlesOnly = false)
    {
        // When a stream changes its format the program would build the graph anew, which loses the place in a merge.
        if (isMerge())
            m_command.arguments << QStringList{"-reinit_filter", "0"};
        if (m_segments.size() > MostThreadedDecoders)
            m_command.arguments << QStringList{"-thread_type", "slice"};
        if (segment.bitmapSubtitles && segment.input.forcedSubtitlesOnly)
            m_command.arguments << QStringList{"-forced_subs_only", "1"};
        if (segment.readings.size() > 1 || readsSubtitlesApart(segment))
            m_command.arguments << commonStartOptions();
        // The program takes each empty packet for an error, and fails when those are the majority.
        if (reading.countsSamples)
            m_command.arguments << QStringList{"-max_error_rate", "1"};
        // The program would drop that picture or subtitle with all else before the start, so the graph does the
        // dropping. In a reading of the subtitles alone nothing else needs it.
        if ((keepsWhatPrecedesTheStart(segment) && &reading == &segment.readings.front()) || subtitlesOnly)
            m_command.arguments << "-noaccurate_seek";
        m_command.arguments << reading.source.programArguments(reading.countsSamples ? 0 : reading.start);
        return QString::number(m_inputCount++) + ':';
    }

    static QString trimFilter(const char* name, const Segment& segment)
    {
        return segment.length ? QString("%1=end=%2").arg(name, decimal(*segment.length)) : QString();
    }

    QString frameRate() const
    {
        const AVVideoInfo& video = *m_leader->video;
        if (m_output.frameRate <= 0 && video.frameRateNum > 0 && video.frameRateDen > 0)
            return QString("%1/%2").arg(video.frameRateNum).arg(video.frameRateDen);
        return frameRateText(m_output.frameRate > 0 ? m_output.frameRate : FallbackFrameRate);
    }

    // All parts of a merge must come out at one size, so the 3D output is that of the first.
    CIInput withCommon3D(CIInput input) const
    {
        if (input.output3DType() != m_leader->input.output3DType()) {
            input.video3D = m_leader->input.video3D;
            input.setControlFlag(InputControl::Output3D, m_leader->input.output3DType() != Type3D::Off);
        }
        return input;
    }

    QString addPicture(const Segment& segment, const QString& input, const QString& subtitleInput)
    {
        const MediaSource& source = segment.readings.front().source;
        Pipeline::PictureRequest request = m_request;
        request.videoPad = input + source.streamSelector(*segment.video);
        if (segment.startsOnHeldPicture)
            request.videoPad = m_graph.addChain({request.videoPad}, {"fps=" + frameRate() + ":start_time=0"});
        else if (keepsWhatPrecedesTheStart(segment))
            request.videoPad = m_graph.addChain({request.videoPad}, {"trim=start=0"});
        if (segment.length)
            request.videoPad = m_graph.addChain({request.videoPad}, {trimFilter("trim", segment)});
        if (segment.bitmapSubtitles)
            request.bitmapSubtitlePad = subtitleInput + source.streamSelector(*segment.bitmapSubtitles);
        request.bitmapCaptions = segment.bitmapCaptions;
        request.textSubtitles = segment.textSubtitles;
        if (isMerge() || m_output.frameRate > 0)
            request.rateFilter = "fps=" + frameRate() + (isMerge() ? ":start_time=0" : "");
        request.outputPad = m_graph.newPad();
        const CIInput edits = withCommon3D(segment.input);
        placeTextSubtitles(segment, edits, request);
        m_graph.addGraph(Pipeline::pictureGraph(edits, request));
        // An overlay would repeat the last picture for as long as subtitles keep coming, and a fixed rate until the
        // source's next picture, which a screen recording may not have for many seconds.
        if (segment.length && (segment.bitmapSubtitles || !request.rateFilter.isEmpty()))
            return m_graph.addChain({request.outputPad}, {trimFilter("trim", segment)});
        return request.outputPad;
    }

    // The filter draws a script's places where they are on the whole picture, so a copy gives those of the kept one.
    void placeTextSubtitles(const Segment& segment, const CIInput& input, Pipeline::PictureRequest& request)
    {
        if (!segment.textScript || !m_files)
            return;
        const Pipeline::ScriptPlacing placing = Pipeline::scriptPlacing(input, request);
        if (placing.keepsPlaces())
            return;
        request.textSubtitles.path = m_files->subtitles + QString::number(m_command.subtitleFiles.size());
        request.textSubtitles.position = 0;
        // The copy's times are those of the source.
        request.textSubtitles.clockOffset = segment.readings.front().start;
        m_command.subtitleFiles.push_back(segment.textScript->file(&placing));
    }

    static QString blankDuration(const Segment& segment)
    {
        constexpr double Shortest = 0.01;
        const double expected = segment.longestReading().expectedLength;
        return "duration=" + decimal(std::max(expected > 0 ? expected : segment.input.effectiveLength(), Shortest));
    }

    QString addBlack(const Segment& segment)
    {
        const QSize size = Pipeline::outputSize(m_leader->input, m_request);
        const QString format = QString(":size=%1x%2:rate=%3").arg(size.width()).arg(size.height()).arg(frameRate());
        return m_graph.addChain(
            {}, {"color=black:" + blankDuration(segment) + format, Pipeline::pixelAspectFilter(m_request.frame)});
    }

    QString addSound(const Segment& segment, const QString& input)
    {
        const Reading& reading = segment.readings.back();
        QStringList filters;
        if (reading.countsSamples)
            filters << "asetpts=N/SR/TB"
                    << "atrim=start=" + decimal(reading.start) << "asetpts=PTS-STARTPTS";
        if (keepsWhatPrecedesTheStart(segment) && &reading == &segment.readings.front())
            filters << "atrim=start=0";
        filters << trimFilter("atrim", segment) << gapFilter(reading) + (isMerge() ? ":first_pts=0" : "");
        if (isMerge())
            filters << QString("aformat=sample_rates=%1:channel_layouts=%2c").arg(m_sampleRate).arg(m_channels);
        if (const int volume = segment.input.effectA.volume; volume != CIEffectA::FullVolume)
            filters << "volume=" + decimal(std::max(0, volume) / double(CIEffectA::FullVolume));
        return m_graph.addChain({input + reading.source.streamSelector(*segment.audio)}, filters);
    }

    QString addSilence(const Segment& segment)
    {
        const QString format = QString(":sample_rate=%1:channel_layout=%2c").arg(m_sampleRate).arg(m_channels);
        return m_graph.addChain({}, {"anullsrc=" + blankDuration(segment) + format});
    }

    // One picture for each second of the output. Answers the arguments of that second output.
    QStringList addPreview(const QSize& eyeSize)
    {
        Pipeline::PictureRequest request = m_request;
        request.renderSize = eyeSize;
        const QSize size = m_command.previewSize = Pipeline::outputSize(m_leader->input, request);

        const QStringList copies = {m_graph.newPad(), m_graph.newPad()};
        m_graph.addChain({m_streamPads.first()}, {"split"}, copies);
        m_streamPads.first() = copies.first();
        const QString pad = m_graph.addChain(
            {copies.last()}, {"select='isnan(prev_selected_t)+gte(t-prev_selected_t,1)'",
                              QString::asprintf("scale=%d:%d:flags=bilinear", size.width(), size.height())});
        return {"-map",     '[' + pad + ']', "-fps_mode", "passthrough", "-threads", "1",
                "-pix_fmt", "rgb32",         "-f",        "rawvideo",    "pipe:1"};
    }

    const std::vector<Segment>& m_segments;
    const COOutput& m_output;
    const Streams m_streams;
    const Segment* m_leader = nullptr; // The first with a picture; null for an output without one.
    Pipeline::PictureRequest m_request;
    bool m_hasSound = false;
    int m_sampleRate;
    int m_channels;

    Command m_command;
    const Command::Files* m_files = nullptr; // Null where no picture is made.
    Pipeline::FilterGraph m_graph{"p"};
    int m_inputCount = 0;
    QStringList m_streamPads; // Picture before sound: of each segment so far, then of the output.
};

} // namespace

Command Command::of(const std::vector<Segment>& segments, const COOutput& output, const OutputFormat& format,
                    const CommandSettings& settings, const Files& files)
{
    Command command;
    if (!settings.mayEncodeSoundApart || !soundRunsApart(segments, output, format)) {
        command = CommandBuilder(segments, output).build(format, settings, files);
    } else {
        command = CommandBuilder(segments, output, Streams::Picture).build(format, settings, files);
        command.soundArguments = CommandBuilder(segments, output, Streams::Sound).buildSoundFeed(format).arguments;
    }
    command.writesPicture = std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return s.video; });
    command.writesSound = std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return s.audio; });
    return command;
}

Command Command::copyingSounds(const std::vector<Segment>& segments, const COOutput& output, const QString& prefix)
{
    return CommandBuilder(segments, output).buildSoundCopies(prefix);
}

std::vector<Segment> Command::withCopiedSounds(std::vector<Segment> segments, const QString& prefix)
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        Reading copy;
        copy.source.url = soundCopyUrl(segments, i, prefix);
        if (copy.source.url.isEmpty())
            continue;
        Segment& segment = segments[i];
        copy.source.format = SoundCopyFormat;
        copy.source.origin = 0;
        copy.expectedLength = segment.readings.back().expectedLength;
        segment.readings = {segment.readings.front(), copy};
        segment.audio->index = 0;
    }
    return segments;
}

} // namespace Engine
