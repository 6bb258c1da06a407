#pragma once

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
    // Ended for converting nothing for the whole patience, as a child held by a dead network mount or a stuck device.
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

    // How long a run may go on without converting more before it is ended, unless it is paused: 120 s, or what the
    // variable MX_CONVERT_PATIENCE_MS sets, in milliseconds.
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
    void readPictures();

    // The first muxes and writes the result; the second, where there is one, encodes the sound for it.
    std::unique_ptr<Child> m_main;
    std::unique_ptr<Child> m_sound;
    QFile m_progress;
    QByteArray m_unfinishedProgress;
    QTimer m_progressTimer;
    // Runs while the program is expected to convert.
    QTimer m_patience;
    QSize m_pictureSize;
    QImage m_picture;
    ProcessReport m_report;
};

} // namespace Engine
