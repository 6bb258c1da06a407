/*
 * Answers a DVD's titles from a cache shared by the whole process, and runs the reading program
 * only when the cache has no entry with the disc's present stamps. read() makes the key, the cache
 * takes the stamps, and readNow() fills a new disc through the handlers of DiscReading, one title
 * set for each step. The disc is then handed out as const, and the lookups at the end work on its
 * sorted titles without touching the drive; isCurrent() does go back to it.
 */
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

DiscCache<DvdDisc>& cache()
{
    static DiscCache<DvdDisc> discs;
    return discs;
}

} // namespace

double DvdTitle::durationOf(const Part& part)
{
    return std::accumulate(part.begin(), part.end(), 0.0,
                           [](double sum, const DvdCell& cell) { return sum + cell.duration; });
}

double DvdTitle::duration() const
{
    // Starting from 0.0 keeps the sum a double: parts of 1.5 and 2.5 give 4.0, where a plain 0
    // would cut the sum to 1 and then to 3.
    return std::accumulate(parts.begin(), parts.end(), 0.0,
                           [](double sum, const Part& part) { return sum + durationOf(part); });
}

std::shared_ptr<const DvdDisc> DvdDisc::read(const QString& root, const Progress& progress,
                                             const std::function<bool()>& canceled, QString* problem)
{
    const QString key = discKey(root);
    bool fresh = false;
    const std::shared_ptr<const DvdDisc> disc = cache().find(
        key, [&] { return stampsOf(key); },
        [&](const DiscStamp& stamps) {
            fresh = true;
            return readNow(key, stamps, progress, canceled, problem);
        });
    // A disc reported as not readable is cached like any other, so asking again does not run the
    // program until its stamps change or it is forgotten. The problem is left untouched in this
    // case.
    if (!disc || !disc->m_readable)
        return nullptr;
    // A cached disc ran no steps, so its progress is played back here: three title sets give (1,
    // 3), (2, 3), (3, 3). A false answer still means null, but the disc stays in the cache.
    for (int s = 0; !fresh && progress && s < disc->m_titleSets.size(); ++s) {
        if (!progress(s + 1, int(disc->m_titleSets.size())))
            return nullptr;
    }
    return disc;
}

void DvdDisc::forget(const QString& root)
{
    // Needs the same key as read(), or the entry would not be found. Tables already handed out
    // live on with their holders.
    cache().forget(discKey(root));
}

DiscStamp DvdDisc::stampsOf(const QString& root)
{
    DiscStamper stamper;
    stamper.addTables(DiscPaths::find(root, "VIDEO_TS"), {"IFO", "BUP"});
    return stamper.result();
}

bool DvdDisc::isCurrent() const
{
    // Reads the bytes of the tables again, so this can wait for the drive.
    return stampsOf(m_root) == m_stamps;
}

std::shared_ptr<const DvdDisc> DvdDisc::readNow(const QString& root, const DiscStamp& stamps, const Progress& progress,
                                                const std::function<bool()>& canceled, QString* problem)
{
    auto disc = std::make_shared<DvdDisc>();
    disc->m_root = root;
    // Taken before the reading began: if the files change meanwhile, the next stamps differ and
    // the disc is read again.
    disc->m_stamps = stamps;
    DiscReading reading("dvd", root);
    DiscReading::Handlers handlers;
    // Called at most once, even when the reading takes several runs, so the title sets are not
    // appended twice. Their number is the number of steps, and step n stands for m_titleSets[n].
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
        // One title of another set spoils the whole report: with sets 1 and 3, step 1 accepts only
        // titles of set 3. Nothing is added before the check, so a refused step leaves no titles
        // behind and counts as lost.
        const bool own = std::all_of(titles.begin(), titles.end(), [&](const DvdTitle& title) {
            return title.titleSet == disc->m_titleSets[step] && title.id > 0;
        });
        if (!own || report.status() != QDataStream::Ok)
            return false;
        disc->m_titles += titles;
        return true;
    };
    const std::shared_ptr<DvdDisc> read = reading.fill(disc, handlers, canceled);
    if (!read) {
        // Empty when the reading was stopped, which tells a cancel from a failure.
        if (problem)
            *problem = reading.problem();
        return nullptr;
    }
    // Steps become title set numbers here: with sets 1 and 3, lost step 1 is recorded as set 3.
    for (const DiscReading::LostStep& lost : reading.lostSteps())
        read->m_lost.append({read->m_titleSets.value(lost.step), lost.loss});
    // Titles came in the order of title sets, which need not be that of their ids.
    std::sort(read->m_titles.begin(), read->m_titles.end(),
              [](const DvdTitle& a, const DvdTitle& b) { return a.id < b.id; });
    return read;
}

QList<int> DvdDisc::titleSets() const
{
    return m_titleSets;
}

QList<DvdTitle> DvdDisc::titlesOf(int titleSet) const
{
    // Empty for an unknown set and also for one whose step was lost. The titles keep the ascending
    // order of their ids.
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
    // A copy, so it stays valid after the disc is gone.
    return found == m_titles.end() ? std::nullopt : std::optional(*found);
}

} // namespace Engine
