#include "FfmpegWrapper/preview/TextSubtitleCopy.h"

#include "FfmpegWrapper/source/Captions.h"
#include "FfmpegWrapper/source/Decoder.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <span>

namespace Preview {
namespace {

// The only time base that Matroska files are written with.
constexpr AVRational Milliseconds = {1, 1000};

// Decoders turn every kind of text subtitle into ASS, whose lines are just what Matroska stores.
void addCaptionStream(AVFormatContext& copy, const AVCodecContext& decoder)
{
    AVStream* stream = avformat_new_stream(&copy, nullptr);
    stream->time_base = Milliseconds;
    AVCodecParameters& codec = *stream->codecpar;
    codec.codec_type = AVMEDIA_TYPE_SUBTITLE;
    codec.codec_id = AV_CODEC_ID_ASS;
    codec.extradata_size = decoder.subtitle_header_size;
    codec.extradata = static_cast<uint8_t*>(av_mallocz(codec.extradata_size + AV_INPUT_BUFFER_PADDING_SIZE));
    std::copy_n(decoder.subtitle_header, codec.extradata_size, codec.extradata);
}

void addAttachments(AVFormatContext& copy, const AVFormatContext& source)
{
    for (const AVStream* attachment : std::span(source.streams, source.nb_streams)) {
        if (attachment->codecpar->codec_type != AVMEDIA_TYPE_ATTACHMENT)
            continue;
        AVStream* stream = avformat_new_stream(&copy, nullptr);
        avcodec_parameters_copy(stream->codecpar, attachment->codecpar);
        av_dict_copy(&stream->metadata, attachment->metadata, 0);
    }
}

void writeCaption(AVFormatContext& copy, const AVSubtitle& subtitle, double position)
{
    const qint64 start = qRound64(position * Milliseconds.den);
    const qint64 end = start + subtitle.end_display_time;
    for (const AVSubtitleRect* rect : std::span(subtitle.rects, subtitle.num_rects)) {
        if (!rect->ass || end <= 0)
            continue;
        const Engine::PacketPtr packet(av_packet_alloc());
        packet->data = reinterpret_cast<uint8_t*>(rect->ass);
        packet->size = int(std::strlen(rect->ass));
        packet->pts = packet->dts = std::max<qint64>(0, start);
        packet->duration = end - packet->pts;
        av_write_frame(&copy, packet.get());
    }
}

bool copyStream(Engine::Demuxer& demuxer, const AVSubtitleInfo& info, const QString& path, QSize& scriptSize)
{
    const AVStream* stream = demuxer.select(info);
    const auto decoder = stream ? Engine::Decoder::open(*stream) : nullptr;
    AVFormatContext* copy = nullptr;
    if (!decoder || avformat_alloc_output_context2(&copy, nullptr, "matroska", nullptr) < 0)
        return false;
    const auto close = qScopeGuard([copy] {
        avio_closep(&copy->pb);
        avformat_free_context(copy);
    });

    scriptSize = Engine::scriptSizeOf(decoder->context());
    addCaptionStream(*copy, decoder->context());
    addAttachments(*copy, demuxer.context());
    if (avio_open(&copy->pb, QFile::encodeName("file:" + path).constData(), AVIO_FLAG_WRITE) < 0
        || avformat_write_header(copy, nullptr) < 0) {
        return false;
    }
    while (const Engine::PacketPtr packet = demuxer.read()) {
        const auto subtitle = decoder->decodeSubtitle(*packet);
        if (subtitle && packet->pts != AV_NOPTS_VALUE)
            writeCaption(*copy, *subtitle, demuxer.positionOf(packet->pts, *stream));
    }
    return av_write_trailer(copy) >= 0 && !demuxer.isInterrupted();
}

} // namespace

TextSubtitleCopy::TextSubtitleCopy(const Engine::MediaSource& source, const AVSubtitleInfo& stream,
                                   std::function<void()> ready)
{
    if (!m_file.open())
        return;
    m_path = m_file.fileName();
    m_thread = std::jthread([this, source, stream, ready = std::move(ready)](const std::stop_token& stop) {
        const auto demuxer = Engine::Demuxer::open(source, [stop] { return stop.stop_requested(); });
        m_isComplete = demuxer && copyStream(*demuxer, stream, m_path, m_scriptSize);
        if (m_isComplete)
            ready();
    });
}

} // namespace Preview
