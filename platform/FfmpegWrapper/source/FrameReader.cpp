/*
 * Turns the packets of one stream into frames with a position and a duration in seconds. decode()
 * feeds the decoder packets until a frame comes out, and timed() places that frame by its
 * timestamp or by where the one before it ended. An exact seek has to decode beyond its target, so
 * it leaves up to two frames in m_decodedAhead, which next() hands out before decoding more.
 */
#include "FfmpegWrapper/source/FrameReader.h"

#include <algorithm>
#include <utility>

namespace Engine {

std::unique_ptr<FrameReader> FrameReader::open(const MediaSource& source, const AVStreamInfo& stream,
                                               Interrupt interrupt)
{
    return open(Demuxer::open(source, std::move(interrupt)), stream, Decoder::Tuning::Throughput);
}

std::unique_ptr<FrameReader> FrameReader::open(std::unique_ptr<Demuxer> demuxer, const AVStreamInfo& stream,
                                               Decoder::Tuning tuning)
{
    const AVStream* selected = demuxer ? demuxer->select(stream) : nullptr;
    if (!selected)
        return nullptr;
    // The file may have been replaced since it was probed.
    const AVMediaType type = selected->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
        return nullptr;
    std::unique_ptr<Decoder> decoder = Decoder::open(*selected, tuning);
    if (!decoder)
        return nullptr;
    return std::unique_ptr<FrameReader>(new FrameReader(std::move(demuxer), selected, std::move(decoder)));
}

FrameReader::FrameReader(std::unique_ptr<Demuxer> demuxer, const AVStream* stream, std::unique_ptr<Decoder> decoder)
    : m_demuxer(std::move(demuxer))
    , m_stream(stream)
    , m_decoder(std::move(decoder))
{}

TimedFrame FrameReader::next()
{
    if (m_decodedAhead.empty())
        return decode();
    TimedFrame frame = std::move(m_decodedAhead.front());
    m_decodedAhead.pop_front();
    return frame;
}

bool FrameReader::seekRoughly(double position)
{
    // All of this belongs to the old place. A draining flag left from the end would make decode()
    // stop before it reads a packet, and an old last position would make timed() refuse earlier
    // timestamps.
    m_decodedAhead.clear();
    m_decoder->flush();
    m_draining = false;
    m_lastPosition.reset();
    // With a length of 10, a request for 12 aims at 9.998, still before the 9.999 at which
    // decode() stops.
    if (const std::optional<double> length = m_demuxer->source().length)
        position = std::min(position, *length - 2 * TimeTolerance);
    const bool found = m_demuxer->seek(position);
    m_expectedPosition = m_demuxer->landing();
    return found;
}

bool FrameReader::seek(double position)
{
    if (!seekRoughly(position))
        return false;
    TimedFrame current = decode();

    // A format that stores only the order of decoding shows its key frames later than their packets say.
    const double landing = m_demuxer->landing();
    const bool reached =
        current && current.frame->pts != AV_NOPTS_VALUE && current.position <= position + TimeTolerance;
    // Decoding starts again a second before the key frame when the first frame is too late, has no
    // timestamp or did not come. A landing at 0 leaves nothing earlier to try.
    if (!reached && landing > 0) {
        if (!seekRoughly(landing - 1))
            return false;
        current = decode();
    }

    // With frames at 0, 0.04 and 0.08 and a position of 0.05, this stops with 0.04 as current and
    // 0.08 as following, and both are queued in that order. When nothing follows, the last frame
    // is queued alone.
    while (current && current.position <= position + TimeTolerance) {
        TimedFrame following = decode();
        if (!following || following.position > position + TimeTolerance) {
            m_decodedAhead.push_back(std::exchange(current, std::move(following)));
            break;
        }
        current = std::move(following);
    }
    if (current)
        m_decodedAhead.push_back(std::move(current));
    return !m_demuxer->isInterrupted();
}

TimedFrame FrameReader::decode()
{
    const std::optional<double> length = m_demuxer->source().length;
    while (!m_demuxer->isInterrupted()) {
        if (FramePtr frame = m_decoder->receive()) {
            TimedFrame result = timed(std::move(frame));
            // A chapter's sectors hold a little of its neighbours.
            if (length && result.position + result.duration <= TimeTolerance)
                continue;
            if (length && result.position >= *length - TimeTolerance)
                break;
            return result;
        }
        if (m_draining)
            break;

        const PacketPtr packet = m_demuxer->read();
        // Null also comes from an interrupted read, which must not start the draining as the end
        // does.
        if (!packet && m_demuxer->isInterrupted())
            break;
        m_draining = !packet;
        m_decoder->send(packet.get());
    }
    return {};
}

TimedFrame FrameReader::timed(FramePtr frame)
{
    double duration = double(frame->pkt_duration) * av_q2d(m_stream->time_base);
    const AVRational frameRate = m_demuxer->frameRate(*m_stream);
    if (frame->sample_rate > 0)
        duration = double(frame->nb_samples) / frame->sample_rate;
    else if (duration <= 0 && frameRate.num > 0)
        duration = 1 / av_q2d(frameRate);

    double position = frame->pts == AV_NOPTS_VALUE ? m_expectedPosition : m_demuxer->positionOf(frame->pts, *m_stream);
    // Timestamps restart in some recordings, and the one guessed for a last frame may be stale.
    if (m_lastPosition && position < *m_lastPosition)
        position = m_expectedPosition;
    // After a frame at 10 that lasts 0.04, one stamped 2 has become 10.04 here, and the next guess
    // goes on from there.
    m_lastPosition = position;
    m_expectedPosition = position + duration;
    return {std::move(frame), position, duration};
}

} // namespace Engine
