#pragma once

#include "FfmpegWrapper/EngineExport.h"

#include <QString>

// Which file is at a path, and in what version. As constructed it stands for no file.
struct MX_ENGINE_EXPORT FileStamp
{
    // Follows symbolic links.
    static FileStamp of(const QString& path);

    bool exists() const { return inode != 0; }
    // True however the two paths were spelt or linked.
    bool isSameFile(const FileStamp& other) const { return exists() && device == other.device && inode == other.inode; }

    bool operator==(const FileStamp&) const = default;

    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
};
