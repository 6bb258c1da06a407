#pragma once

#include "FfmpegWrapper/source/Decoder.h"
#include "FfmpegWrapper/source/Demuxer.h"

#include <deque>

namespace Engine {

struct TimedFrame
{
    FramePtr frame;
    double position = 0; // Seconds from the beginning of the source.
    double duration = 0;

    explicit operator bool() const { return bool(frame); }
};

// The decoded frames of one video or audio stream, with exact seeking. One thread at a time may use it.
class FrameReader
{
public:
    // Null when the source cannot be opened, or the stream not be found or decoded.
    static std::unique_ptr<FrameReader> open(const MediaSource& source, const AVStreamInfo& stream,
                                             Interrupt interrupt = {});
    static std::unique_ptr<FrameReader> open(std::unique_ptr<Demuxer> demuxer, const AVStreamInfo& stream,
                                             Decoder::Tuning tuning);

    const Demuxer& demuxer() const { return *m_demuxer; }
    const AVStream& stream() const { return *m_stream; }

    // Empty at the end and when interrupted. Between two seeks the positions never go back.
    TimedFrame next();
    // Makes next() answer the frame that is seen or heard at the position, or the last one when that is past the end.
    bool seek(double position);
    // Quicker: makes next() answer a key frame at or before the position.
    bool seekRoughly(double position);

private:
    FrameReader(std::unique_ptr<Demuxer> demuxer, const AVStream* stream, std::unique_ptr<Decoder> decoder);

    TimedFrame decode();
    TimedFrame timed(FramePtr frame);

    std::unique_ptr<Demuxer> m_demuxer;
    const AVStream* m_stream;
    std::unique_ptr<Decoder> m_decoder;
    std::deque<TimedFrame> m_decodedAhead;
    std::optional<double> m_lastPosition;
    double m_expectedPosition = 0; // For a frame without a usable timestamp.
    bool m_draining = false;
};

} // namespace Engine
