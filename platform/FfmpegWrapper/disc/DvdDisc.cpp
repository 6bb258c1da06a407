#include "FfmpegWrapper/disc/DvdDisc.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/DiscCache.h"
#include "FfmpegWrapper/disc/DiscReading.h"
#include "FfmpegWrapper/disc/DiscReports.h"
#include "FfmpegWrapper/disc/DiscTables.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace Engine {

namespace {

constexpr qint32 MostTitleSets = 99;
constexpr qint32 MostTitles = 99;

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

std::shared_ptr<const DvdDisc> DvdDisc::read(const QString& root, const Progress& progress,
                                             const std::function<bool()>& canceled)
{
    static DiscCache<DvdDisc> cache;
    const QString key = discKey(root);
    bool fresh = false;
    const auto stamps = [&] { return stampsOf(DiscPaths::find(key, "VIDEO_TS"), {"IFO", "BUP"}); };
    const std::shared_ptr<const DvdDisc> disc = cache.find(key, stamps, [&](bool& lasting) {
        fresh = true;
        return readNow(key, progress, canceled, lasting);
    });
    if (!disc || !disc->m_readable)
        return nullptr;
    for (int s = 0; !fresh && progress && s < disc->m_titleSets.size(); ++s) {
        if (!progress(s + 1, int(disc->m_titleSets.size())))
            return nullptr;
    }
    return disc;
}

std::shared_ptr<const DvdDisc> DvdDisc::readNow(const QString& root, const Progress& progress,
                                                const std::function<bool()>& canceled, bool& lasting)
{
    auto disc = std::make_shared<DvdDisc>();
    DiscReading reading("dvd", root);
    DiscReading::Handlers handlers;
    handlers.opened = [&](QDataStream& report) {
        report >> disc->m_readable;
        for (qint32 s = DiscReader::readCount(report, MostTitleSets); s > 0; --s) {
            qint32 set = 0;
            report >> set;
            disc->m_titleSets.append(set);
        }
        return report.status() == QDataStream::Ok ? qint32(disc->m_titleSets.size()) : -1;
    };
    handlers.begun = [&](qint32 step, qint32 steps) { return !progress || progress(step + 1, steps); };
    handlers.read = [&](qint32 step, QDataStream& report) {
        const QList<DvdTitle> titles = DiscReader::readList<DvdTitle>(report, MostTitles);
        const bool own = std::all_of(titles.begin(), titles.end(), [&](const DvdTitle& title) {
            return title.titleSet == disc->m_titleSets[step] && title.id > 0;
        });
        disc->m_titles += titles;
        return own;
    };
    const std::shared_ptr<DvdDisc> read = reading.fill(disc, handlers, canceled, lasting);
    if (read) {
        std::sort(read->m_titles.begin(), read->m_titles.end(),
                  [](const DvdTitle& a, const DvdTitle& b) { return a.id < b.id; });
    }
    return read;
}

QList<int> DvdDisc::titleSets() const
{
    return m_titleSets;
}

QList<DvdTitle> DvdDisc::titlesOf(int titleSet) const
{
    QList<DvdTitle> titles;
    for (const DvdTitle& title : m_titles) {
        if (title.titleSet == titleSet)
            titles.append(title);
    }
    return titles;
}

std::optional<DvdTitle> DvdDisc::title(int id) const
{
    const auto found =
        std::find_if(m_titles.begin(), m_titles.end(), [id](const DvdTitle& title) { return title.id == id; });
    return found == m_titles.end() ? std::nullopt : std::optional(*found);
}

} // namespace Engine
