/*
 * Wraps an FFmpeg decoding context: frames come by send and then receive until null, subtitles by
 * decodeSubtitle in one step. FFmpeg's error codes stay inside, and a caller sees only null.
 */
#include "FfmpegWrapper/source/Decoder.h"

namespace Engine {

std::unique_ptr<Decoder> Decoder::open(const AVStream& stream, Tuning tuning)
{
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec)
        return nullptr;
    AvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0)
        return nullptr;

    // The codec parameters carry no time base, and FFmpeg needs this one to turn a packet's time
    // into a subtitle's pts.
    context->pkt_timebase = stream.time_base;
    if (codec->type == AVMEDIA_TYPE_VIDEO && tuning == Tuning::Throughput)
        context->thread_count = 0; // One for each core.
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return std::unique_ptr<Decoder>(new Decoder(std::move(context)));
}

Decoder::Decoder(AvPtr<AVCodecContext> context)
    : m_context(std::move(context))
{}

void Decoder::send(const AVPacket* packet)
{
    // An empty packet would be taken for the end.
    if (!packet || packet->size > 0)
        avcodec_send_packet(m_context.get(), packet);
}

FramePtr Decoder::receive()
{
    // An error may stand for one damaged frame with good ones behind it, but some decoders repeat theirs for ever.
    constexpr int MaximumErrors = 32;

    FramePtr frame(av_frame_alloc());
    for (int errors = 0; frame && errors < MaximumErrors; ++errors) {
        const int result = avcodec_receive_frame(m_context.get(), frame.get());
        if (result >= 0) {
            frame->pts = frame->best_effort_timestamp;
            return frame;
        }
        // Wanting more input and having reached the end both come back as null; a caller knows the
        // end by having sent the null packet.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
    }
    return nullptr;
}

AvPtr<AVSubtitle> Decoder::decodeSubtitle(AVPacket& packet)
{
    // Zeroed, so that the deleter can free it on the failing path too.
    AvPtr<AVSubtitle> subtitle(new AVSubtitle{});
    int complete = 0;
    if (avcodec_decode_subtitle2(m_context.get(), subtitle.get(), &complete, &packet) < 0 || !complete)
        return nullptr;
    return subtitle;
}

void Decoder::flush()
{
    // Also ends the draining that a null packet starts, so that packets are taken again.
    avcodec_flush_buffers(m_context.get());
}

} // namespace Engine
