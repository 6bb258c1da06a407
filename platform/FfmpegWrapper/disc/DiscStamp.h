#pragma once

#include "FfmpegWrapper/FileStamp.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QCryptographicHash;

namespace Engine {

// Which table files a disc has, in what version, and what its tables of titles or playlists hold. Discs of one series,
// authored together, can share all that the file system tells of those: one drive gives them one device, one layout
// the same inodes and sizes, and their times are kept to the second. What tells them apart is the tables' bytes, a few
// kilobytes.
struct DiscStamp
{
    QList<FileStamp> files;
    QByteArray contents; // A digest of the bytes of the tables that describe the titles or playlists.

    bool operator==(const DiscStamp&) const = default;
};

// Of every file in the folder, whose names end in one of the suffixes (in either letter case), in the order of names.
// Where a digest is given, their bytes are added to it; a file that cannot be read adds its error.
QList<FileStamp> stampsOf(const QString& folder, const QStringList& suffixes, QCryptographicHash* contents = nullptr);

} // namespace Engine
