#include "FfmpegWrapper/convert/FfmpegProcess.h"

#include "FfmpegWrapper/convert/Command.h"

#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <limits>

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace Engine {

namespace {

// Room for a few pictures, so that the program does not wait for a busy event loop.
constexpr int PicturePipeSize = 1024 * 1024;
// How often the program reports, and is read.
constexpr int ProgressPeriodMs = 250;

// Runs in the child between fork and exec, where only system calls are safe.
void setUpChild(pid_t parent, quint32 cpuAffinity)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(EXIT_FAILURE);

    ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, PicturePipeSize);
    if (cpuAffinity != 0) {
        cpu_set_t processors;
        CPU_ZERO(&processors);
        for (int i = 0; i < std::numeric_limits<quint32>::digits; ++i) {
            if (cpuAffinity >> i & 1)
                CPU_SET(i, &processors);
        }
        ::sched_setaffinity(0, sizeof processors, &processors);
    }
}

} // namespace

FfmpegProcess::FfmpegProcess(const ProcessSettings& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("AV_LOG_FORCE_NOCOLOR", "1");
    if (!settings.presetDir.isEmpty())
        environment.insert("FFMPEG_DATADIR", settings.presetDir);
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(settings.program);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setChildProcessModifier([parent = ::getpid(), mask = settings.cpuAffinity] { setUpChild(parent, mask); });

    connect(&m_process, &QProcess::readyReadStandardError, this, &FfmpegProcess::readLog);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &FfmpegProcess::readPictures);
    connect(&m_progressTimer, &QTimer::timeout, this, &FfmpegProcess::readProgress);
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        m_progressTimer.stop();
        readProgress();
        m_report.exitedWell = status == QProcess::NormalExit && exitCode == 0;
        emit finished();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            emit logged(m_process.errorString() + '\n');
            emit finished();
        }
    });
}

FfmpegProcess::~FfmpegProcess()
{
    m_process.disconnect(this);
    kill();
    m_process.waitForFinished();
}

void FfmpegProcess::start(const Command& command)
{
    static const QStringList reporting{"-nostdin", "-hide_banner", "-nostats", "-loglevel", "level+info"};
    QStringList progress;
    if (!command.progressPath.isEmpty()) {
        // A report left by an earlier run would be read as this one's.
        QFile::remove(command.progressPath);
        m_progress.setFileName(command.progressPath);
        progress = QStringList{"-progress", "file:" + command.progressPath, "-stats_period",
                               QString::number(ProgressPeriodMs / 1000.0)};
        m_progressTimer.start(ProgressPeriodMs);
    }
    m_pictureSize = command.previewSize;
    m_process.setArguments(reporting + progress + command.arguments);
    m_process.start();
}

void FfmpegProcess::pause()
{
    send(SIGSTOP);
}

void FfmpegProcess::resume()
{
    send(SIGCONT);
}

void FfmpegProcess::kill()
{
    send(SIGKILL);
}

void FfmpegProcess::send(int signal)
{
    // Without a child the id is 0, which would address the host's whole process group.
    if (const qint64 id = m_process.processId(); id > 0)
        ::kill(pid_t(id), signal);
}

void FfmpegProcess::readLog()
{
    QByteArrayList lines = (m_unfinishedLine + m_process.readAllStandardError()).split('\n');
    m_unfinishedLine = lines.takeLast();
    for (const QByteArray& line : std::as_const(lines))
        readLogLine(QString::fromLocal8Bit(line));
}

void FfmpegProcess::readProgress()
{
    // The program makes the file once it runs.
    if (m_progress.fileName().isEmpty() || (!m_progress.isOpen() && !m_progress.open(QIODevice::ReadOnly)))
        return;
    QByteArrayList lines = (m_unfinishedProgress + m_progress.readAll()).split('\n');
    m_unfinishedProgress = lines.takeLast();
    bool advanced = false;
    for (const QByteArray& line : std::as_const(lines)) {
        if (!line.startsWith("out_time_us="))
            continue;
        bool isNumber = false;
        const double seconds = line.sliced(line.indexOf('=') + 1).toDouble(&isNumber) / 1e6;
        if (isNumber && seconds > m_report.secondsWritten) {
            m_report.secondsWritten = seconds;
            advanced = true;
        }
    }
    if (advanced)
        emit progressed(m_report.secondsWritten);
}

void FfmpegProcess::readLogLine(const QString& line)
{
    static const QRegularExpression error(R"(^(\[[^\]]* @ \w+\] )*\[(error|fatal|panic)\])");
    static const QRegularExpression writeError("av_interleaved_write_frame|Error writing trailer|Error closing file"
                                               "|(No space left on device|Disk quota exceeded|File too large)$");

    if (line.contains(error)) {
        m_report.loggedErrors = true;
        m_report.writeFailed = m_report.writeFailed || line.contains(writeError);
        m_report.soundChanged = m_report.soundChanged || line.contains("Changing audio frame properties");
    }
    emit logged(line + '\n');
}

void FfmpegProcess::readPictures()
{
    const qint64 pictureBytes = qint64(m_pictureSize.width()) * m_pictureSize.height() * qint64(sizeof(QRgb));
    const qint64 count = m_pictureSize.isEmpty() ? 0 : m_process.bytesAvailable() / pictureBytes;
    if (count == 0)
        return;

    m_process.skip((count - 1) * pictureBytes);
    m_picture = QImage(m_pictureSize, QImage::Format_RGB32);
    m_process.read(reinterpret_cast<char*>(m_picture.bits()), m_picture.sizeInBytes());
    emit gotPicture();
}

} // namespace Engine
