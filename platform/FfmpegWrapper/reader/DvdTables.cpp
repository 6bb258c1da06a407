#include "FfmpegWrapper/disc/DiscReports.h"
#include "FfmpegWrapper/reader/ReportWriter.h"
#include "FfmpegWrapper/reader/Tables.h"

#include <QFile>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>

using namespace Engine;

namespace {

constexpr int MostTitles = 99;
constexpr int MostParts = 999;
constexpr int MostAudioStreams = 8;
constexpr int MostSubtitleStreams = 32;

int fromBcd(int digits)
{
    return (digits >> 4) * 10 + (digits & 0xf);
}

double secondsOf(const dvd_time_t& time)
{
    constexpr int PalRateCode = 1;
    const int whole = fromBcd(time.hour) * 3600 + fromBcd(time.minute) * 60 + fromBcd(time.second);
    const int frames = fromBcd(time.frame_u & 0x3f);
    // An NTSC time code counts 30 frames to its second, though they take a little longer.
    return time.frame_u >> 6 == PalRateCode ? whole + frames / 25.0 : (whole + frames / 30.0) * 1.001;
}

quint32 rgbOf(quint32 yCrCb)
{
    const double y = 1.164 * (int(yCrCb >> 16 & 0xff) - 16);
    const int cr = int(yCrCb >> 8 & 0xff) - 128;
    const int cb = int(yCrCb & 0xff) - 128;
    const auto level = [](double value) { return std::clamp(qRound(value), 0, 255); };
    return quint32(level(y + 1.596 * cr)) << 16 | quint32(level(y - 0.813 * cr - 0.392 * cb)) << 8
           | quint32(level(y + 2.017 * cb));
}

template <typename Stream>
void appendOnce(QList<Stream>& streams, const Stream& stream)
{
    if (std::none_of(streams.begin(), streams.end(), [&](const Stream& other) { return other.id == stream.id; }))
        streams.append(stream);
}

// A code of two letters; empty when the field holds none.
QString languageOf(quint16 code)
{
    const char pair[] = {char(code >> 8), char(code & 0xff)};
    const QByteArray letters = QByteArray(pair, 2).toLower();
    const bool isCode = std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return isCode ? QString::fromLatin1(letters) : QString();
}

// Reads one title from its set's tables.
class TitleReader
{
public:
    explicit TitleReader(const ifo_handle_t& set)
        : m_set(set)
    {}

    // The number is that within the set, from 1.
    std::optional<DvdTitle> read(int numberInSet)
    {
        const vts_ptt_srpt_t* partTable = m_set.vts_ptt_srpt;
        if (!partTable || !m_set.vts_pgcit || !m_set.vtsi_mat || numberInSet < 1 || numberInSet > partTable->nr_of_srpts
            || !partTable->title)
            return std::nullopt;
        const ttu_t& unit = partTable->title[numberInSet - 1];
        if (unit.nr_of_ptts == 0 || !unit.ptt)
            return std::nullopt;

        const QList<int> chains = chainsOf(unit, otherTitlesChains(numberInSet));
        const QList<Place> cells = cellsOf(chains);
        const QList<qsizetype> starts = partStarts(unit, chains, cells);
        if (starts.isEmpty())
            return std::nullopt;

        DvdTitle title;
        for (qsizetype i = 0; i < starts.size(); ++i) {
            const std::optional<DvdTitle::Part> part =
                partOf(cells.mid(starts[i], starts.value(i + 1, cells.size()) - starts[i]));
            if (!part)
                return std::nullopt;
            title.parts.append(*part);
        }

        const video_attr_t& video = m_set.vtsi_mat->vts_video_attr;
        constexpr int Pal = 1;
        title.frameSize = {720, video.video_format == Pal ? 576 : 480};
        const pgc_t& first = *chain(chains.first());
        title.audioStreams = audioStreamsOf(first);
        title.subtitleStreams = subtitleStreamsOf(first);
        for (int i = 0; i < int(title.palette.size()); ++i)
            title.palette[i] = rgbOf(first.palette[i]);
        return title;
    }

private:
    struct Place
    {
        const pgc_t* chain;
        int cell; // From 0.
    };

    // Numbered from 1; null when there is no such chain.
    const pgc_t* chain(int number) const
    {
        const pgcit_t& table = *m_set.vts_pgcit;
        if (number < 1 || number > table.nr_of_pgci_srp || !table.pgci_srp)
            return nullptr;
        return table.pgci_srp[number - 1].pgc;
    }

    // Those where the chapters of the set's other titles are.
    QList<int> otherTitlesChains(int numberInSet) const
    {
        QList<int> chains;
        const vts_ptt_srpt_t& partTable = *m_set.vts_ptt_srpt;
        for (int t = 0; t < partTable.nr_of_srpts; ++t) {
            const ttu_t& unit = partTable.title[t];
            for (int p = 0; t != numberInSet - 1 && unit.ptt && p < std::min<int>(unit.nr_of_ptts, MostParts); ++p)
                chains.append(unit.ptt[p].pgcn);
        }
        return chains;
    }

    // Those of the title's chapters, in their order, each followed by those that it goes on in. That of another title
    // begins that title, and is where a menu's "play all" leads, so it is not part of this one.
    QList<int> chainsOf(const ttu_t& unit, const QList<int>& othersChains) const
    {
        constexpr int MostChains = 99;
        QList<int> chains;
        for (int i = 0; i < std::min<int>(unit.nr_of_ptts, MostParts); ++i) {
            int number = unit.ptt[i].pgcn;
            bool own = true; // The chapter's own chain, or one that goes on from it.
            while (chain(number) && !chains.contains(number) && chains.size() < MostChains
                   && (own || !othersChains.contains(number))) {
                chains.append(number);
                number = chain(number)->next_pgc_nr;
                own = false;
            }
        }
        return chains;
    }

    QList<Place> cellsOf(const QList<int>& chains) const
    {
        QList<Place> cells;
        for (const int number : chains) {
            const pgc_t* pgc = chain(number);
            for (int i = 0; pgc->cell_playback && pgc->cell_position && i < pgc->nr_of_cells; ++i)
                cells.append({pgc, i});
        }
        return cells;
    }

    // Where each chapter begins among the cells. A chapter that points nowhere, or not beyond the one before, would
    // play something twice or out of order, and is left out: the chapter before it then runs on.
    QList<qsizetype> partStarts(const ttu_t& unit, const QList<int>& chains, const QList<Place>& cells) const
    {
        QList<qsizetype> starts;
        for (int i = 0; i < std::min<int>(unit.nr_of_ptts, MostParts); ++i) {
            const pgc_t* pgc = chains.contains(unit.ptt[i].pgcn) ? chain(unit.ptt[i].pgcn) : nullptr;
            const int program = unit.ptt[i].pgn;
            if (!pgc || !pgc->program_map || program < 1 || program > pgc->nr_of_programs)
                continue;
            const int cell = pgc->program_map[program - 1] - 1;
            const auto found = std::find_if(cells.begin(), cells.end(), [&](const Place& place) {
                return place.chain == pgc && place.cell == cell;
            });
            const qsizetype start = found - cells.begin();
            if (found != cells.end() && (starts.isEmpty() || start > starts.last()))
                starts.append(start);
        }
        return starts;
    }

    std::optional<DvdTitle::Part> partOf(const QList<Place>& places)
    {
        DvdTitle::Part part;
        for (const auto& [pgc, i] : places) {
            const cell_playback_t& playback = pgc->cell_playback[i];
            if (playback.block_type == BLOCK_TYPE_ANGLE_BLOCK && playback.block_mode >= BLOCK_MODE_IN_BLOCK)
                continue;

            // The number of its video object above that of the cell in it.
            const qint64 id = qint64(pgc->cell_position[i].vob_id_nr) << 16 | pgc->cell_position[i].cell_nr;
            const bool follows = std::exchange(m_lastCellId, id) == id - 1;
            const DvdCell cell{playback.first_sector,
                               playback.last_sector,
                               playback.last_vobu_start_sector,
                               secondsOf(playback.playback_time),
                               follows && !playback.stc_discontinuity,
                               bool(playback.interleaved)};
            if (cell.lastSector < cell.firstSector)
                return std::nullopt;
            part.append(cell);
        }
        return part;
    }

    QList<DVDAudioInfo> audioStreamsOf(const pgc_t& chain) const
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
        constexpr int Available = 0x8000;

        QList<DVDAudioInfo> streams;
        const vtsi_mat_t& tables = *m_set.vtsi_mat;
        for (int i = 0; i < std::min<int>(tables.nr_of_vts_audio_streams, MostAudioStreams); ++i) {
            const audio_attr_t& attributes = tables.vts_audio_attr[i];
            const Coding coding = Codings[attributes.audio_format & 7];
            const int control = chain.audio_control[i];
            if (control & Available && coding.format != DVDAudioFormat::None)
                appendOnce(streams,
                           {coding.firstId + (control >> 8 & 7), coding.format, languageOf(attributes.lang_code)});
        }
        return streams;
    }

    QList<CI_Subtitle> subtitleStreamsOf(const pgc_t& chain) const
    {
        constexpr quint32 Available = 0x80000000;
        constexpr int FirstId = 0x20;
        // A subtitle has one stream for each way of showing the picture: take that for its own aspect ratio.
        const vtsi_mat_t& tables = *m_set.vtsi_mat;
        const int shift = tables.vts_video_attr.display_aspect_ratio != 0 ? 16 : 24;

        QList<CI_Subtitle> streams;
        for (int i = 0; i < std::min<int>(tables.nr_of_vts_subp_streams, MostSubtitleStreams); ++i) {
            const quint32 control = chain.subp_control[i];
            if (control & Available)
                appendOnce(streams,
                           {FirstId + int(control >> shift & 0x1f), languageOf(tables.vts_subp_attr[i].lang_code)});
        }
        return streams;
    }

    const ifo_handle_t& m_set;
    std::optional<qint64> m_lastCellId;
};

struct Closer
{
    void operator()(dvd_reader_t* reader) const { DVDClose(reader); }
    void operator()(ifo_handle_t* tables) const { ifoClose(tables); }
};
using DvdReader = std::unique_ptr<dvd_reader_t, Closer>;
using DvdTablesOf = std::unique_ptr<ifo_handle_t, Closer>;

// The library reports on what it reads; a damaged disc is expected here and answered by what is left out.
void ignoreMessage(void* /*data*/, dvd_logger_level_t /*level*/, const char* /*format*/, va_list /*arguments*/) {}
constexpr dvd_logger_cb Logger{ignoreMessage};

struct Entry
{
    int titleSet = 0;
    int numberInSet = 0;
};

} // namespace

void readDvdTables(const QString& root, qint32 first, ReportWriter& reports)
{
    // The folder itself, or the tables' copies, may have other letter cases: the library finds them.
    const DvdReader reader(DVDOpen2(nullptr, &Logger, QFile::encodeName(root).constData()));
    const DvdTablesOf tables(reader ? ifoOpen(reader.get(), 0) : nullptr);
    const bool readable = tables && tables->tt_srpt && tables->tt_srpt->title;

    QList<Entry> entries; // Title 1 first.
    QList<qint32> titleSets;
    for (int i = 0; readable && i < std::min<int>(tables->tt_srpt->nr_of_srpts, MostTitles); ++i) {
        const title_info_t& title = tables->tt_srpt->title[i];
        entries.append({title.title_set_nr, title.vts_ttn});
        if (title.title_set_nr > 0 && !titleSets.contains(title.title_set_nr))
            titleSets.append(title.title_set_nr);
    }
    reports.write(DiscReader::Opened, [&](QDataStream& stream) {
        stream << readable << reports.lengthOf(titleSets.size());
        for (const qint32 set : titleSets)
            stream << set;
    });

    for (qint32 step = std::max(first, 0); step < titleSets.size(); ++step) {
        reports.begin(step);
        const int set = titleSets[step];
        QList<DvdTitle> titles;
        // Falls back on the backup of the tables when they are damaged.
        const DvdTablesOf setTables(ifoOpen(reader.get(), set));
        for (int i = 0; setTables && i < entries.size(); ++i) {
            if (entries[i].titleSet != set)
                continue;
            if (std::optional<DvdTitle> title = TitleReader(*setTables).read(entries[i].numberInSet)) {
                title->id = i + 1;
                title->titleSet = set;
                titles.append(*title);
            }
        }
        reports.write(DiscReader::Read, [&](QDataStream& stream) {
            stream << step;
            DiscReader::writeList(stream, titles);
        });
    }
    reports.finish();
}
