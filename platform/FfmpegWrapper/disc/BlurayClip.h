#pragma once

#include "FfmpegWrapper/disc/Programme.h"

#include <memory>

struct clpi_cl;

namespace Engine {

// The table that describes one stream file of a Blu-ray disc.
class BlurayClip
{
public:
    static constexpr double TicksPerSecond = 45000;

    BlurayClip(const QString& root, int number);

    // Nothing when the table cannot be read.
    std::optional<Programme> whole() const;
    // What a playlist plays between two timestamps, in ticks.
    std::optional<Programme::Run> run(qint64 inTime, qint64 outTime) const;

private:
    QList<Programme::Run> sequences() const;

    QString m_streamFile;
    std::unique_ptr<clpi_cl, void (*)(clpi_cl*)> m_table;
};

// Empty when there is no such file.
QString blurayStreamFile(const QString& root, int number);

// A programme without runs or streams yet.
Programme blurayProgramme();
// Leaves out what cannot be played: menus, secondary sound and subtitles in text form.
void addBlurayStream(Programme& programme, int codingType, int id, const char* language);

} // namespace Engine
