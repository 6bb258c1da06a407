#pragma once

#include "FfmpegWrapper/QFFDVDInfoWrapper.h"

#include <QList>
#include <QSize>

#include <array>
#include <optional>

namespace Engine {

constexpr qint64 DvdSectorSize = 2048;

// The smallest piece that a DVD plays. Sectors count through the video files of its title set.
struct DvdCell
{
    qint64 firstSector = 0;
    qint64 lastSector = 0;
    qint64 lastGroupSector = 0; // Where its last group of pictures begins.
    double duration = 0;
    bool continuesPrevious = false; // Its timestamps go on from those of the cell played before it.
    bool interleaved = false;       // Its sectors alternate with those of other angles or other cuts of the film.
};

struct DvdTitle
{
    using Part = QList<DvdCell>;

    static double durationOf(const Part& part);
    double duration() const;

    int id = 0;
    int titleSet = 0;
    QList<Part> parts; // Of the first angle.
    QSize frameSize;   // Of the television frame, on which subtitles are placed also when the video is smaller.
    QList<DVDAudioInfo> audioStreams;
    QList<CI_Subtitle> subtitleStreams;
    std::array<quint32, 16> palette{}; // 0xRRGGBB.
};

// The IFO files of a DVD.
class DvdTables
{
public:
    // The root is the folder that holds VIDEO_TS.
    explicit DvdTables(const QString& root);

    // The title sets that hold a title; none when the disc cannot be read.
    QList<int> titleSets() const;
    // Titles whose tables are damaged are left out.
    QList<DvdTitle> titlesOf(int titleSet) const;
    std::optional<DvdTitle> title(int id) const;

private:
    struct Entry
    {
        int titleSet = 0;
        int numberInSet = 0;
    };

    QString m_folder;
    QList<Entry> m_entries; // Title 1 first.
};

} // namespace Engine
