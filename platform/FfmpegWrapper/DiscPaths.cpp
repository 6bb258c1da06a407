/*
 * Resolves disc paths one name at a time, matching each against the real folder entries without
 * regard to case.
 */
#include "FfmpegWrapper/DiscPaths.h"

#include <QDir>

namespace {

QString findEntry(const QDir& folder, const QString& name)
{
    // An exact match wins and saves listing the folder.
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return {};
}

} // namespace

QString DiscPaths::find(const QString& root, const QString& relativePath)
{
    QString path = root;
    const QStringList names = relativePath.split('/', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        // An empty path must end the search, since QDir would take it for the current directory.
        // This also covers a missing STREAM folder in blurayStreamFile().
        if (path.isEmpty())
            break;
        path = findEntry(path, name);
    }
    return path;
}

QString DiscPaths::blurayStreamFolder(const QString& root)
{
    const QString folder = find(root, "BDMV/STREAM");
    return folder.isEmpty() ? find(root, "BDAV/STREAM") : folder;
}

QString DiscPaths::blurayStreamFile(const QString& root, int number)
{
    // Number 7 gives "00007.m2ts".
    return find(blurayStreamFolder(root), QString::asprintf("%05d.m2ts", number));
}
