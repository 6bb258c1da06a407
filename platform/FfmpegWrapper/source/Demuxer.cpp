#include "FfmpegWrapper/source/Demuxer.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// No source is this many seconds long, and the number still fits into a timestamp.
constexpr double FarthestPosition = 1e12;

bool isVideo(const AVStream* stream)
{
    return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
}

} // namespace

std::unique_ptr<Demuxer> Demuxer::open(const MediaSource& source, Interrupt interrupt)
{
    silenceFfmpeg();
    std::unique_ptr<Demuxer> demuxer(new Demuxer(source, std::move(interrupt)));
    return demuxer->openContext() ? std::move(demuxer) : nullptr;
}

Demuxer::Demuxer(MediaSource source, Interrupt interrupt)
    : m_source(std::move(source))
    , m_interrupt(std::move(interrupt))
{}

bool Demuxer::openContext()
{
    const AVInputFormat* format = av_find_input_format(m_source.format.toLatin1().constData());
    AVFormatContext* context = format ? avformat_alloc_context() : nullptr;
    if (!context)
        return false;
    context->interrupt_callback = {[](void* self) { return int(static_cast<Demuxer*>(self)->isInterrupted()); }, this};

    AVDictionary* options = nullptr;
    for (auto option = m_source.options.cbegin(); option != m_source.options.cend(); ++option)
        av_dict_set(&options, option.key().toUtf8().constData(), option.value().toUtf8().constData(), 0);
    avformat_open_input(&context, QFile::encodeName(m_source.url).constData(), format, &options);
    av_dict_free(&options);
    m_context.reset(context);
    if (!context || avformat_find_stream_info(context, nullptr) < 0 || isInterrupted())
        return false;

    const bool hasStart = context->start_time != AV_NOPTS_VALUE;
    m_origin = m_source.origin.value_or(hasStart ? double(context->start_time) / AV_TIME_BASE : 0);
    for (unsigned i = 0; i < context->nb_streams; ++i)
        context->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

const AVStream* Demuxer::select(const AVStreamInfo& stream)
{
    AVStream** const end = m_context->streams + m_context->nb_streams;
    AVStream** const found = std::find_if(m_context->streams, end, [&](const AVStream* candidate) {
        return m_source.streamsById ? candidate->id == stream.id : candidate->index == stream.index;
    });
    if (found == end)
        return nullptr;

    AVStream* selected = *found;
    selected->discard = AVDISCARD_DEFAULT;
    m_selected.append(selected->index);
    if (isVideo(selected) || (!m_leader && selected->codecpar->codec_type == AVMEDIA_TYPE_AUDIO))
        m_leader = selected;
    return selected;
}

AVRational Demuxer::frameRate(const AVStream& stream) const
{
    return av_guess_frame_rate(m_context.get(), m_context->streams[stream.index], nullptr);
}

double Demuxer::positionOf(qint64 timestamp, const AVStream& stream) const
{
    return double(timestamp) * av_q2d(stream.time_base) - m_origin;
}

std::optional<double> Demuxer::positionOf(const AVPacket& packet) const
{
    const qint64 timestamp = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (timestamp == AV_NOPTS_VALUE)
        return std::nullopt;
    return positionOf(timestamp, *m_context->streams[packet.stream_index]);
}

bool Demuxer::seek(double position)
{
    // No format tells where a seek has landed, so look, and try again from further back when it was too late.
    constexpr int BackOff = 4;
    position = std::min(position, FarthestPosition);
    for (double margin = m_source.seekMargin; position > margin; margin = std::max(1.0, margin * BackOff)) {
        if (jumpTo(position - margin, AVSEEK_FLAG_BACKWARD) && readUpTo(position))
            return true;
        if (isInterrupted())
            return false;
    }
    return rewind() && (position <= 0 || readUpTo(position) || rewind());
}

bool Demuxer::jumpTo(double position, int flags)
{
    m_readAhead.clear();
    // An interrupted read leaves its error behind, and every later one would report it.
    if (m_context->pb)
        m_context->pb->error = 0;

    // The demuxer of discs would take a stream's index for one in the file that it is reading.
    const AVStream* stream = m_source.streamsById ? nullptr : m_leader;
    const qint64 timestamp =
        std::llround((m_origin + position) / av_q2d(stream ? stream->time_base : av_get_time_base_q()));
    return av_seek_frame(m_context.get(), stream ? stream->index : -1, timestamp, flags) >= 0;
}

bool Demuxer::rewind()
{
    m_landing = 0;
    // The first key frame may be stamped earlier than the source begins, or later, or not at all.
    return jumpTo(-1, AVSEEK_FLAG_BACKWARD) || jumpTo(0, AVSEEK_FLAG_BACKWARD) || jumpTo(0, 0)
           || av_seek_frame(m_context.get(), -1, 0, AVSEEK_FLAG_BYTE) >= 0;
}

// Answers whether there is a key frame between here and the position, and keeps the leader's packets from the last one.
bool Demuxer::readUpTo(double position)
{
    if (!m_leader)
        return true;

    const auto isLeading = [this](const PacketPtr& packet) { return packet->stream_index == m_leader->index; };
    bool found = false;
    while (PacketPtr packet = readFromContext()) {
        bool beyond = false;
        if (isLeading(packet)) {
            const std::optional<double> here = positionOf(*packet);
            beyond = here && *here > position + TimeTolerance;
            if (here && !beyond && packet->flags & AV_PKT_FLAG_KEY) {
                std::erase_if(m_readAhead, isLeading);
                m_landing = *here;
                found = true;
            }
            if (!found && !beyond)
                continue;
        }
        m_readAhead.push_back(std::move(packet));
        // A format with an index has gone to the last key frame by itself.
        if (beyond || (found && m_source.seekMargin == 0))
            break;
    }
    return found && !isInterrupted();
}

PacketPtr Demuxer::read()
{
    if (m_readAhead.empty())
        return readFromContext();
    PacketPtr packet = std::move(m_readAhead.front());
    m_readAhead.pop_front();
    return packet;
}

PacketPtr Demuxer::readFromContext()
{
    // Some demuxers report damage and then go on behind it.
    constexpr int MaximumErrors = 100;

    PacketPtr packet(av_packet_alloc());
    for (int errors = 0; packet && errors < MaximumErrors && !isInterrupted();) {
        const int result = av_read_frame(m_context.get(), packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_INVALIDDATA) {
            ++errors;
        } else if (result < 0) {
            break;
        } else if (m_selected.contains(packet->stream_index)) {
            return packet;
        } else {
            av_packet_unref(packet.get());
        }
    }
    return nullptr;
}

} // namespace Engine
