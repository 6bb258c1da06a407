#pragma once

#include "FfmpegWrapper/disc/DvdDisc.h"
#include "FfmpegWrapper/disc/Programme.h"

namespace Engine {

// The VOB files of one title set, which together hold its sectors. They are read as they are, never decrypted.
class DvdVideoFiles
{
public:
    DvdVideoFiles(const QString& root, int titleSet);

    // Of a whole title, or of one part, counted from 0. Nothing when sectors are missing or damaged.
    std::optional<Programme> programme(const DvdTitle& title) const;
    std::optional<Programme> programme(const DvdTitle& title, int part) const;

    bool isEncrypted(const DvdTitle& title) const;

private:
    struct Navigation;
    struct File
    {
        QString path;
        qint64 sectors = 0;
    };

    std::optional<Programme> programmeOf(const DvdTitle& title, const QList<DvdCell>& cells) const;
    bool appendCell(QList<Programme::Extent>& extents, const DvdCell& cell) const;
    bool appendSectors(QList<Programme::Extent>& extents, qint64 first, qint64 last) const;
    std::optional<Navigation> navigationAt(qint64 sector) const;

    QList<File> m_files;
};

} // namespace Engine
