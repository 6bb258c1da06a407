#include "FfmpegWrapper/convert/FfmpegProcess.h"

#include "FfmpegWrapper/convert/Command.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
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
// Long enough for a drive to spin up, or a file server to come back. A child that works, however slowly, shows it in
// other ways meanwhile.
constexpr int DefaultPatienceMs = 120000;
constexpr char PatienceVariable[] = "MX_CONVERT_PATIENCE_MS";
// The program's exit status when more of its decodes have failed than "-max_error_rate" allows, two thirds unless
// told otherwise.
constexpr int DecodeErrorRateExit = 69;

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

struct FfmpegProcess::Child
{
    QProcess process;
    QByteArray unfinishedLine;
    bool running = false;
    bool exitedWell = false;
};

FfmpegProcess::FfmpegProcess(const ProcessSettings& settings)
    : m_main(std::make_unique<Child>())
    , m_sound(std::make_unique<Child>())
    , m_patience(patienceMs())
{
    setUp(*m_main, settings);
    setUp(*m_sound, settings);
    connect(&m_main->process, &QProcess::readyReadStandardOutput, this, &FfmpegProcess::readPictures);
    connect(&m_progressTimer, &QTimer::timeout, this, &FfmpegProcess::readProgress);
    connect(&m_watch, &QTimer::timeout, this, &FfmpegProcess::watch);
}

int FfmpegProcess::patienceMs()
{
    const int set = qEnvironmentVariableIntValue(PatienceVariable);
    return set > 0 ? set : DefaultPatienceMs;
}

FfmpegProcess::~FfmpegProcess()
{
    for (Child* child : {m_main.get(), m_sound.get()}) {
        if (child)
            child->process.disconnect(this);
    }
    kill();
    for (Child* child : {m_main.get(), m_sound.get()}) {
        if (child)
            child->process.waitForFinished();
    }
}

void FfmpegProcess::setUp(Child& child, const ProcessSettings& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("AV_LOG_FORCE_NOCOLOR", "1");
    if (!settings.presetDir.isEmpty())
        environment.insert("FFMPEG_DATADIR", settings.presetDir);
    QProcess& process = child.process;
    process.setProcessEnvironment(environment);
    process.setProgram(settings.program);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([parent = ::getpid(), mask = settings.cpuAffinity] { setUpChild(parent, mask); });

    connect(&process, &QProcess::readyReadStandardError, this, [this, &child] { readLog(child); });
    connect(&process, &QProcess::finished, this, [this, &child](int exitCode, QProcess::ExitStatus status) {
        const bool exited = status == QProcess::NormalExit;
        m_report.tooManyDecodeErrors = m_report.tooManyDecodeErrors || (exited && exitCode == DecodeErrorRateExit);
        onChildEnded(child, exited && exitCode == 0);
    });
    connect(&process, &QProcess::errorOccurred, this, [this, &child](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            emit logged(child.process.errorString() + '\n');
            onChildEnded(child, false);
        }
    });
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
        m_watched = true;
    }
    m_pictureSize = command.previewSize;

    m_main->running = true;
    if (command.soundArguments.isEmpty()) {
        m_sound.reset();
    } else {
        m_sound->running = true;
        m_sound->process.setStandardOutputProcess(&m_main->process);
        m_sound->process.setArguments(reporting + command.soundArguments);
        m_sound->process.start();
        // Without its sound the other has nothing to do.
        if (!m_sound->running) {
            onChildEnded(*m_main, false);
            return;
        }
    }
    m_main->process.setArguments(reporting + progress + command.arguments);
    m_main->process.start();
    if (m_watched && m_main->running) {
        m_patience.restart(runningChildren());
        m_watch.start(m_patience.tickMs());
    }
}

void FfmpegProcess::onChildEnded(Child& child, bool exitedWell)
{
    if (!child.running)
        return;
    child.running = false;
    child.exitedWell = exitedWell;
    if (&child == m_main.get()) {
        m_progressTimer.stop();
        readProgress();
    }
    // A result without its sound, or a sound that nobody takes, is of no use.
    if (!exitedWell)
        kill();
    if (m_main->running || (m_sound && m_sound->running))
        return;
    m_watch.stop();
    m_report.exitedWell = m_main->exitedWell && (!m_sound || m_sound->exitedWell);
    emit finished();
}

void FfmpegProcess::pause()
{
    send(SIGSTOP);
    m_watch.stop();
}

void FfmpegProcess::resume()
{
    send(SIGCONT);
    // A whole patience from here: the children had no chance to work while they were stopped.
    if (const QList<qint64> children = runningChildren(); m_watched && !children.isEmpty() && !m_report.stalled) {
        m_patience.restart(children);
        m_watch.start(m_patience.tickMs());
    }
}

void FfmpegProcess::kill()
{
    send(SIGKILL);
}

void FfmpegProcess::send(int signal)
{
    for (Child* child : {m_main.get(), m_sound.get()}) {
        // Without a child the id is 0, which would address the host's whole process group.
        if (const qint64 id = child ? child->process.processId() : 0; id > 0)
            ::kill(pid_t(id), signal);
    }
}

void FfmpegProcess::readLog(Child& child)
{
    QByteArrayList lines = (child.unfinishedLine + child.process.readAllStandardError()).split('\n');
    child.unfinishedLine = lines.takeLast();
    for (const QByteArray& line : std::as_const(lines))
        readLogLine(QString::fromLocal8Bit(line), &child == m_main.get());
}

void FfmpegProcess::readProgress()
{
    // The program makes the file once it runs.
    if (m_progress.fileName().isEmpty() || (!m_progress.isOpen() && !m_progress.open(QIODevice::ReadOnly)))
        return;
    QByteArrayList lines = (m_unfinishedProgress + m_progress.readAll()).split('\n');
    m_unfinishedProgress = lines.takeLast();
    // The program goes on reporting while it waits for one of its inputs, but the numbers stand still. Frames and
    // size go on where an encoder fills its look-ahead, or a muxer its header, and the written length does not.
    const auto rises = [](const QByteArray& line, const char* key, auto& largest) {
        if (!line.startsWith(key))
            return false;
        bool isNumber = false;
        const qint64 value = line.sliced(qstrlen(key)).toLongLong(&isNumber);
        if (!isNumber || value <= largest)
            return false;
        largest = value;
        return true;
    };
    bool lengthened = false;
    bool worked = false;
    for (const QByteArray& line : std::as_const(lines)) {
        if (rises(line, "out_time_us=", m_writtenUs)) {
            m_report.secondsWritten = double(m_writtenUs) / 1e6;
            lengthened = true;
        }
        worked = rises(line, "frame=", m_framesReported) || rises(line, "total_size=", m_sizeReported) || worked;
    }
    if (worked || lengthened)
        m_patience.noteWork();
    if (lengthened)
        emit progressed(m_report.secondsWritten);
}

void FfmpegProcess::watch()
{
    readProgress();
    if (m_patience.holds(runningChildren()))
        return;
    m_report.stalled = true;
    m_watch.stop();
    kill();
}

QList<qint64> FfmpegProcess::runningChildren() const
{
    QList<qint64> ids;
    for (const Child* child : {m_main.get(), m_sound.get()}) {
        if (const qint64 id = child && child->running ? child->process.processId() : 0; id > 0)
            ids << id;
    }
    return ids;
}

void FfmpegProcess::readLogLine(const QString& line, bool writesResult)
{
    static const QRegularExpression error(R"(^(\[[^\]]* @ \w+\] )*\[(error|fatal|panic)\])");
    // The program names an input that it cannot open, and the sound's feed is the only one on its standard input.
    static const QRegularExpression unreadableFeed(R"(^\[(error|fatal)\] pipe:0: )");
    static const QRegularExpression writeError(
        "av_interleaved_write_frame|Error writing trailer|Error closing file"
        "|(No space left on device|Disk quota exceeded|File too large|Read-only file system)$");
    // As the program's C library words them.
    static const std::pair<const char*, int> systemErrors[] = {{"No space left on device", ENOSPC},
                                                               {"Disk quota exceeded", EDQUOT},
                                                               {"Read-only file system", EROFS},
                                                               {"Permission denied", EACCES}};

    if (line.contains(error)) {
        m_report.loggedErrors = true;
        // The sound's run writes only to the other, which fails in its own right.
        const bool failedToWrite = writesResult && line.contains(writeError);
        m_report.writeFailed = m_report.writeFailed || failedToWrite;
        for (const auto& [text, number] : systemErrors) {
            if (failedToWrite && m_report.writeError == 0 && line.endsWith(QLatin1String(text)))
                m_report.writeError = number;
        }
        m_report.soundChanged = m_report.soundChanged || line.contains("Changing audio frame properties");
        m_report.soundFeedUnreadable =
            m_report.soundFeedUnreadable || (writesResult && m_sound && line.contains(unreadableFeed));
    }
    emit logged(line + '\n');
}

void FfmpegProcess::readPictures()
{
    const qint64 pictureBytes = qint64(m_pictureSize.width()) * m_pictureSize.height() * qint64(sizeof(QRgb));
    QProcess& process = m_main->process;
    const qint64 count = m_pictureSize.isEmpty() ? 0 : process.bytesAvailable() / pictureBytes;
    if (count == 0)
        return;

    process.skip((count - 1) * pictureBytes);
    m_picture = QImage(m_pictureSize, QImage::Format_RGB32);
    process.read(reinterpret_cast<char*>(m_picture.bits()), m_picture.sizeInBytes());
    emit gotPicture();
}

} // namespace Engine
