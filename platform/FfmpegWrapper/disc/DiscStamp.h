#pragma once

#include "FfmpegWrapper/FileStamp.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QStringList>

namespace Engine {

// Which table files a disc has, in what version, and what its tables of titles or playlists hold. Discs of one series,
// authored together, can share all that the file system tells of those: one drive gives them one device, one layout
// the same inodes and sizes, and their times are kept to the second. What tells them apart is the tables' bytes, a few
// kilobytes.
struct DiscStamp
{
    QList<FileStamp> files;
    QByteArray contents; // A digest of the bytes of the tables.

    bool operator==(const DiscStamp&) const = default;
};

// Gathers a disc's stamp, folder by folder. Each adds every file in the folder whose name ends in one of the suffixes
// (in either letter case), in the order of names.
class DiscStamper
{
public:
    // Of files that are too large to be read each time.
    void addFiles(const QString& folder, const QStringList& suffixes);
    // With their bytes. A file that cannot be read adds its error.
    void addTables(const QString& folder, const QStringList& suffixes);

    DiscStamp result();

private:
    void add(const QString& folder, const QStringList& suffixes, bool withBytes);

    DiscStamp m_stamp;
    // Against chance, not against a disc made to pass for another: the quickest digest to hand.
    QCryptographicHash m_contents{QCryptographicHash::Sha1};
};

} // namespace Engine
