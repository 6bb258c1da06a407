/*
 * Reads the table of one stream file into byte ranges, key frames and streams, and turns spans of
 * time into the parts of the file that hold them. The constructor does all the reading; whatever
 * it cannot read stays empty, so that run() and whole() then answer nothing. run() finds the
 * sequence in which a time lies and narrows its bytes by the key frames, and whole() does this for
 * each sequence in full. The remaining functions are shared with the reading of playlists.
 */
#include "FfmpegWrapper/reader/BlurayClip.h"

#include "FfmpegWrapper/DiscPaths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <mutex>

#include <libbluray/bluray.h>
#include <libbluray/clpi_data.h>
#include <libbluray/log_control.h>

namespace Engine {

namespace {

// The tables give places as numbers of packets; this turns them into bytes.
constexpr qint64 PacketSize = 192;
constexpr double TicksPerSecond = 45000;
// A key frame's time is rounded down to a multiple of this.
constexpr qint64 KeyFrameTicks = 256;

struct ClipTableCloser
{
    void operator()(CLPI_CL* table) const { bd_free_clpi(table); }
};

QString languageOf(const char* code)
{
    // The code may lack a terminating zero, so no more than three bytes are looked at. Anything
    // but three letters, and "und" for undetermined, gives an empty string.
    const QByteArray letters = QByteArray(code, int(qstrnlen(code, 3))).toLower();
    const bool isCode =
        letters.size() == 3 && std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return isCode && letters != "und" ? QString::fromLatin1(letters) : QString();
}

void ignoreMessage(const char* /*message*/) {}

} // namespace

void silenceBluray()
{
    // The handler belongs to the library as a whole, not to a disc, so setting it once is enough.
    static std::once_flag once;
    std::call_once(once, [] {
        bd_set_debug_handler(ignoreMessage);
        bd_set_debug_mask(0);
    });
}

BlurayClip::BlurayClip(const QString& root, int number)
    : m_streamFile(DiscPaths::blurayStreamFile(root, number))
    , m_streams(blurayProgramme())
{
    if (m_streamFile.isEmpty())
        return;
    silenceBluray();
    std::unique_ptr<CLPI_CL, ClipTableCloser> table;
    // As the library does for the playlists, a damaged table is taken from the disc's backup.
    for (const char* folder : {"BDMV/CLIPINF", "BDMV/BACKUP/CLIPINF"}) {
        const QString path = DiscPaths::find(root, QString::asprintf("%s/%05d.clpi", folder, number));
        // Opening a pipe would never end.
        if (!table && QFileInfo(path).isFile())
            table.reset(bd_read_clpi(QFile::encodeName(path).constData()));
    }
    if (!table)
        return;

    // A sequence is given only its start, so each one first reaches to the end of the file, and is
    // cut when the next is found. With starts at packets 0 and 1000, the first ends at byte
    // 192000.
    const qint64 fileEnd = qint64(table->clip.num_source_packets) * PacketSize;
    for (int a = 0; a < table->sequence.num_atc_seq; ++a) {
        const CLPI_ATC_SEQ& arrivals = table->sequence.atc_seq[a];
        for (int s = 0; s < arrivals.num_stc_seq; ++s) {
            const CLPI_STC_SEQ& sequence = arrivals.stc_seq[s];
            const qint64 begin = qint64(sequence.spn_stc_start) * PacketSize;
            if (!m_sequences.isEmpty())
                m_sequences.last().end = begin;
            m_sequences.append({begin, fileEnd, sequence.presentation_start_time, sequence.presentation_end_time});
        }
    }

    // Only the first programme of the table supplies streams.
    if (table->program.num_prog > 0) {
        const CLPI_PROG& program = table->program.progs[0];
        for (int i = 0; i < program.num_streams; ++i)
            addBlurayStream(m_streams, program.streams[i].pid, program.streams[i].coding_type, program.streams[i].lang);
    }
    m_stereo = table->program_ss.num_prog > 0;

    // The high bits of a key frame's time and place are in a coarse entry, the low bits in a fine one. The first map
    // is that of the video.
    if (table->cpi.num_stream_pid == 0 || !table->cpi.entry)
        return;
    const CLPI_EP_MAP_ENTRY& map = table->cpi.entry[0];
    for (int c = 0; c < map.num_ep_coarse; ++c) {
        const CLPI_EP_COARSE& coarse = map.coarse[c];
        // The fine entries of a coarse one reach up to the first of the next coarse one, or to the
        // end of the list. The bounds keep a damaged reference from leading outside it.
        const int end =
            c + 1 < map.num_ep_coarse ? std::min(map.num_ep_fine, map.coarse[c + 1].ref_ep_fine_id) : map.num_ep_fine;
        for (int f = std::max(0, coarse.ref_ep_fine_id); f < end; ++f) {
            const CLPI_EP_FINE& fine = map.fine[f];
            // The lowest bit of the coarse time has the same weight as bit 10 of the fine one,
            // 2^18 ticks, and is cleared so as not to count twice. Coarse 3 and fine 5 give 524288
            // + 1280 = 525568 ticks, about 11.7 s. Of the coarse place the low 17 bits are
            // cleared: 0x20005 and fine 7 give packet 131079.
            m_keyFrames.append({(qint64(coarse.pts_ep & ~1) << 18) + qint64(fine.pts_ep) * KeyFrameTicks,
                                ((qint64(coarse.spn_ep) & ~0x1ffff) + fine.spn_ep) * PacketSize});
        }
    }
}

std::optional<Programme> BlurayClip::whole() const
{
    // A copy of the streams, to which a run is added for each sequence that yields one; the others
    // are passed over.
    Programme programme = m_streams;
    for (const Sequence& sequence : m_sequences) {
        if (const std::optional<Programme::Run> played = run(sequence.inTime, sequence.outTime))
            programme.runs.append(*played);
    }
    return programme.runs.isEmpty() ? std::nullopt : std::optional(programme);
}

std::optional<Programme::Run> BlurayClip::run(qint64 inTime, qint64 outTime) const
{
    // The out time is exclusive, so a time at which one sequence ends and the next starts belongs
    // to the next.
    const auto sequence = std::find_if(m_sequences.begin(), m_sequences.end(), [&](const Sequence& candidate) {
        return candidate.inTime <= inTime && inTime < candidate.outTime;
    });
    if (sequence == m_sequences.end() || std::min(outTime, sequence->outTime) <= inTime
        || sequence->end <= sequence->begin)
        return std::nullopt;

    // From the last key frame at or before the in time, to the first one at or after the out time.
    Programme::Extent extent{m_streamFile, sequence->begin, sequence->end};
    // Timestamps may restart in another sequence, so only key frames within this one's bytes can
    // be compared.
    for (const KeyFrame& frame : m_keyFrames) {
        if (frame.offset < sequence->begin || frame.offset >= sequence->end)
            continue;
        // A frame listed at the sequence's own start does not move the beginning, so that the
        // bytes before it are kept.
        if (frame.time <= inTime && frame.time > sequence->inTime)
            extent.begin = frame.offset;
        // A frame listed at 9984 may really lie anywhere up to 10239, so for an out time of 10000
        // it counts as having reached it. The minimum keeps the earliest such place.
        if (frame.time + KeyFrameTicks > outTime)
            extent.end = std::min(extent.end, frame.offset);
    }
    if (extent.end <= extent.begin)
        return std::nullopt;
    return Programme::Run{{extent}, double(inTime) / TicksPerSecond, double(outTime - inTime) / TicksPerSecond};
}

Programme blurayProgramme()
{
    // The names are those by which FFmpeg knows the container and the subtitle codec.
    Programme programme;
    programme.format = "mpegts";
    programme.subtitleCodec = "hdmv_pgs_subtitle";
    return programme;
}

void addBlurayStream(Programme& programme, int id, int coding, const char* language)
{
    static const QList<int> videoTypes{0x01, 0x02, 0x1b, 0x24, 0xea}; // MPEG-1, MPEG-2, H.264, HEVC and VC-1.
    static const QMap<int, QString> audioFormats{
        {0x03, "MPEG1"},  {0x04, "MPEG2"}, {0x80, "LPCM"},   {0x81, "AC3"},       {0x82, "DTS"},
        {0x83, "TrueHD"}, {0x84, "E-AC3"}, {0x85, "DTS-HD"}, {0x86, "DTS-HD MA"},
    };
    constexpr int SubtitleType = 0x90;

    // A coding found in none of the three groups adds nothing, and the programme stays as it was.
    if (videoTypes.contains(coding))
        programme.videoStreams.append(Programme::Stream{id});
    else if (audioFormats.contains(coding))
        programme.audioStreams.append({id, languageOf(language), audioFormats[coding]});
    else if (coding == SubtitleType)
        programme.subtitleStreams.append({id, languageOf(language)});
}

} // namespace Engine
