#include "FfmpegWrapper/convert/WrittenStreams.h"

#include <QFile>

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

namespace {

// What must decode well of each stream, and how far to go for a first picture or sound: a decoder may hold back the
// frames of a few packets to put them in order.
constexpr int FirstPackets = 4;
constexpr int MostPackets = 32;

// Decodes the first packets of one stream.
class DecodeCheck
{
public:
    explicit DecodeCheck(const AVStream& stream)
    {
        const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
        m_decoder.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
        m_frame.reset(av_frame_alloc());
        if (!m_decoder || !m_frame || avcodec_parameters_to_context(m_decoder.get(), stream.codecpar) < 0) {
            fail();
            return;
        }
        m_decoder->pkt_timebase = stream.time_base;
        // One thread gives each frame as soon as it can be had, and reports each error with its packet.
        m_decoder->thread_count = 1;
        if (avcodec_open2(m_decoder.get(), codec, nullptr) < 0)
            fail();
    }

    bool isDone() const { return !m_decoder; }
    bool hasFailed() const { return m_failed; }

    void take(const AVPacket& packet)
    {
        if (isDone())
            return;
        ++m_packets;
        if (!decode(&packet))
            return fail();
        if ((m_packets >= FirstPackets && m_frames > 0) || m_packets >= MostPackets)
            finish();
    }

    // Gives what the decoder holds back. A stream that has given nothing at all cannot be played.
    void finish()
    {
        if (isDone())
            return;
        if (!decode(nullptr) || m_frames == 0)
            return fail();
        m_decoder.reset();
    }

private:
    bool decode(const AVPacket* packet)
    {
        if (const int sent = avcodec_send_packet(m_decoder.get(), packet); sent < 0 && sent != AVERROR_EOF)
            return false;
        for (;;) {
            const int received = avcodec_receive_frame(m_decoder.get(), m_frame.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return false;
            ++m_frames;
            av_frame_unref(m_frame.get());
        }
    }

    void fail()
    {
        m_failed = true;
        m_decoder.reset();
    }

    AvPtr<AVCodecContext> m_decoder;
    FramePtr m_frame;
    int m_packets = 0;
    int m_frames = 0;
    bool m_failed = false;
};

// Codecs that some container labels alike, so that one ffmpeg command writes them so as well: the layers of MPEG audio
// share a tag in MPEG-TS, MP4 and AVI, MPEG-1 video is MPEG-2 video to MPEG-TS, H.263+ is H.263 to MP4, AVI and
// Matroska, the big-endian PCM of an MPEG program stream is that of a DVD, and lossless JPEG is Motion JPEG to AVI and
// Matroska, whose decoder is the one that reads it. AC-3 and E-AC-3 have a label each in every container that takes
// both.
bool labelsAlike(AVCodecID labelled, AVCodecID sought)
{
    static const std::vector<std::vector<AVCodecID>> alike{
        {AV_CODEC_ID_MP1, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3},
        {AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO},
        {AV_CODEC_ID_H263, AV_CODEC_ID_H263P},
        {AV_CODEC_ID_PCM_S16BE, AV_CODEC_ID_PCM_DVD},
        {AV_CODEC_ID_MJPEG, AV_CODEC_ID_LJPEG},
    };
    const auto holdsBoth = [&](const std::vector<AVCodecID>& codecs) {
        return std::find(codecs.begin(), codecs.end(), labelled) != codecs.end()
               && std::find(codecs.begin(), codecs.end(), sought) != codecs.end();
    };
    return std::any_of(alike.begin(), alike.end(), holdsBoth);
}

// What a container of its own makes of a codec: the LATM muxer wraps AAC in a syntax that has a decoder of its own, and
// a raw AC-3 or E-AC-3 file is read as its format's codec until a parser has looked at the frames, while either decoder
// reads both.
bool muxerRelabels(const QString& muxer, AVCodecID labelled, AVCodecID sought)
{
    struct Relabelling
    {
        const char* muxer;
        AVCodecID sought;
        AVCodecID labelled;
    };
    static constexpr Relabelling Relabellings[] = {
        {"latm", AV_CODEC_ID_AAC, AV_CODEC_ID_AAC_LATM},
        {"ac3", AV_CODEC_ID_EAC3, AV_CODEC_ID_AC3},
        {"eac3", AV_CODEC_ID_AC3, AV_CODEC_ID_EAC3},
    };
    return std::any_of(std::begin(Relabellings), std::end(Relabellings), [&](const Relabelling& relabelling) {
        return muxer == relabelling.muxer && sought == relabelling.sought && labelled == relabelling.labelled;
    });
}

bool labelFits(const QString& muxer, AVCodecID labelled, AVCodecID sought)
{
    return sought == AV_CODEC_ID_NONE || labelled == sought || labelsAlike(labelled, sought)
           || muxerRelabels(muxer, labelled, sought);
}

} // namespace

WrittenStreams WrittenStreams::of(const QString& path, const QString& muxer, const WrittenStreams& sought,
                                  const Interrupt& interrupt)
{
    silenceFfmpeg();
    AVFormatContext* context = avformat_alloc_context();
    if (!context)
        return {};
    struct Reading
    {
        const Interrupt& interrupt;
    } reading{interrupt};
    context->interrupt_callback = {[](void* opaque) {
                                       const Interrupt& interrupted = static_cast<Reading*>(opaque)->interrupt;
                                       return int(interrupted && interrupted());
                                   },
                                   &reading};
    // Most containers are read by a demuxer of the muxer's name; the others are recognised by their content.
    const AVInputFormat* format = av_find_input_format(muxer.toLatin1().constData());
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&context, QFile::encodeName("file:" + path).constData(), format, &options);
    av_dict_free(&options);
    const AvPtr<AVFormatContext> owner(context);
    if (opened < 0)
        return {};

    WrittenStreams found;
    // The header's labels. A container without one, or without a label for a codec, tells it in the packets: a stream
    // that appears while the file is read, or is not labelled in the header, is judged by what reading it has found.
    std::vector<AVCodecID> labels;
    for (unsigned int index = 0; index < context->nb_streams; ++index)
        labels.push_back(context->streams[index]->codecpar->codec_id);
    // Made at each stream's first packet.
    std::vector<std::unique_ptr<DecodeCheck>> checks;
    const auto allDecoded = [&checks] {
        return std::all_of(checks.begin(), checks.end(), [](const auto& check) { return !check || check->isDone(); });
    };
    const PacketPtr packet(av_packet_alloc());
    while ((!found.covers(sought) || !allDecoded()) && packet && av_read_frame(context, packet.get()) >= 0) {
        const AVStream& stream = *context->streams[packet->stream_index];
        const AVMediaType type = stream.codecpar->codec_type;
        if (packet->size > 0 && (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO)) {
            found.picture = found.picture || type == AVMEDIA_TYPE_VIDEO;
            found.sound = found.sound || type == AVMEDIA_TYPE_AUDIO;
            checks.resize(std::max(checks.size(), std::size_t(packet->stream_index) + 1));
            std::unique_ptr<DecodeCheck>& check = checks[packet->stream_index];
            if (!check) {
                check = std::make_unique<DecodeCheck>(stream);
                const AVCodecID header =
                    std::size_t(packet->stream_index) < labels.size() ? labels[packet->stream_index] : AV_CODEC_ID_NONE;
                const AVCodecID label = header != AV_CODEC_ID_NONE ? header : stream.codecpar->codec_id;
                if (type == AVMEDIA_TYPE_VIDEO)
                    found.mislabelledPicture =
                        found.mislabelledPicture || !labelFits(muxer, label, sought.pictureCodec);
                else
                    found.mislabelledSound = found.mislabelledSound || !labelFits(muxer, label, sought.soundCodec);
            }
            check->take(*packet);
        }
        av_packet_unref(packet.get());
    }
    for (std::size_t index = 0; index < checks.size(); ++index) {
        if (!checks[index])
            continue;
        checks[index]->finish();
        const bool failed = checks[index]->hasFailed();
        if (context->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            found.undecodablePicture = found.undecodablePicture || failed;
        else
            found.undecodableSound = found.undecodableSound || failed;
    }
    return found;
}

} // namespace Engine
