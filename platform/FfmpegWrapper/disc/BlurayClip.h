#pragma once

#include "FfmpegWrapper/disc/Programme.h"

namespace Engine {

class TableFile;

// The table that describes one stream file of a Blu-ray disc.
class BlurayClip
{
public:
    BlurayClip(const QString& root, int number);

    // Nothing when the table cannot be read.
    std::optional<Programme> whole() const;
    // What a playlist plays between two timestamps of one sequence, given in the tables' ticks.
    std::optional<Programme::Run> run(int sequenceId, qint64 inTime, qint64 outTime) const;

private:
    struct KeyFrame
    {
        qint64 time = 0;
        qint64 offset = 0;
    };

    // A stretch of the file in which timestamps do not restart.
    struct Sequence
    {
        int id = 0;
        qint64 begin = 0; // Bytes.
        qint64 end = 0;
        qint64 inTime = 0;
        qint64 outTime = 0;
    };

    void readSequences(TableFile& file);
    void readStreams(TableFile& file);
    void readKeyFrames(TableFile& file);

    QString m_streamFile;
    QList<Sequence> m_sequences;
    QList<KeyFrame> m_keyFrames;
    Programme m_streams; // Without runs.
};

// Empty when there is no such file.
QString blurayStreamFile(const QString& root, int number);

// A programme without runs or streams yet.
Programme blurayProgramme();
// Takes the stream's coding from that offset, where playlists and clip tables write it alike. Leaves out what cannot be
// played: menus, secondary sound and subtitles in text form.
void addBlurayStream(Programme& programme, int id, TableFile& file, qint64 coding);

} // namespace Engine
