/*
 * Reads a Blu-ray clip table once, in the constructor, and afterwards answers from the lists it
 * filled. Sequences give the byte and time range of each stretch of the stream file; key frames
 * narrow the byte range when only a part is played. whole() asks run() for each sequence in turn,
 * so both follow the same rules for what is playable. A damaged table leaves no sequences, which
 * makes both return nothing.
 */
#include "FfmpegWrapper/disc/BlurayClip.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/TableFile.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr qint64 PacketSize = 192;
constexpr int MostSequences = 255;
constexpr double TicksPerSecond = 45000;
// A key frame's time is rounded down to a multiple of this.
constexpr qint64 KeyFrameTicks = 256;

// Byte offsets in the file.
namespace Header {
enum : int { SequencesOffset = 8, ProgramsOffset = 12, IndexOffset = 16, PacketCount = 56 };
}
// In the sections of sequences and of programs.
namespace Section {
enum : int { Count = 5, Entries = 6 };
}
namespace Group {
enum : int { SequenceCount = 4, FirstId = 5, Size = 6 };
}
namespace SequenceEntry {
enum : int { FirstPacket = 2, InTime = 6, OutTime = 10, Size = 14 };
}
namespace Program {
enum : int { StreamCount = 6, Streams = 8 };
}
namespace StreamEntry {
enum : int { CodingSize = 2, Coding = 3 };
}
// In the index of key frames, whose offsets count from Base. Its first map is that of the video.
namespace Index {
enum : int { Base = 6, MapCount = 7, EntryCounts = 10, MapOffset = 16 };
}

} // namespace

BlurayClip::BlurayClip(const QString& root, int number)
    : m_streamFile(blurayStreamFile(root, number))
    , m_streams(blurayProgramme())
{
    TableFile file(DiscPaths::find(root, QString::asprintf("BDMV/CLIPINF/%05d.clpi", number)), "HDMV");
    readSequences(file);
    readStreams(file);
    readKeyFrames(file);
    // One check after the three readings covers them all: without sequences run() finds no id, so
    // half-read streams or key frames are not handed out.
    if (file.isDamaged())
        m_sequences.clear();
}

void BlurayClip::readSequences(TableFile& file)
{
    const qint64 section = file.u32(Header::SequencesOffset);
    qint64 entry = section + Section::Entries;
    for (int group = 0; group < file.u8(section + Section::Count) && m_sequences.size() < MostSequences; ++group) {
        const int firstId = file.u8(entry + Group::FirstId);
        const int count = file.u8(entry + Group::SequenceCount);
        entry += Group::Size;
        for (int i = 0; i < count; ++i, entry += SequenceEntry::Size) {
            const qint64 begin = file.u32(entry + SequenceEntry::FirstPacket) * PacketSize;
            // A sequence ends where the next begins, even across groups, and the last one at the
            // end of the file. First packets 0 and 1000 in a file of 5000 give the bytes 0 to
            // 192000 and 192000 to 960000.
            if (!m_sequences.isEmpty())
                m_sequences.last().end = begin;
            m_sequences.append({firstId + i, begin, file.u32(Header::PacketCount) * PacketSize,
                                file.u32(entry + SequenceEntry::InTime), file.u32(entry + SequenceEntry::OutTime)});
        }
    }
}

void BlurayClip::readStreams(TableFile& file)
{
    // Only the first program is read.
    const qint64 program = file.u32(Header::ProgramsOffset) + Section::Entries;
    qint64 entry = program + Program::Streams;
    for (int i = 0; i < file.u8(program + Program::StreamCount); ++i) {
        addBlurayStream(m_streams, file.u16(entry), file, entry + StreamEntry::Coding);
        // Codings differ in length: one of 21 bytes puts the next entry 24 bytes on.
        entry += StreamEntry::Coding + file.u8(entry + StreamEntry::CodingSize);
    }
}

// The high bits of a key frame's time and place are in a coarse entry, the low bits in a fine one.
void BlurayClip::readKeyFrames(TableFile& file)
{
    constexpr int CoarseSize = 8;
    constexpr int FineSize = 4;
    constexpr qint64 FinePacketBits = 0x1ffff;
    const qint64 index = file.u32(Header::IndexOffset);
    // Without key frames run() gives the sequence's whole byte range.
    if (file.u32(index) == 0 || file.u8(index + Index::MapCount) == 0)
        return;

    // The low 18 bits count the fine entries, the 16 above them the coarse ones: 0x8000a means 2
    // coarse and 10 fine.
    const qint64 counts = qint64(file.u16(index + Index::EntryCounts)) << 32 | file.u32(index + Index::EntryCounts + 2);
    const qint64 coarseCount = counts >> 18 & 0xffff;
    const qint64 fineCount = counts & 0x3ffff;
    const qint64 map = index + Index::Base + file.u32(index + Index::MapOffset);
    const qint64 fineEntries = map + file.u32(map);

    for (qint64 c = 0, f = 0; c < coarseCount && !file.isDamaged(); ++c) {
        const qint64 coarse = map + 4 + CoarseSize * c;
        // The lowest coarse bit is masked off because the fine time holds it too. Coarse 3 gives 2
        // << 18 = 524288, fine 1029 adds 263424, so the frame is at 787712 ticks.
        const qint64 highTime = (file.u32(coarse) & 0x3ffe) << 18;
        const qint64 highPacket = file.u32(coarse + 4) & ~FinePacketBits;
        // The top 18 bits of the next coarse entry name its first fine entry, where this one's
        // end. fineCount bounds a reference that is too large, and f never goes back.
        const qint64 end = c + 1 < coarseCount ? std::min(fineCount, file.u32(coarse + CoarseSize) >> 14) : fineCount;
        for (; f < end && !file.isDamaged(); ++f) {
            const qint64 fine = file.u32(fineEntries + FineSize * f);
            m_keyFrames.append(
                {highTime + (fine >> 17 & 0x7ff) * KeyFrameTicks, (highPacket + (fine & FinePacketBits)) * PacketSize});
        }
    }
}

std::optional<Programme> BlurayClip::whole() const
{
    Programme programme = m_streams;
    for (const Sequence& sequence : m_sequences) {
        if (const std::optional<Programme::Run> played = run(sequence.id, sequence.inTime, sequence.outTime))
            programme.runs.append(*played);
    }
    return programme.runs.isEmpty() ? std::nullopt : std::optional(programme);
}

std::optional<Programme::Run> BlurayClip::run(int sequenceId, qint64 inTime, qint64 outTime) const
{
    const auto sequence = std::find_if(m_sequences.begin(), m_sequences.end(),
                                       [&](const Sequence& candidate) { return candidate.id == sequenceId; });
    // The span asked for must overlap the sequence's own; spans that merely touch give nothing.
    if (sequence == m_sequences.end() || std::min(outTime, sequence->outTime) <= std::max(inTime, sequence->inTime))
        return std::nullopt;

    // From the last key frame at or before the in time, to the first one at or after the out time.
    Programme::Extent extent{m_streamFile, sequence->begin, sequence->end};
    for (const KeyFrame& frame : m_keyFrames) {
        if (frame.offset < sequence->begin || frame.offset >= sequence->end)
            continue;
        // The last match wins, so this relies on the table listing frames in order. A frame at or
        // before the sequence's in time is not taken, which keeps the data ahead of it.
        if (frame.time <= inTime && frame.time > sequence->inTime)
            extent.begin = frame.offset;
        // A frame truly at 10000 is stored as 9984; only with the added 256 does it end a run
        // whose out time is 10000.
        if (frame.time + KeyFrameTicks > outTime)
            extent.end = std::min(extent.end, frame.offset);
    }
    // Start and length are as asked for, not cut to the sequence: 90000 to 225000 ticks give 2 and
    // 3 seconds.
    return Programme::Run{{extent}, double(inTime) / TicksPerSecond, double(outTime - inTime) / TicksPerSecond};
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

void addBlurayStream(Programme& programme, int id, TableFile& file, qint64 coding)
{
    static const QList<int> videoTypes{0x01, 0x02, 0x1b, 0x24, 0xea}; // MPEG-1, MPEG-2, H.264, HEVC and VC-1.
    static const QMap<int, QString> audioFormats{
        {0x03, "MPEG1"},  {0x04, "MPEG2"}, {0x80, "LPCM"},   {0x81, "AC3"},       {0x82, "DTS"},
        {0x83, "TrueHD"}, {0x84, "E-AC3"}, {0x85, "DTS-HD"}, {0x86, "DTS-HD MA"},
    };
    constexpr int SubtitleType = 0x90;

    // Sound has one more byte between its type and its language than subtitles have, hence the
    // offsets 2 and 1. A type in none of the lists adds nothing.
    const int type = file.u8(coding);
    if (videoTypes.contains(type))
        programme.videoStreams.append(Programme::Stream{id});
    else if (audioFormats.contains(type))
        programme.audioStreams.append({id, file.language(coding + 2, 3), audioFormats[type]});
    else if (type == SubtitleType)
        programme.subtitleStreams.append({id, file.language(coding + 1, 3)});
}

} // namespace Engine
