/*
 * Ties each FFmpeg object to the call that releases it: AvPtr picks the AvDeleter overload by the
 * pointer's type, so an early return frees whatever it holds.
 */
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// Owning pointers to FFmpeg's objects.
namespace Engine {

struct AvDeleter
{
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVIOContext* io) const { avio_close(io); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(AVSubtitle* subtitle) const
    {
        // This frees only the rectangles and what they hold, not the structure, which must
        // therefore come from new.
        avsubtitle_free(subtitle);
        delete subtitle;
    }
};

template <typename Object>
using AvPtr = std::unique_ptr<Object, AvDeleter>;

using FramePtr = AvPtr<AVFrame>;
using PacketPtr = AvPtr<AVPacket>;

// Keeps FFmpeg from writing to the host's standard error. Call it before anything else of FFmpeg.
inline void silenceFfmpeg()
{
    // A static is initialised once, even with several threads calling, so later calls change
    // nothing. The level holds for the whole process.
    [[maybe_unused]] static const bool once = (av_log_set_level(AV_LOG_QUIET), true);
}

} // namespace Engine
