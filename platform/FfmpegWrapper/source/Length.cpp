/*
 * Answers questions about a source's extent from the times of its packets, without decoding them.
 * Each function opens a demuxer of its own, selects the streams that matter and reads until the
 * answer is known or the packets end. An interrupted read looks like the end here, so the answer
 * then rests on what was read so far.
 */
#include "FfmpegWrapper/source/Length.h"

#include <algorithm>

namespace Engine {

namespace {

template <typename Info>
void selectAll(Demuxer& demuxer, const QList<Info>& streams)
{
    for (const Info& stream : streams)
        demuxer.select(stream);
}

} // namespace

double measureDuration(const MediaSource& source, const AVStreamInfo& measured, const Interrupt& interrupt)
{
    const std::unique_ptr<Demuxer> demuxer = Demuxer::open(source, interrupt);
    const AVStream* stream = demuxer ? demuxer->select(measured) : nullptr;
    if (!stream)
        return 0;

    double end = 0;
    while (const PacketPtr packet = demuxer->read()) {
        const double start = packet->pts == AV_NOPTS_VALUE ? end : demuxer->positionOf(packet->pts, *stream);
        // Packets come in decoding order, so the last one need not end last: with starts at 0,
        // 0.12 and 0.04 and durations of 0.04, the end stays 0.16.
        end = std::max(end, start + double(packet->duration) * av_q2d(stream->time_base));
    }
    return end;
}

bool hasDataUpTo(const MediaSource& source, const AVFileMediaInfo& info, double position, const Interrupt& interrupt)
{
    const std::unique_ptr<Demuxer> demuxer = Demuxer::open(source, interrupt);
    if (!demuxer)
        return false;

    selectAll(*demuxer, info.audioStreams);
    selectAll(*demuxer, info.videoStreams);
    selectAll(*demuxer, info.subtitleStreams);
    demuxer->seek(position);

    while (const PacketPtr packet = demuxer->read()) {
        const qint64 timestamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const AVStream& stream = *demuxer->context().streams[packet->stream_index];
        // The packet's end counts: one at 9.98 that lasts 0.04 reaches 10.
        if (timestamp != AV_NOPTS_VALUE && demuxer->positionOf(timestamp + packet->duration, stream) >= position)
            return true;
    }
    return false;
}

bool holdsDataBetween(const MediaSource& source, const AVStreamInfo& stream, double start, std::optional<double> end,
                      const Interrupt& interrupt)
{
    const std::unique_ptr<Demuxer> demuxer = Demuxer::open(source, interrupt);
    const AVStream* selected = demuxer ? demuxer->select(stream) : nullptr;
    // A source that cannot be read now may well hold data: only one that is read and found silent holds none.
    if (!selected)
        return true;
    demuxer->seek(start);
    while (const PacketPtr packet = demuxer->read()) {
        if (packet->size == 0)
            continue;
        const qint64 timestamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // A packet of no known time may lie anywhere.
        if (timestamp == AV_NOPTS_VALUE)
            return true;
        const double position = demuxer->positionOf(timestamp, *selected);
        if (end && position >= *end - TimeTolerance)
            return false;
        // The seek may land well before the start, and packets that are over by then do not count:
        // for a start of 5, one from 4.9 to 5 is passed over and one from 4.98 to 5.02 is enough.
        if (demuxer->positionOf(timestamp + packet->duration, *selected) > start + TimeTolerance)
            return true;
    }
    return false;
}

} // namespace Engine
