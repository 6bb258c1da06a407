#include "FfmpegWrapper/convert/WrittenStreams.h"

#include <QFile>

namespace Engine {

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
    const PacketPtr packet(av_packet_alloc());
    while (!found.covers(sought) && packet && av_read_frame(context, packet.get()) >= 0) {
        const AVMediaType type = context->streams[packet->stream_index]->codecpar->codec_type;
        if (packet->size > 0) {
            found.picture = found.picture || type == AVMEDIA_TYPE_VIDEO;
            found.sound = found.sound || type == AVMEDIA_TYPE_AUDIO;
        }
        av_packet_unref(packet.get());
    }
    return found;
}

} // namespace Engine
