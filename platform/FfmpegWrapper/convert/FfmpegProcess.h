#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTimer>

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
    double secondsWritten = 0;
};

// One run of the ffmpeg program. The child ends with this object, and with this process.
class FfmpegProcess : public QObject
{
    Q_OBJECT

public:
    explicit FfmpegProcess(const ProcessSettings& settings);
    ~FfmpegProcess() override;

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
    // Once, also when the program could not be started.
    void finished();

private:
    void send(int signal);
    void readLog();
    void readLogLine(const QString& line);
    void readProgress();
    void readPictures();

    QProcess m_process;
    QByteArray m_unfinishedLine;
    QFile m_progress;
    QByteArray m_unfinishedProgress;
    QTimer m_progressTimer;
    QSize m_pictureSize;
    QImage m_picture;
    ProcessReport m_report;
};

} // namespace Engine
