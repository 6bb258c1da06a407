#pragma once

#include "FfmpegWrapper/convert/Patience.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace Engine {

struct Command;

struct ProcessSettings
{
    QString program;
    QString presetDir;
    quint32 cpuAffinity = 0; // 0 for all processors.
};

// What became known about a run of the program.
struct ProcessReport
{
    bool exitedWell = false;
    bool loggedErrors = false; // Of any kind: most only mean a damaged frame.
    bool writeFailed = false;  // The program may exit with 0 all the same.
    bool soundChanged = false; // In its channels or its rate, which a merge does not survive.
    // Of the decodes of a child's streams, more failed than the program allows.
    bool tooManyDecodeErrors = false;
    // What the sound's run sent could not be read, as where it had not one packet to send.
    bool soundFeedUnreadable = false;
    int writeError = 0; // The system's, where the program named it as it failed to write the result.
    // Ended as none of the children showed a sign of work for the whole patience, as where one is held by a dead
    // network mount or a stuck device.
    bool stalled = false;
    double secondsWritten = 0;
};

// One run of the ffmpeg program, or two where the command has a second to encode the sound. The children end with this
// object, and with this process; where one fails, the other is stopped.
class FfmpegProcess : public QObject
{
    Q_OBJECT

public:
    explicit FfmpegProcess(const ProcessSettings& settings);
    ~FfmpegProcess() override;

    // How long the children of a run may go on without a sign of work before they are ended, unless they are paused:
    // 120 s, or what the variable MX_CONVERT_PATIENCE_MS sets, in milliseconds.
    static int patienceMs();

    // When the command has a preview size, its arguments make the program write raw RGB32 pictures to its standard
    // output.
    void start(const Command& command);
    void pause();
    void resume();
    void kill();

    const QImage& picture() const { return m_picture; }
    const ProcessReport& report() const { return m_report; }

signals:
    void logged(const QString& line);
    void progressed(double seconds);
    void gotPicture();
    // Once, when every child has ended, also when one could not be started.
    void finished();

private:
    struct Child;

    void setUp(Child& child, const ProcessSettings& settings);
    void onChildEnded(Child& child, bool exitedWell);
    void send(int signal);
    void readLog(Child& child);
    void readLogLine(const QString& line, bool writesResult);
    void readProgress();
    void watch();
    QList<qint64> runningChildren() const;
    void readPictures();

    // The first muxes and writes the result; the second, where there is one, encodes the sound for it.
    std::unique_ptr<Child> m_main;
    std::unique_ptr<Child> m_sound;
    QFile m_progress;
    QByteArray m_unfinishedProgress;
    // The largest of each that the program has reported.
    qint64 m_writtenUs = 0;
    qint64 m_framesReported = 0;
    qint64 m_sizeReported = 0;
    QTimer m_progressTimer;
    Patience m_patience;
    // Runs while the children are expected to work.
    QTimer m_watch;
    bool m_watched = false;
    QSize m_pictureSize;
    QImage m_picture;
    ProcessReport m_report;
};

} // namespace Engine
