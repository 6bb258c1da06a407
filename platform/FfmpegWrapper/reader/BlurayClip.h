#pragma once

#include "FfmpegWrapper/disc/Programme.h"

namespace Engine {

// The table that describes one stream file of a Blu-ray disc.
class BlurayClip
{
public:
    BlurayClip(const QString& root, int number);

    // Nothing when the table cannot be read.
    std::optional<Programme> whole() const;
    // What a playlist plays between two timestamps, given in the tables' ticks, of the sequence where the first lies.
    std::optional<Programme::Run> run(qint64 inTime, qint64 outTime) const;
    // The table describes a second view, for the other eye.
    bool isStereo() const { return m_stereo; }

private:
    struct KeyFrame
    {
        qint64 time = 0;
        qint64 offset = 0;
    };

    // A stretch of the file in which timestamps do not restart.
    struct Sequence
    {
        qint64 begin = 0; // Bytes.
        qint64 end = 0;
        qint64 inTime = 0;
        qint64 outTime = 0;
    };

    QString m_streamFile;
    QList<Sequence> m_sequences;
    QList<KeyFrame> m_keyFrames;
    Programme m_streams; // Without runs.
    bool m_stereo = false;
};

// A programme without runs or streams yet.
Programme blurayProgramme();
// Takes the stream by its coding, which playlists and clip tables give alike. Leaves out what cannot be played:
// menus, secondary sound and subtitles in text form.
void addBlurayStream(Programme& programme, int id, int coding, const char* language);

// The library reports on every table it reads; damaged ones are expected here and answered by what is left out.
// Called before any use of it.
void silenceBluray();

} // namespace Engine
