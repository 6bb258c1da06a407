#pragma once

#include "FfmpegWrapper/source/AvTypes.h"
#include "FfmpegWrapper/source/MediaSource.h"

#include <deque>
#include <functional>

namespace Engine {

// Timestamps are rounded to their time base, which is a millisecond in some formats.
constexpr double TimeTolerance = 0.001;

// Asked again and again, on the reading thread, during anything that may take long. True gives that up.
using Interrupt = std::function<bool()>;

// The packets of a source. Positions are seconds from its beginning. One thread at a time may use it.
class Demuxer
{
public:
    // Null when the source cannot be opened. No stream is selected yet.
    static std::unique_ptr<Demuxer> open(const MediaSource& source, Interrupt interrupt = {});

    const MediaSource& source() const { return m_source; }
    const AVFormatContext& context() const { return *m_context; }
    bool isInterrupted() const { return m_interrupt && m_interrupt(); }

    // Makes read() deliver a stream that probing has described. Null when the source no longer has it.
    const AVStream* select(const AVStreamInfo& stream);
    AVRational frameRate(const AVStream& stream) const;
    // Of a timestamp in the stream's time base.
    double positionOf(qint64 timestamp, const AVStream& stream) const;

    // Goes to a key frame at or before the position, from where decoding reaches it; flush the decoders afterwards.
    bool seek(double position);
    // Where the key frame lies that seek() has just gone to.
    double landing() const { return m_landing; }
    // Null at the end, at an error that leaves nothing to read, and when interrupted.
    PacketPtr read();

private:
    Demuxer(MediaSource source, Interrupt interrupt);

    bool openContext();
    std::optional<double> positionOf(const AVPacket& packet) const;
    bool jumpTo(double position, int flags);
    bool rewind();
    bool readUpTo(double position);
    PacketPtr readFromContext();

    MediaSource m_source;
    Interrupt m_interrupt;
    AvPtr<AVFormatContext> m_context;
    double m_origin = 0;
    double m_landing = 0;
    QList<int> m_selected;
    const AVStream* m_leader = nullptr; // The selected stream whose key frames a seek looks for.
    std::deque<PacketPtr> m_readAhead;
};

} // namespace Engine
