#include "FfmpegWrapper/disc/DiscCache.h"

#include "FfmpegWrapper/disc/BlurayDisc.h"
#include "FfmpegWrapper/disc/DiscTables.h"
#include "FfmpegWrapper/disc/DvdDisc.h"

#include <QDir>

namespace Engine {

QString discKey(const QString& root)
{
    return QDir::cleanPath(QFileInfo(root).absoluteFilePath());
}

bool DiscTables::isCurrent() const
{
    return (!dvd || dvd->isCurrent()) && (!bluray || bluray->isCurrent());
}

QList<FileStamp> stampsOf(const QString& folder, const QStringList& suffixes)
{
    QList<FileStamp> stamps;
    if (folder.isEmpty())
        return stamps;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString suffix = file.suffix();
        const bool wanted = std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& candidate) {
            return suffix.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (wanted)
            stamps.append(FileStamp::of(file.filePath()));
    }
    return stamps;
}

} // namespace Engine
