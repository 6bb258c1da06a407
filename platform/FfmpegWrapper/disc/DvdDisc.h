#pragma once

#include "FfmpegWrapper/QFFDVDInfoWrapper.h"
#include "FfmpegWrapper/disc/DiscReading.h"
#include "FfmpegWrapper/disc/DiscStamp.h"

#include <QList>

#include <QSize>

#include <array>
#include <functional>
#include <memory>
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

// The titles of a DVD as its tables give them, read once for all who ask while the tables stay the same.
class DvdDisc
{
public:
    // Called before each title set is read, with its position from 1 among them; answers whether to go on.
    using Progress = std::function<bool(int current, int total)>;

    // The root is the folder that holds VIDEO_TS. Null when its table of titles cannot be read, or when the progress
    // answered false, or canceled() true; where the reading program failed, the problem says how. Callable from any
    // thread.
    static std::shared_ptr<const DvdDisc> read(const QString& root, const Progress& progress = {},
                                               const std::function<bool()>& canceled = {}, QString* problem = nullptr);
    // The next reading of the disc reads it afresh.
    static void forget(const QString& root);

    // The title sets that hold a title, in the order of their numbers.
    QList<int> titleSets() const;
    // Titles whose tables are damaged are left out.
    QList<DvdTitle> titlesOf(int titleSet) const;
    std::optional<DvdTitle> title(int id) const;
    // The title sets that could not be read, numbered as in "VTS_01_0.IFO", and why. Their titles are left out.
    QList<DiscReading::LostStep> lostTitleSets() const { return m_lost; }
    // The disc's table files are still those that it was read from.
    bool isCurrent() const;

private:
    static DiscStamp stampsOf(const QString& root);
    static std::shared_ptr<const DvdDisc> readNow(const QString& root, const DiscStamp& stamps,
                                                  const Progress& progress, const std::function<bool()>& canceled,
                                                  QString* problem);

    QString m_root;
    DiscStamp m_stamps;
    bool m_readable = false;
    QList<int> m_titleSets;
    QList<DvdTitle> m_titles; // In the order of their numbers.
    QList<DiscReading::LostStep> m_lost;
};

} // namespace Engine
