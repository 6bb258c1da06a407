/*
 * Turns the IFO tables of a DVD into DvdTitle values. The DvdTables constructor reads the
 * disc-wide table of titles into m_entries, whose order gives the title numbers. For a title set,
 * titlesOf() opens the set's own file and gives each title a fresh TitleReader, which goes from
 * the title to its parts, from each part to a program chain and a cell in it, and from there to
 * the cells, streams and palette. Tables are located by sector number, but what lies inside them
 * by byte offsets from the beginning of the table or chain. A title comes out whole or not at all.
 */
#include "FfmpegWrapper/disc/DvdTables.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/TableFile.h"

#include <QRgb>

#include <algorithm>
#include <numeric>
#include <utility>

namespace Engine {

namespace {

// Bounds for counts that come from the disc. Excess titles and streams are cut off, whereas a list
// of more than MostParts parts makes its title unreadable.
constexpr int MostTitles = 99;
constexpr int MostParts = 999;
constexpr int MostAudioStreams = 8;
constexpr int MostSubtitleStreams = 32;

// Byte offsets in VIDEO_TS.IFO, and in an entry of its table of titles.
namespace Disc {
enum : int { TitleTableSector = 0xc4 };
}
namespace TitleEntry {
enum : int { TitleSet = 6, NumberInSet = 7, Size = 12 };
}
// In a title set's file.
namespace Set {
enum : int {
    PartTableSector = 0xc8,
    ChainTableSector = 0xcc,
    Video = 0x200,
    AudioCount = 0x202,
    Audio = 0x204,
    AudioSize = 8,
    SubtitleCount = 0x254,
    Subtitles = 0x256,
    SubtitleSize = 6,
    Language = 2, // In the entry of a stream.
};
}
// In each table of either file, which begins with the number of its entries.
namespace Table {
// LastByte is counted from the beginning of the table and is inclusive, so the table ends one byte
// after it.
enum : int { LastByte = 4, Entries = 8 };
}
// In a program chain: a list of cells, grouped into programs.
namespace Chain {
// The three fields named Offset hold distances from the beginning of the chain and are resolved by
// listIn().
enum : int {
    ProgramCount = 2,
    CellCount = 3,
    AudioControl = 0x0c,
    SubtitleControl = 0x1c,
    Palette = 0xa4,
    ProgramsOffset = 0xe6,
    CellsOffset = 0xe8,
    CellIdsOffset = 0xea,
};
}
namespace Cell {
enum : int { Time = 4, FirstSector = 8, LastGroupSector = 16, LastSector = 20, Size = 24 };
}

// Each half of the byte is one decimal digit: 0x59 gives 5 * 10 + 9 = 59.
int fromBcd(int digits)
{
    return (digits >> 4) * 10 + (digits & 0xf);
}

double secondsOf(const QByteArray& timeCode)
{
    constexpr int PalRateCode = 1;
    // Without the cast to unsigned, a byte from 0x80 up could turn negative where char is signed,
    // and the shift for the rate code would go wrong.
    const auto field = [&](int i) { return int(quint8(timeCode[i])); };
    const int whole = fromBcd(field(0)) * 3600 + fromBcd(field(1)) * 60 + fromBcd(field(2));
    const int frames = fromBcd(field(3) & 0x3f);
    // An NTSC time code counts 30 frames to its second, though they take a little longer.
    return field(3) >> 6 == PalRateCode ? whole + frames / 25.0 : (whole + frames / 30.0) * 1.001;
}

// Luma runs from 16 to 235 and chroma is centred on 128: 0x108080 becomes 0x000000 and 0xeb8080
// becomes 0xffffff. Other combinations can leave the range of a byte, hence the clamping. The mask
// takes off the opaque alpha that qRgb() sets.
quint32 rgbOf(quint32 yCrCb)
{
    const double y = 1.164 * (int(yCrCb >> 16 & 0xff) - 16);
    const int cr = int(yCrCb >> 8 & 0xff) - 128;
    const int cb = int(yCrCb & 0xff) - 128;
    const auto level = [](double value) { return std::clamp(qRound(value), 0, 255); };
    return qRgb(level(y + 1.596 * cr), level(y - 0.813 * cr - 0.392 * cb), level(y + 2.017 * cb)) & RGB_MASK;
}

// Several table entries may name the same stream. The first one wins, along with its language.
template <typename Stream>
void appendOnce(QList<Stream>& streams, const Stream& stream)
{
    if (std::none_of(streams.begin(), streams.end(), [&](const Stream& other) { return other.id == stream.id; }))
        streams.append(stream);
}

// Reads one title from its set's file.
class TitleReader
{
public:
    explicit TitleReader(TableFile file)
        : m_file(std::move(file))
    {}

    std::optional<DvdTitle> read(int numberInSet)
    {
        const QList<Start> starts = partStarts(numberInSet);
        if (starts.isEmpty())
            return std::nullopt;

        DvdTitle title;
        for (int i = 0; i < starts.size(); ++i) {
            // A part runs on to the next one, or else to the end of its chain.
            const Start here = starts[i];
            // Past the last part this is a default Start, whose cell 0 is never above here.cell,
            // so the last part runs to the end of its chain. In a chain of 12 cells, parts
            // starting at cells 0, 4 and 9 get cells 0-3, 4-8 and 9-11.
            const Start next = starts.value(i + 1);
            const bool followed = next.chain == here.chain && next.cell > here.cell;
            const std::optional<DvdTitle::Part> part = cellsOf(here, followed ? next.cell : cellCount(here.chain));
            if (!part)
                return std::nullopt;
            title.parts.append(*part);
        }

        constexpr int PalBit = 0x10;
        // The chain of the first part speaks for the whole title as to streams and palette.
        const qint64 chain = starts.first().chain;
        title.frameSize = {720, m_file.u8(Set::Video) & PalBit ? 576 : 480};
        title.audioStreams = audioStreamsOf(chain);
        title.subtitleStreams = subtitleStreamsOf(chain);
        for (int i = 0; i < int(title.palette.size()); ++i)
            title.palette[i] = rgbOf(m_file.u32(chain + Chain::Palette + 4 * i));
        // Asked after the last read, so that it covers the streams and palette as well as the
        // parts.
        return m_file.isDamaged() ? std::nullopt : std::optional(title);
    }

private:
    struct Start
    {
        qint64 chain = 0; // Its offset.
        int cell = 0;     // From 0.
    };

    int cellCount(qint64 chain) { return m_file.u8(chain + Chain::CellCount); }
    qint64 listIn(qint64 chain, int offsetField) { return chain + m_file.u16(chain + offsetField); }

    // Empty when the tables contradict each other.
    QList<Start> partStarts(int numberInSet)
    {
        constexpr int EntrySize = 4;
        const qint64 table = m_file.u32(Set::PartTableSector) * DvdSectorSize;
        const int titleCount = m_file.u16(table);
        if (numberInSet < 1 || numberInSet > titleCount)
            return {};
        const qint64 entry = table + Table::Entries + EntrySize * (numberInSet - 1);
        const qint64 begin = m_file.u32(entry);
        // A title's list ends where the next one's begins. The last title has no next one and ends
        // with the table.
        const qint64 end =
            numberInSet < titleCount ? m_file.u32(entry + EntrySize) : m_file.u32(table + Table::LastByte) + 1;
        // An end before the beginning passes here, but then the loop does not run and the list is
        // empty all the same.
        if (end - begin > MostParts * EntrySize)
            return {};

        QList<Start> starts;
        for (qint64 part = table + begin; part + EntrySize <= table + end; part += EntrySize) {
            const std::optional<Start> start = startOf(m_file.u16(part), m_file.u16(part + 2));
            if (!start)
                return {};
            starts.append(*start);
        }
        return starts;
    }

    // Both numbers count from 1.
    std::optional<Start> startOf(int chainNumber, int program)
    {
        constexpr int EntrySize = 8;
        constexpr int OffsetInEntry = 4;
        const qint64 table = m_file.u32(Set::ChainTableSector) * DvdSectorSize;
        if (chainNumber < 1 || chainNumber > m_file.u16(table))
            return std::nullopt;
        const qint64 chain = table + m_file.u32(table + Table::Entries + EntrySize * (chainNumber - 1) + OffsetInEntry);
        if (program < 1 || program > m_file.u8(chain + Chain::ProgramCount))
            return std::nullopt;
        // The list has one byte for each program, the number of its first cell from 1. With 1, 4,
        // 8, program 2 starts at index 3. A stored 0 becomes -1 and is refused.
        const int cell = m_file.u8(listIn(chain, Chain::ProgramsOffset) + program - 1) - 1;
        return cell >= 0 && cell < cellCount(chain) ? std::optional(Start{chain, cell}) : std::nullopt;
    }

    // Takes the cells from start.cell up to, but not including, end. Parts must be read in playing
    // order, since m_lastCellId carries over from one call to the next.
    std::optional<DvdTitle::Part> cellsOf(const Start& start, int end)
    {
        enum Flag { Restarts = 0x02, Interleaved = 0x04, InAngleBlock = 0x10, NotFirstInBlock = 0x80 };

        DvdTitle::Part part;
        for (int i = start.cell; i < end; ++i) {
            const qint64 entry = listIn(start.chain, Chain::CellsOffset) + Cell::Size * i;
            const int flags = m_file.u8(entry);
            // Skipped before m_lastCellId is touched, so that the next cell is compared with the
            // last one kept and not with another angle's.
            if (flags & InAngleBlock && flags & NotFirstInBlock)
                continue;

            // The number of its video object above that of the cell in it.
            const qint64 id = m_file.u32(listIn(start.chain, Chain::CellIdsOffset) + 4 * i);
            // 0x00010003 follows 0x00010002, but 0x00020001 does not, as it begins another video
            // object. For the title's first cell the optional is empty and equals no number, so
            // that cell continues nothing.
            const bool follows = std::exchange(m_lastCellId, id) == id - 1;
            const DvdCell cell{m_file.u32(entry + Cell::FirstSector),
                               m_file.u32(entry + Cell::LastSector),
                               m_file.u32(entry + Cell::LastGroupSector),
                               secondsOf(m_file.bytes(entry + Cell::Time, 4)),
                               follows && !(flags & Restarts),
                               bool(flags & Interleaved)};
            // Equal numbers are fine: the cell is one sector long. A reversed range gives up the
            // whole title.
            if (cell.lastSector < cell.firstSector)
                return std::nullopt;
            part.append(cell);
        }
        return part;
    }

    // The set's file tells the coding and language of a stream, the chain whether this title has
    // it and under which number. A first entry byte of 0xc0 means mode 6, DTS; with a control byte
    // of 0x81 the id is 0x88 + 1 = 0x89.
    QList<DVDAudioInfo> audioStreamsOf(qint64 chain)
    {
        struct Coding
        {
            int format;
            int firstId;
        };
        // By the tables' coding mode.
        constexpr std::array<Coding, 8> Codings{{{DVDAudioFormat::AC3, 0x80},
                                                 {},
                                                 {DVDAudioFormat::MPEG1, 0x1c0},
                                                 {DVDAudioFormat::MPEG2, 0x1c0},
                                                 {DVDAudioFormat::LPCM, 0xa0},
                                                 {},
                                                 {DVDAudioFormat::DTS, 0x88}}};
        constexpr int Available = 0x80;

        QList<DVDAudioInfo> streams;
        for (int i = 0; i < std::min(m_file.u16(Set::AudioCount), MostAudioStreams); ++i) {
            const qint64 entry = Set::Audio + Set::AudioSize * i;
            // The shift leaves three bits, 0 to 7, so the index stays within the eight codings.
            const Coding coding = Codings[m_file.u8(entry) >> 5];
            const int control = m_file.u8(chain + Chain::AudioControl + 2 * i);
            if (control & Available && coding.format != DVDAudioFormat::None)
                appendOnce(streams,
                           {coding.firstId + (control & 7), coding.format, m_file.language(entry + Set::Language, 2)});
        }
        return streams;
    }

    QList<CI_Subtitle> subtitleStreamsOf(qint64 chain)
    {
        constexpr int Available = 0x80;
        constexpr int FirstId = 0x20;
        constexpr int WideBits = 0x0c;
        // A subtitle has one stream for each way of showing the picture: take that for its own aspect ratio.
        const int variant = m_file.u8(Set::Video) & WideBits ? 1 : 0;

        QList<CI_Subtitle> streams;
        for (int i = 0; i < std::min(m_file.u16(Set::SubtitleCount), MostSubtitleStreams); ++i) {
            const qint64 control = chain + Chain::SubtitleControl + 4 * i;
            const QString language = m_file.language(Set::Subtitles + Set::SubtitleSize * i + Set::Language, 2);
            // The first control byte holds the availability bit for all variants, while the number
            // comes from the variant's own byte. Bytes 80 03 (hex) give id 0x23 for wide video and
            // 0x20 otherwise.
            if (m_file.u8(control) & Available)
                appendOnce(streams, {FirstId + (m_file.u8(control + variant) & 0x1f), language});
        }
        return streams;
    }

    TableFile m_file;
    // Belongs to one title. A reader used for a second title would compare its first cell with the
    // last cell of the title before.
    std::optional<qint64> m_lastCellId;
};

} // namespace

double DvdTitle::durationOf(const Part& part)
{
    return std::accumulate(part.begin(), part.end(), 0.0,
                           [](double sum, const DvdCell& cell) { return sum + cell.duration; });
}

double DvdTitle::duration() const
{
    return std::accumulate(parts.begin(), parts.end(), 0.0,
                           [](double sum, const Part& part) { return sum + durationOf(part); });
}

DvdTables::DvdTables(const QString& root)
    : m_folder(DiscPaths::find(root, "VIDEO_TS"))
{
    TableFile file(DiscPaths::find(m_folder, "VIDEO_TS.IFO"), "DVDVIDEO-VMG");
    const qint64 table = file.u32(Disc::TitleTableSector) * DvdSectorSize;
    for (int i = 0; i < std::min(file.u16(table), MostTitles); ++i) {
        const qint64 entry = table + Table::Entries + TitleEntry::Size * i;
        m_entries.append({file.u8(entry + TitleEntry::TitleSet), file.u8(entry + TitleEntry::NumberInSet)});
    }
    // A damaged table is dropped whole, which leaves the disc without titles.
    if (file.isDamaged())
        m_entries.clear();
}

// In the order in which the titles first name them, not sorted: titles in sets 2, 1, 2 give 2, 1.
QList<int> DvdTables::titleSets() const
{
    QList<int> sets;
    for (const Entry& entry : m_entries) {
        if (!sets.contains(entry.titleSet))
            sets.append(entry.titleSet);
    }
    return sets;
}

QList<DvdTitle> DvdTables::titlesOf(int titleSet) const
{
    const TableFile file(DiscPaths::find(m_folder, QString::asprintf("VTS_%02d_0.IFO", titleSet)), "DVDVIDEO-VTS");
    QList<DvdTitle> titles;
    // Goes through the titles of all sets because the position gives the id. Ids therefore keep
    // their disc numbering when a damaged title is left out, and a title's place in the result
    // says nothing about its id.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].titleSet != titleSet)
            continue;
        if (std::optional<DvdTitle> title = TitleReader(file).read(m_entries[i].numberInSet)) {
            title->id = i + 1;
            title->titleSet = titleSet;
            titles.append(*title);
        }
    }
    return titles;
}

// Reads all titles of the set to find one, so titlesOf() is cheaper for several. An id outside the
// table yields a default entry, and no title that is read can carry that id, so the answer is
// empty.
std::optional<DvdTitle> DvdTables::title(int id) const
{
    const QList<DvdTitle> titles = titlesOf(m_entries.value(id - 1).titleSet);
    const auto found =
        std::find_if(titles.begin(), titles.end(), [id](const DvdTitle& title) { return title.id == id; });
    return found == titles.end() ? std::nullopt : std::optional(*found);
}

} // namespace Engine
