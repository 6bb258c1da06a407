/*
 * Builds a BlurayDisc from the reports of a separate reading and shares it through one cache.
 * read() hands the cache two functions, one that stamps the disc's files and one that reads the
 * disc, and readNow() keeps the stamp it was given so that isCurrent() can compare it later. The
 * reading runs in numbered steps, playlists first and clip tables after them, and the handlers and
 * the list of lost tables both rely on that numbering.
 */
#include "FfmpegWrapper/disc/BlurayDisc.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/DiscCache.h"
#include "FfmpegWrapper/disc/DiscReading.h"
#include "FfmpegWrapper/disc/DiscReports.h"
#include "FfmpegWrapper/disc/DiscTables.h"

#include <QDir>
#include <QFileInfo>

namespace Engine {

namespace {

DiscCache<BlurayDisc>& cache()
{
    // Made on first use, which the language keeps to one thread, and shared by read() and
    // forgetAll().
    static DiscCache<BlurayDisc> discs;
    return discs;
}

QList<qint32> numbersFrom(QDataStream& report)
{
    QList<qint32> numbers;
    for (qint32 n = DiscReader::readCount(report); n > 0; --n) {
        qint32 number = 0;
        report >> number;
        numbers.append(number);
    }
    return numbers;
}

} // namespace

std::shared_ptr<const BlurayDisc> BlurayDisc::read(const QString& root, const std::function<bool()>& canceled,
                                                   QString* problem)
{
    // The cleaned path is both the cache key and the root that is read, so differently written
    // paths to one folder share an entry.
    const QString key = discKey(root);
    return cache().find(
        key, [&] { return stampsOf(key); },
        [&](const DiscStamp& stamps) { return readNow(key, stamps, canceled, problem); });
}

DiscStamp BlurayDisc::stampsOf(const QString& root)
{
    // The stream files and the keys are far too large to be read for this, and the tables tell the stream files apart.
    DiscStamper stamper;
    stamper.addFiles(DiscPaths::find(root, "AACS"), {"inf"});
    stamper.addFiles(DiscPaths::find(root, "BDMV/STREAM"), {"m2ts"});
    for (const char* name : {"BDMV", "BDMV/BACKUP"}) {
        const QString folder = DiscPaths::find(root, name);
        stamper.addTables(folder, {"bdmv"});
        stamper.addTables(DiscPaths::find(folder, "PLAYLIST"), {"mpls"});
        stamper.addTables(DiscPaths::find(folder, "CLIPINF"), {"clpi"});
    }
    return stamper.result();
}

bool BlurayDisc::isCurrent() const
{
    // Stamps the folder afresh on each call, so this goes to the disc and is no mere getter.
    return stampsOf(m_root) == m_stamps;
}

std::shared_ptr<const BlurayDisc> BlurayDisc::readNow(const QString& root, const DiscStamp& stamps,
                                                      const std::function<bool()>& canceled, QString* problem)
{
    auto disc = std::make_shared<BlurayDisc>();
    disc->m_root = root;
    disc->m_stamps = stamps;
    QList<qint32> playlists;
    QList<qint32> clipTables;
    DiscReading reading("bluray", root);
    DiscReading::Handlers handlers;
    handlers.opened = [&](QDataStream& report) {
        // The fields have to be taken in the order in which they were sent.
        report >> disc->m_readable >> disc->m_encryptionDeclared;
        playlists = numbersFrom(report);
        clipTables = numbersFrom(report);
        const qsizetype steps = playlists.size() + clipTables.size();
        // The number of steps to expect, or -1 when the report is corrupt or the lists are too
        // long.
        return report.status() == QDataStream::Ok && steps <= DiscReader::MostInList ? qint32(steps) : -1;
    };
    handlers.read = [&](qint32 step, QDataStream& report) {
        bool present = false;
        report >> present;
        // With 3 playlists and 2 clip tables, steps 0 to 2 are playlists and step 3 is
        // clipTables[0].
        if (step < playlists.size()) {
            Playlist playlist;
            if (present)
                report >> playlist;
            if (report.status() != QDataStream::Ok)
                return false;
            if (present)
                disc->m_playlists.insert(playlists[step], playlist);
        } else {
            std::optional<Programme> programme;
            if (present)
                report >> programme.emplace();
            if (report.status() != QDataStream::Ok)
                return false;
            // Unlike an absent playlist, an absent clip table is entered, as an empty value;
            // streamFile() answers nothing either way.
            disc->m_streamFiles.insert(clipTables[step - playlists.size()], programme);
        }
        return true;
    };
    const std::shared_ptr<BlurayDisc> read = reading.fill(disc, handlers, canceled);
    if (!read) {
        if (problem)
            *problem = reading.problem();
        return nullptr;
    }
    for (const DiscReading::LostStep& lost : reading.lostSteps()) {
        const bool playlist = lost.step < playlists.size();
        // Turns the step back into the number of its playlist or clip, by the same split as in the
        // read handler.
        read->m_lost.append({playlist,
                             playlist ? playlists.value(lost.step) : clipTables.value(lost.step - playlists.size()),
                             lost.loss});
    }
    return read;
}

void BlurayDisc::forgetAll()
{
    cache().clear();
}

const BlurayDisc::Playlist* BlurayDisc::playlist(int number) const
{
    // The pointer leads into this disc's own map, so it is good only while the caller holds the
    // disc.
    const auto found = m_playlists.constFind(number);
    return found == m_playlists.cend() ? nullptr : &*found;
}

bool isBlurayRecording(const QString& root)
{
    return DiscPaths::find(root, "BDMV/STREAM").isEmpty() && !DiscPaths::blurayStreamFolder(root).isEmpty();
}

} // namespace Engine
