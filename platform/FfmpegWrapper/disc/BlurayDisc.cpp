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

std::shared_ptr<const BlurayDisc> BlurayDisc::read(const QString& root, const std::function<bool()>& canceled)
{
    const QString key = discKey(root);
    const auto stamps = [&] {
        QList<FileStamp> stamps =
            stampsOf(DiscPaths::find(key, "AACS"), {"inf"}) + stampsOf(DiscPaths::find(key, "BDMV/STREAM"), {"m2ts"});
        for (const char* name : {"BDMV", "BDMV/BACKUP"}) {
            const QString folder = DiscPaths::find(key, name);
            stamps += stampsOf(folder, {"bdmv"}) + stampsOf(DiscPaths::find(folder, "PLAYLIST"), {"mpls"})
                      + stampsOf(DiscPaths::find(folder, "CLIPINF"), {"clpi"});
        }
        return stamps;
    };
    return cache().find(key, stamps, [&](bool& lasting) { return readNow(key, canceled, lasting); });
}

std::shared_ptr<const BlurayDisc> BlurayDisc::readNow(const QString& root, const std::function<bool()>& canceled,
                                                      bool& lasting)
{
    auto disc = std::make_shared<BlurayDisc>();
    QList<qint32> playlists;
    QList<qint32> clipTables;
    DiscReading reading("bluray", root);
    DiscReading::Handlers handlers;
    handlers.opened = [&](QDataStream& report) {
        report >> disc->m_readable >> disc->m_encryptionDeclared;
        playlists = numbersFrom(report);
        clipTables = numbersFrom(report);
        const qsizetype steps = playlists.size() + clipTables.size();
        return report.status() == QDataStream::Ok && steps <= DiscReader::MostInList ? qint32(steps) : -1;
    };
    handlers.read = [&](qint32 step, QDataStream& report) {
        bool present = false;
        report >> present;
        if (step < playlists.size()) {
            Playlist playlist;
            if (present && (report >> playlist).status() == QDataStream::Ok)
                disc->m_playlists.insert(playlists[step], playlist);
        } else {
            std::optional<Programme> programme;
            if (present)
                report >> programme.emplace();
            disc->m_streamFiles.insert(clipTables[step - playlists.size()], programme);
        }
        return report.status() == QDataStream::Ok;
    };
    return reading.fill(disc, handlers, canceled, lasting);
}

void BlurayDisc::forgetAll()
{
    cache().clear();
}

const BlurayDisc::Playlist* BlurayDisc::playlist(int number) const
{
    const auto found = m_playlists.constFind(number);
    return found == m_playlists.cend() ? nullptr : &*found;
}

bool isBlurayRecording(const QString& root)
{
    return DiscPaths::find(root, "BDMV/STREAM").isEmpty() && !DiscPaths::blurayStreamFolder(root).isEmpty();
}

} // namespace Engine
