#include "FfmpegWrapper/disc/BlurayClip.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/BlurayFolder.h"

#include <QFileInfo>

#include <algorithm>
#include <libbluray/bluray.h>
#include <libbluray/clpi_data.h>

namespace Engine {

namespace {

constexpr qint64 PacketSize = 192;

// A key frame. Its timestamp is rounded down to a multiple of the resolution.
struct EntryPoint
{
    static constexpr double Resolution = 256 / BlurayClip::TicksPerSecond;

    double timestamp = 0;
    qint64 offset = 0;
};

// The table keeps the high bits of a key frame's time and place in a coarse entry, and the low bits in a fine one.
QList<EntryPoint> entryPointsOf(const CLPI_CPI& index)
{
    if (index.num_stream_pid < 1 || !index.entry || !index.entry->coarse || !index.entry->fine)
        return {};
    const CLPI_EP_MAP_ENTRY& map = *index.entry;

    QList<EntryPoint> points;
    for (int c = 0, f = 0; c < map.num_ep_coarse; ++c) {
        const CLPI_EP_COARSE& coarse = map.coarse[c];
        const int end = c + 1 < map.num_ep_coarse ? map.coarse[c + 1].ref_ep_fine_id : map.num_ep_fine;
        for (; f < std::min(end, map.num_ep_fine); ++f) {
            const qint64 ticks = (qint64(coarse.pts_ep & ~1) << 18) + (qint64(map.fine[f].pts_ep) << 8);
            const qint64 packet = qint64(coarse.spn_ep & ~0x1ffffU) + map.fine[f].spn_ep;
            points.append({double(ticks) / BlurayClip::TicksPerSecond, packet * PacketSize});
        }
    }
    return points;
}

clpi_cl* readTable(const QString& root, int number)
{
    silenceLibbluray();
    const QString path = DiscPaths::find(root, QString::asprintf("BDMV/CLIPINF/%05d.clpi", number));
    return QFileInfo(path).isFile() ? bd_read_clpi(QFile::encodeName(path).constData()) : nullptr;
}

} // namespace

BlurayClip::BlurayClip(const QString& root, int number)
    : m_streamFile(blurayStreamFile(root, number))
    , m_table(readTable(root, number), bd_free_clpi)
{}

QList<Programme::Run> BlurayClip::sequences() const
{
    if (!m_table || !m_table->sequence.atc_seq)
        return {};

    QList<Programme::Run> runs;
    for (int a = 0; a < m_table->sequence.num_atc_seq; ++a) {
        const CLPI_ATC_SEQ& group = m_table->sequence.atc_seq[a];
        for (int s = 0; group.stc_seq && s < group.num_stc_seq; ++s) {
            const CLPI_STC_SEQ& sequence = group.stc_seq[s];
            const qint64 begin = sequence.spn_stc_start * PacketSize;
            if (!runs.isEmpty())
                runs.last().extents.first().end = begin;
            const qint64 ticks = qint64(sequence.presentation_end_time) - sequence.presentation_start_time;
            runs.append({{{m_streamFile, begin, m_table->clip.num_source_packets * PacketSize}},
                         sequence.presentation_start_time / TicksPerSecond,
                         double(ticks) / TicksPerSecond});
        }
    }
    runs.removeIf([](const Programme::Run& run) { return run.duration <= 0; });
    return runs;
}

std::optional<Programme> BlurayClip::whole() const
{
    Programme programme = blurayProgramme();
    programme.runs = sequences();
    if (programme.runs.isEmpty() || m_table->program.num_prog < 1 || !m_table->program.progs)
        return std::nullopt;

    const CLPI_PROG& program = *m_table->program.progs;
    for (int i = 0; program.streams && i < program.num_streams; ++i)
        addBlurayStream(programme, program.streams[i].coding_type, program.streams[i].pid, program.streams[i].lang);
    return programme;
}

std::optional<Programme::Run> BlurayClip::run(qint64 inTime, qint64 outTime) const
{
    const double in = double(inTime) / TicksPerSecond;
    const double out = double(outTime) / TicksPerSecond;
    const QList<Programme::Run> runs = sequences();
    const auto sequence = std::find_if(runs.begin(), runs.end(), [&](const Programme::Run& run) {
        return run.firstTimestamp < out && in < run.firstTimestamp + run.duration;
    });
    if (sequence == runs.end() || out <= in)
        return std::nullopt;

    // From the last key frame at or before the in time, to the first one at or after the out time.
    const Programme::Extent all = sequence->extents.first();
    Programme::Extent extent = all;
    for (const EntryPoint& point : entryPointsOf(m_table->cpi)) {
        if (point.offset < all.begin || point.offset >= all.end)
            continue;
        if (point.timestamp <= in && point.timestamp > sequence->firstTimestamp)
            extent.begin = point.offset;
        if (point.timestamp + EntryPoint::Resolution > out)
            extent.end = std::min(extent.end, point.offset);
    }
    return Programme::Run{{extent}, in, double(outTime - inTime) / TicksPerSecond};
}

QString blurayStreamFile(const QString& root, int number)
{
    return DiscPaths::find(DiscPaths::blurayStreamFolder(root), QString::asprintf("%05d.m2ts", number));
}

Programme blurayProgramme()
{
    Programme programme;
    programme.format = "mpegts";
    programme.subtitleCodec = "hdmv_pgs_subtitle";
    return programme;
}

void addBlurayStream(Programme& programme, int codingType, int id, const char* language)
{
    static const QList<int> videoTypes{BLURAY_STREAM_TYPE_VIDEO_MPEG1, BLURAY_STREAM_TYPE_VIDEO_MPEG2,
                                       BLURAY_STREAM_TYPE_VIDEO_VC1, BLURAY_STREAM_TYPE_VIDEO_H264,
                                       BLURAY_STREAM_TYPE_VIDEO_HEVC};
    static const QMap<int, QString> audioFormats{
        {BLURAY_STREAM_TYPE_AUDIO_MPEG1, "MPEG1"},
        {BLURAY_STREAM_TYPE_AUDIO_MPEG2, "MPEG2"},
        {BLURAY_STREAM_TYPE_AUDIO_LPCM, "LPCM"},
        {BLURAY_STREAM_TYPE_AUDIO_AC3, "AC3"},
        {BLURAY_STREAM_TYPE_AUDIO_DTS, "DTS"},
        {BLURAY_STREAM_TYPE_AUDIO_TRUHD, "TrueHD"},
        {BLURAY_STREAM_TYPE_AUDIO_AC3PLUS, "E-AC3"},
        {BLURAY_STREAM_TYPE_AUDIO_DTSHD, "DTS-HD"},
        {BLURAY_STREAM_TYPE_AUDIO_DTSHD_MASTER, "DTS-HD MA"},
    };

    const Programme::Stream stream{id, languageCode(QByteArray(language, 3)), audioFormats.value(codingType)};
    if (videoTypes.contains(codingType))
        programme.videoStreams.append(stream);
    else if (audioFormats.contains(codingType))
        programme.audioStreams.append(stream);
    else if (codingType == BLURAY_STREAM_TYPE_SUB_PG)
        programme.subtitleStreams.append(stream);
}

} // namespace Engine
