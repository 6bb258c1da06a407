#include "FfmpegWrapper/disc/DiscStamp.h"

#include <QCryptographicHash>
#include <QDir>

#include <algorithm>

namespace Engine {

QList<FileStamp> stampsOf(const QString& folder, const QStringList& suffixes, QCryptographicHash* contents)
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
        if (!wanted)
            continue;
        stamps.append(FileStamp::of(file.filePath()));
        if (!contents)
            continue;
        // The sizes are in the stamps, so the bytes of one file cannot pass for those of its neighbour.
        QFile table(file.filePath());
        if (!table.open(QIODevice::ReadOnly) || !contents->addData(&table) || table.error() != QFile::NoError)
            contents->addData(QByteArray("unreadable:") + table.errorString().toUtf8());
    }
    return stamps;
}

} // namespace Engine
