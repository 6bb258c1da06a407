/*
 * Builds the description of an opened source from its headers, and from packets where these say
 * too little. describe() first sorts the streams into video, audio and subtitles; the later steps
 * rest on those lists, as the length may be measured on the first stream and the picture's bit
 * rate is what the sound leaves. The check for protection may select a stream and read a packet,
 * so the caller's demuxer may not stay at its beginning.
 */
#include "FfmpegWrapper/source/Probe.h"

#include "FfmpegWrapper/source/Demuxer.h"
#include "FfmpegWrapper/source/Length.h"
#include "FfmpegWrapper/source/Orientation.h"

#include <algorithm>
#include <array>

extern "C" {
#include <libavutil/parseutils.h>
}

namespace Engine {

namespace {

// Null when there is no such tag; the Qt strings made from it are then empty.
const char* tag(const AVDictionary* metadata, const char* key)
{
    const AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0);
    return entry ? entry->value : nullptr;
}

double durationOf(const AVStream& stream, const AVFormatContext& context)
{
    if (stream.duration > 0)
        return double(stream.duration) * av_q2d(stream.time_base);

    // Matroska keeps it in a tag, which a program that cuts the file may leave as it was.
    int64_t microseconds = 0;
    const char* text = tag(stream.metadata, "DURATION");
    // A tag of 90 minutes in a file cut to 10 is longer than the whole and is ignored, which
    // leaves 0 for unknown.
    if (text && av_parse_time(&microseconds, text, 1) >= 0 && microseconds > 0 && microseconds <= context.duration)
        return double(microseconds) / AV_TIME_BASE;
    return 0;
}

template <typename Info>
Info describeStream(const AVStream& stream, const Demuxer& demuxer)
{
    Info info;
    info.index = stream.index;
    info.id = stream.id;
    info.codecName = avcodec_get_name(stream.codecpar->codec_id);
    info.language = QString::fromUtf8(tag(stream.metadata, "language"));
    if (info.language == "und")
        info.language.clear();
    if (!demuxer.source().length)
        info.duration = durationOf(stream, demuxer.context());
    return info;
}

qint64 bitRateOf(const AVStream& stream)
{
    const qint64 stated = stream.codecpar->bit_rate;
    // A missing or unreadable tag converts to 0, and a negative one is raised to it.
    return stated > 0 ? stated : std::max(0LL, QByteArray(tag(stream.metadata, "BPS")).toLongLong());
}

AVVideoInfo describeVideo(const AVStream& stream, const Demuxer& demuxer)
{
    const AVCodecParameters& codec = *stream.codecpar;
    auto info = describeStream<AVVideoInfo>(stream, demuxer);
    info.width = codec.width;
    info.height = codec.height;
    info.bitRate = bitRateOf(stream);
    info.interlaced = codec.field_order != AV_FIELD_UNKNOWN && codec.field_order != AV_FIELD_PROGRESSIVE;

    const AVRational frameRate = demuxer.frameRate(stream);
    info.frameRateNum = frameRate.num;
    info.frameRateDen = frameRate.den;

    AVRational pixel = stream.sample_aspect_ratio.num > 0 ? stream.sample_aspect_ratio : codec.sample_aspect_ratio;
    if (pixel.num <= 0 || pixel.den <= 0)
        pixel = {1, 1};
    constexpr int LargestTerm = 1024 * 1024;
    // 720 by 576 with pixels of 16:15 gives 11520:8640, reduced to 4:3. The products are 64 bits
    // wide, as large pictures with large terms would overflow an int.
    av_reduce(&info.aspectNum, &info.aspectDen, qint64(codec.width) * pixel.num, qint64(codec.height) * pixel.den,
              LargestTerm);

    // A picture stored as 1920 by 1080 and turned by a quarter is described as 1080 by 1920, and
    // its 16:9 as 9:16.
    if (Orientation::of(stream).swapsSides()) {
        std::swap(info.width, info.height);
        std::swap(info.aspectNum, info.aspectDen);
    }
    return info;
}

AVAudioInfo describeAudio(const AVStream& stream, const Demuxer& demuxer)
{
    const AVCodecParameters& codec = *stream.codecpar;
    auto info = describeStream<AVAudioInfo>(stream, demuxer);
    info.sampleRate = codec.sample_rate;
    info.channels = codec.ch_layout.nb_channels;
    info.bitRate = bitRateOf(stream);

    AVChannelLayout usual;
    av_channel_layout_default(&usual, info.channels);
    // A layout that is not in FFmpeg's native order is described by the usual one for its number
    // of channels, so two channels read as stereo.
    const bool stated = codec.ch_layout.order == AV_CHANNEL_ORDER_NATIVE;
    std::array<char, 128> text{};
    av_channel_layout_describe(stated ? &codec.ch_layout : &usual, text.data(), text.size());
    // Without the placing of the speakers, as in "5.1(side)".
    info.channelText = QString::fromLatin1(text.data()).section('(', 0, 0).trimmed();
    return info;
}

AVSubtitleInfo describeSubtitle(const AVStream& stream, const Demuxer& demuxer)
{
    auto info = describeStream<AVSubtitleInfo>(stream, demuxer);
    info.bitmap = avcodec_descriptor_get(stream.codecpar->codec_id)->props & AV_CODEC_PROP_BITMAP_SUB;
    return info;
}

// Streams without a usable size, sample rate or decoder are left out, so a place in these lists is
// not the stream's index; the index member keeps that.
void addStream(AVFileMediaInfo& info, const AVStream& stream, const Demuxer& demuxer)
{
    const AVCodecParameters& codec = *stream.codecpar;
    const bool coverArt = stream.disposition & AV_DISPOSITION_ATTACHED_PIC;
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO && !coverArt && codec.width > 0 && codec.height > 0)
        info.videoStreams.append(describeVideo(stream, demuxer));
    else if (codec.codec_type == AVMEDIA_TYPE_AUDIO && codec.sample_rate > 0 && codec.ch_layout.nb_channels > 0)
        info.audioStreams.append(describeAudio(stream, demuxer));
    else if (codec.codec_type == AVMEDIA_TYPE_SUBTITLE && avcodec_find_decoder(codec.codec_id))
        info.subtitleStreams.append(describeSubtitle(stream, demuxer));
}

bool isEncrypted(const AVStream* stream)
{
    const uint32_t codecTag = stream->codecpar->codec_tag;
    return codecTag == MKTAG('d', 'r', 'm', 's') || codecTag == MKTAG('d', 'r', 'm', 'i')
           || codecTag == MKTAG('a', 'a', 'v', 'd') || tag(stream->metadata, "enc_key_id")
           || av_stream_get_side_data(stream, AV_PKT_DATA_ENCRYPTION_INIT_INFO, nullptr);
}

// Many formats give only the rate of the whole file, of which the picture takes what the sound leaves.
void fillVideoBitRate(AVFileMediaInfo& info, qint64 totalBitRate)
{
    if (info.videoStreams.size() != 1 || info.videoStreams.first().bitRate > 0)
        return;
    // With 5000000 in all and sound of 192000, 4808000 remain; taking the smaller of the two keeps
    // the rest from falling below 0.
    for (const AVAudioInfo& audio : std::as_const(info.audioStreams))
        totalBitRate -= std::min(totalBitRate, audio.bitRate);
    info.videoStreams.first().bitRate = totalBitRate;
}

// The answer points into the lists of info, so it holds only while these do not change.
const AVStreamInfo* firstStream(const AVFileMediaInfo& info)
{
    if (!info.videoStreams.isEmpty())
        return &info.videoStreams.first();
    return info.audioStreams.isEmpty() ? nullptr : &info.audioStreams.first();
}

double durationOf(const AVFileMediaInfo& info, const Demuxer& demuxer)
{
    if (const std::optional<double> length = demuxer.source().length)
        return *length;
    if (demuxer.context().duration > 0)
        return double(demuxer.context().duration) / AV_TIME_BASE;
    // A recording that was written as it was made, or never closed, states no length.
    return firstStream(info) ? measureDuration(demuxer.source(), *firstStream(info)) : 0;
}

template <typename Info>
void limitDurations(QList<Info>& streams, double longest)
{
    for (Info& stream : streams)
        stream.duration = std::min(stream.duration, longest);
}

// Of a file whose timestamps begin late, some programs state the length and others the time at which it ends.
void discountLateStart(AVFileMediaInfo& info, const Demuxer& demuxer)
{
    constexpr double LeastThatMatters = 0.5;
    const AVFormatContext& context = demuxer.context();
    const double start = double(context.start_time) / AV_TIME_BASE;
    // An unknown start time is a huge negative number and leaves here too. A start beyond the
    // duration would make the result negative.
    if (start < LeastThatMatters || start >= info.duration || context.duration <= 0 || demuxer.source().length
        || context.duration_estimation_method != AVFMT_DURATION_FROM_STREAM) {
        return;
    }
    // A start of 10 and a stated 100 mean data up to either 100 or 90 seconds from the beginning.
    // Looking at 95, halfway between, decides: data there confirms 100, none makes it 90.
    if (hasDataUpTo(demuxer.source(), info, info.duration - start / 2))
        return;
    info.duration -= start;
    limitDurations(info.videoStreams, info.duration);
    limitDurations(info.audioStreams, info.duration);
}

bool isProtected(const AVFileMediaInfo& info, Demuxer& demuxer)
{
    const AVFormatContext& context = demuxer.context();
    if (tag(context.metadata, "ASF_Protection_Type")
        || QByteArray(tag(context.metadata, "encryption")).startsWith("ASF ")
        || std::any_of(context.streams, context.streams + context.nb_streams, isEncrypted))
        return true;

    // An MP4 file need not say so anywhere but in its packets.
    if (demuxer.source().format != "mov" || !firstStream(info) || !demuxer.select(*firstStream(info)))
        return false;
    // Only the first packet is looked at; when there is none, the source counts as unprotected.
    const PacketPtr packet = demuxer.read();
    return packet && av_packet_get_side_data(packet.get(), AV_PKT_DATA_ENCRYPTION_INFO, nullptr);
}

} // namespace

AVFileMediaInfo describe(Demuxer& demuxer)
{
    const AVFormatContext& context = demuxer.context();
    AVFileMediaInfo info;
    for (unsigned i = 0; i < context.nb_streams; ++i)
        addStream(info, *context.streams[i], demuxer);
    if (isProtected(info, demuxer))
        info.flags |= AVFileMediaInfo::Protected;

    // The late start is taken off a length already found, so this order matters.
    info.duration = durationOf(info, demuxer);
    discountLateStart(info, demuxer);
    // A length from the disc's tables or from measuring is not marked as an estimate; one that
    // FFmpeg worked out from the bit rate is.
    info.durationEstimated = context.duration > 0 && !demuxer.source().length
                             && context.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    fillVideoBitRate(info, std::max<qint64>(0, demuxer.source().bitRate.value_or(context.bit_rate)));
    return info;
}

} // namespace Engine
