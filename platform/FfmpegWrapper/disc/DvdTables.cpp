#include "FfmpegWrapper/disc/DvdTables.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/Programme.h"

#include <QFileInfo>
#include <QMutex>
#include <QRgb>

#include <algorithm>
#include <dvdread/ifo_read.h>
#include <numeric>

namespace Engine {

namespace {

using Ifo = std::unique_ptr<ifo_handle_t, decltype(&ifoClose)>;

constexpr int LastTitleSet = 99;

dvd_reader_t* openReader(const QString& folder)
{
    static const dvd_logger_cb silence{[](void*, dvd_logger_level_t, const char*, va_list) {}};
    // Opening sets the library's global table of read functions.
    static QMutex mutex;
    const QMutexLocker locker(&mutex);
    return DVDOpen2(nullptr, &silence, QFile::encodeName(folder).constData());
}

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

QString languageOf(quint16 code)
{
    return languageCode(QByteArray(1, char(code >> 8)) + char(code));
}

quint32 rgbOf(quint32 yCrCb)
{
    const double y = 1.164 * (int(yCrCb >> 16 & 0xff) - 16);
    const int cr = int(yCrCb >> 8 & 0xff) - 128;
    const int cb = int(yCrCb & 0xff) - 128;
    const auto level = [](double value) { return std::clamp(qRound(value), 0, 255); };
    return qRgb(level(y + 1.596 * cr), level(y - 0.813 * cr - 0.392 * cb), level(y + 2.017 * cb)) & RGB_MASK;
}

QSize frameSizeOf(const video_attr_t& video)
{
    constexpr int Ntsc = 0;
    return {720, video.video_format == Ntsc ? 480 : 576};
}

template <typename Stream>
void appendOnce(QList<Stream>& streams, const Stream& stream)
{
    if (std::none_of(streams.begin(), streams.end(), [&](const Stream& other) { return other.id == stream.id; }))
        streams.append(stream);
}

QList<DVDAudioInfo> audioStreamsOf(const vtsi_mat_t& set, const pgc_t& chain)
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
    constexpr quint16 Available = 0x8000;

    QList<DVDAudioInfo> streams;
    for (int i = 0; i < std::min<int>(set.nr_of_vts_audio_streams, std::extent_v<decltype(chain.audio_control)>); ++i) {
        const audio_attr_t audio = set.vts_audio_attr[i];
        const Coding coding = Codings[audio.audio_format];
        const quint16 control = chain.audio_control[i];
        if (control & Available && coding.format != DVDAudioFormat::None)
            appendOnce(streams, {coding.firstId + (control >> 8 & 7), coding.format, languageOf(audio.lang_code)});
    }
    return streams;
}

QList<CI_Subtitle> subtitleStreamsOf(const vtsi_mat_t& set, const pgc_t& chain)
{
    constexpr quint32 Available = 0x80000000;
    constexpr int FirstId = 0x20;
    // A subtitle has one stream for each way of showing the picture: take that for its own aspect ratio.
    const int shift = set.vts_video_attr.display_aspect_ratio == 0 ? 24 : 16;

    QList<CI_Subtitle> streams;
    for (int i = 0; i < std::min<int>(set.nr_of_vts_subp_streams, std::extent_v<decltype(chain.subp_control)>); ++i) {
        const quint32 control = chain.subp_control[i];
        if (control & Available)
            appendOnce(streams, {FirstId + int(control >> shift & 0x1f), languageOf(set.vts_subp_attr[i].lang_code)});
    }
    return streams;
}

// The program chain in which a part lies; null when the tables contradict each other.
const pgc_t* chainOf(const pgcit_t& chains, const ptt_info_t& part)
{
    if (part.pgcn < 1 || part.pgcn > chains.nr_of_pgci_srp || !chains.pgci_srp)
        return nullptr;
    const pgc_t* chain = chains.pgci_srp[part.pgcn - 1].pgc;
    const bool complete = chain && chain->program_map && chain->cell_playback && chain->cell_position;
    return complete && part.pgn >= 1 && part.pgn <= chain->nr_of_programs ? chain : nullptr;
}

// Collects the cells of a title's parts, in the order in which they are played.
class CellCollector
{
public:
    // Cells count from 1. Nothing when the range makes no sense.
    std::optional<DvdTitle::Part> collect(const pgc_t& chain, int first, int last)
    {
        if (first < 1 || last > chain.nr_of_cells)
            return std::nullopt;
        DvdTitle::Part part;
        for (int i = first - 1; i < last; ++i) {
            const cell_playback_t cell = chain.cell_playback[i];
            const cell_position_t place = chain.cell_position[i];
            if (cell.block_type == BLOCK_TYPE_ANGLE_BLOCK && cell.block_mode != BLOCK_MODE_FIRST_CELL)
                continue;
            if (cell.last_sector < cell.first_sector)
                return std::nullopt;

            const bool continues = !cell.stc_discontinuity && m_previous && place.vob_id_nr == m_previous->vob_id_nr
                                   && place.cell_nr == m_previous->cell_nr + 1;
            part.append({cell.first_sector, cell.last_sector, secondsOf(cell.playback_time), continues,
                         bool(cell.interleaved)});
            m_previous = place;
        }
        return part;
    }

private:
    std::optional<cell_position_t> m_previous;
};

std::optional<DvdTitle> readTitle(const ifo_handle_t& ifo, int numberInSet)
{
    if (numberInSet < 1 || numberInSet > ifo.vts_ptt_srpt->nr_of_srpts)
        return std::nullopt;
    const ttu_t parts = ifo.vts_ptt_srpt->title[numberInSet - 1];
    if (parts.nr_of_ptts < 1 || !parts.ptt)
        return std::nullopt;

    DvdTitle title;
    CellCollector cells;
    for (int i = 0; i < parts.nr_of_ptts; ++i) {
        const ptt_info_t here = parts.ptt[i];
        const pgc_t* chain = chainOf(*ifo.vts_pgcit, here);
        if (!chain)
            return std::nullopt;

        // A part runs on to the next one, or else to the end of its chain.
        const ptt_info_t next = i + 1 < parts.nr_of_ptts ? parts.ptt[i + 1] : ptt_info_t{};
        const bool followed = next.pgcn == here.pgcn && next.pgn > here.pgn && chainOf(*ifo.vts_pgcit, next);
        const int lastCell = followed ? chain->program_map[next.pgn - 1] - 1 : chain->nr_of_cells;
        const std::optional<DvdTitle::Part> part = cells.collect(*chain, chain->program_map[here.pgn - 1], lastCell);
        if (!part)
            return std::nullopt;
        title.parts.append(*part);
    }

    const pgc_t& firstChain = *chainOf(*ifo.vts_pgcit, parts.ptt[0]);
    title.frameSize = frameSizeOf(ifo.vtsi_mat->vts_video_attr);
    title.audioStreams = audioStreamsOf(*ifo.vtsi_mat, firstChain);
    title.subtitleStreams = subtitleStreamsOf(*ifo.vtsi_mat, firstChain);
    for (size_t i = 0; i < title.palette.size(); ++i)
        title.palette[i] = rgbOf(firstChain.palette[i]);
    return title;
}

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
    , m_reader(isSafeToRead("VIDEO_TS") ? openReader(m_folder) : nullptr, DVDClose)
{
    const Ifo ifo(m_reader ? ifoOpenVMGI(m_reader.get()) : nullptr, ifoClose);
    if (!ifo)
        return;
    if (!ifoRead_TT_SRPT(ifo.get())) {
        ifo->tt_srpt = nullptr; // The library has freed it, and would do so again.
        return;
    }
    for (int i = 0; i < ifo->tt_srpt->nr_of_srpts; ++i)
        m_entries.append({ifo->tt_srpt->title[i].title_set_nr, ifo->tt_srpt->title[i].vts_ttn});
}

// The library falls back on a table's backup by itself, and would wait for ever on a pipe in the place of either.
bool DvdTables::isSafeToRead(const QString& baseName) const
{
    const QFileInfo table(DiscPaths::find(m_folder, baseName + ".IFO"));
    const QFileInfo backup(DiscPaths::find(m_folder, baseName + ".BUP"));
    return table.isFile() && (backup.isFile() || !backup.exists());
}

QList<int> DvdTables::titleSets() const
{
    QList<int> sets;
    for (int set = 1; set <= LastTitleSet; ++set) {
        if (std::any_of(m_entries.begin(), m_entries.end(),
                        [set](const Entry& entry) { return entry.titleSet == set; }))
            sets.append(set);
    }
    return sets;
}

QList<DvdTitle> DvdTables::titlesOf(int titleSet) const
{
    if (!titleSets().contains(titleSet) || !isSafeToRead(QString::asprintf("VTS_%02d_0", titleSet)))
        return {};
    const Ifo ifo(ifoOpenVTSI(m_reader.get(), titleSet), ifoClose);
    if (!ifo || !ifoRead_VTS_PTT_SRPT(ifo.get()) || !ifoRead_PGCIT(ifo.get()))
        return {};

    QList<DvdTitle> titles;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].titleSet != titleSet)
            continue;
        if (std::optional<DvdTitle> title = readTitle(*ifo, m_entries[i].numberInSet)) {
            title->id = i + 1;
            title->titleSet = titleSet;
            titles.append(*title);
        }
    }
    return titles;
}

std::optional<DvdTitle> DvdTables::title(int id) const
{
    const QList<DvdTitle> titles = titlesOf(m_entries.value(id - 1).titleSet);
    const auto found =
        std::find_if(titles.begin(), titles.end(), [id](const DvdTitle& title) { return title.id == id; });
    return found == titles.end() ? std::nullopt : std::optional(*found);
}

} // namespace Engine
