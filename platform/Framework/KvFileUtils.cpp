/*
 * Answers from the mounted volume's file system and from folder names whether a path belongs to an
 * optical disc, and of which kind.
 */
#include "Framework/KvFileUtils.h"

#include <QDir>
#include <QStorageInfo>

namespace {

bool isDisc(const QStorageInfo& volume)
{
    return volume.fileSystemType() == "udf" || volume.fileSystemType() == "iso9660";
}

// Name filters ignore letter case, which depends on how the disc was mounted.
bool holdsFolder(const QString& path, const QStringList& names)
{
    return !QDir(path).entryList(names, QDir::Dirs).isEmpty();
}

} // namespace

bool KvFileUtils::isCDDriver(const QString& path)
{
    return isDisc(QStorageInfo(path));
}

bool KvFileUtils::isDVDDiscInDriver(const QString& path)
{
    return holdsFolder(path, {"VIDEO_TS"});
}

bool KvFileUtils::isBDDiscInDriver(const QString& path)
{
    return holdsFolder(path, {"BDMV", "BDAV"});
}

QString KvFileUtils::getCDVolumeName(const QString& path)
{
    const QStorageInfo volume(path);
    // Comparing as QDir ignores a trailing slash. A folder deeper in the disc gets no label.
    return isDisc(volume) && QDir(path) == QDir(volume.rootPath()) ? volume.name() : QString();
}
