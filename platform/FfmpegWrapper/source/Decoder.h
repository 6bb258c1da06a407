#pragma once

#include "FfmpegWrapper/source/AvTypes.h"

namespace Engine {

// Turns the packets of one stream into frames or subtitles. Damaged packets are skipped.
class Decoder
{
public:
    // Several threads decode faster, but deliver the first frame later.
    enum class Tuning { Throughput, FirstFrame };

    // Null when FFmpeg cannot decode the stream.
    static std::unique_ptr<Decoder> open(const AVStream& stream, Tuning tuning = Tuning::Throughput);

    const AVCodecContext& context() const { return *m_context; }

    // Receive every frame before sending again. A null packet marks the end, and releases the frames held back.
    void send(const AVPacket* packet);
    // Null when another packet is needed. The frame's pts is the best guess, in the stream's time base.
    FramePtr receive();
    // Null when the packet completes no subtitle.
    AvPtr<AVSubtitle> decodeSubtitle(AVPacket& packet);
    // After a seek.
    void flush();

private:
    explicit Decoder(AvPtr<AVCodecContext> context);

    AvPtr<AVCodecContext> m_context;
};

} // namespace Engine
