#include "FfmpegWrapper/disc/DiscReading.h"

#include "FfmpegWrapper/disc/ReaderProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QtEndian>

#include <algorithm>
#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {

namespace {

// Between two reports; a drive spins up within it.
constexpr int DefaultPatienceMs = 30000;
// How often a silent program is interrupted to look for a cancel.
constexpr int CancelCheckMs = 50;
// Runs that ended in silence, after which the drive is taken not to answer any more. A reading that goes on past each
// silent step would wait the whole patience once for every step of a dead drive.
constexpr int MostSilences = 2;
// The status of a program that the system could start but not run, as when a library that it needs is missing.
constexpr int CannotRun = 127;

QString translated(const char* text)
{
    return QCoreApplication::translate("Engine::DiscReading", text);
}

int patienceMs()
{
    const int set = qEnvironmentVariableIntValue(DiscReader::PatienceVariable);
    return set > 0 ? set : DefaultPatienceMs;
}

// Moves a descriptor to 3 or above, so that neither end of the pipe can be a standard descriptor of the program, even
// when this process was started with those closed.
bool raiseAboveStandard(int& descriptor)
{
    if (descriptor > STDERR_FILENO)
        return true;
    const int raised = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(descriptor);
    descriptor = raised;
    return raised >= 0;
}

// One run of the reading program. Whatever happens, it is ended and reaped, and its pipe closed, by the destructor.
class Program
{
public:
    enum class Next { Report, Ended, Silent, Stopped, Broken };

    explicit Program(const QList<QByteArray>& arguments)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        // Both, whether or not the first succeeds, so that neither is left on a standard descriptor.
        const bool readingRaised = raiseAboveStandard(ends[0]);
        const bool raised = raiseAboveStandard(ends[1]) && readingRaised;
        if (raised) {
            m_pid = spawn(arguments, ends[1]);
            m_reports = ends[0];
        } else if (ends[0] >= 0) {
            ::close(ends[0]);
        }
        if (ends[1] >= 0)
            ::close(ends[1]);
        if (m_pid <= 0)
            finish(false);
    }

    ~Program() { finish(true); }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool isRunning() const { return m_pid > 0; }

    // Ended when the program has closed its end between two reports.
    Next next(QByteArray& report, const std::function<bool()>& canceled, int patience)
    {
        quint32 size = 0;
        const Next header = fill(reinterpret_cast<char*>(&size), sizeof size, canceled, patience, true);
        if (header != Next::Report)
            return header;
        size = qFromBigEndian(size);
        if (size > DiscReader::LargestReport)
            return Next::Broken;
        report = QByteArray(qsizetype(size), Qt::Uninitialized);
        const Next body = fill(report.data(), report.size(), canceled, patience, false);
        return body == Next::Ended ? Next::Broken : body;
    }

    // Answers the status that waitpid() gives, or -1 when there was no program. A program that has exited already
    // keeps its own status.
    int finish(bool stop)
    {
        if (m_reports >= 0)
            ::close(std::exchange(m_reports, -1));
        if (m_pid <= 0)
            return -1;
        if (stop)
            ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }

private:
    // Its reports on its standard output, nothing on its input, its messages into nothing, and none of the other
    // descriptors of this process. Signals as they are by default, whatever this thread has blocked or ignored.
    static pid_t spawn(const QList<QByteArray>& arguments, int reports)
    {
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_adddup2(&actions, reports, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        QList<char*> argv;
        for (const QByteArray& argument : arguments)
            argv.append(const_cast<char*>(argument.constData()));
        argv.append(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv.first(), &actions, &attributes, argv.data(), environ) != 0)
            pid = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // The patience counts from the last byte that came. Time that this process did not run (it was stopped with its
    // children, or the machine slept) counts for nothing: a wait that came back far later than it was asked to starts
    // the patience again, and gives the program the chance to report.
    Next fill(char* data, qsizetype size, const std::function<bool()>& canceled, int patience, bool mayEnd)
    {
        QDeadlineTimer quiet(patience);
        QElapsedTimer sinceLook;
        sinceLook.start();
        qsizetype done = 0;
        while (done < size) {
            if (canceled())
                return Next::Stopped;
            pollfd wanted{m_reports, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, int(std::min<qint64>(CancelCheckMs, quiet.remainingTime())));
            if (sinceLook.restart() > CancelCheckMs + patience / 2)
                quiet.setRemainingTime(patience);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return Next::Broken;
            if (ready == 0) {
                if (quiet.hasExpired())
                    return Next::Silent;
                continue;
            }
            const ssize_t got = ::read(m_reports, data + done, size_t(size - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return Next::Broken;
            if (got == 0)
                return done == 0 && mayEnd ? Next::Ended : Next::Broken;
            done += got;
            quiet.setRemainingTime(patience);
        }
        return Next::Report;
    }

    pid_t m_pid = -1;
    int m_reports = -1;
};

// Why a run said nothing of the disc.
QString problemOf(const QString& program, Program::Next outcome, int status)
{
    if (outcome == Program::Next::Silent) {
        return translated("The disc reading program %1 said nothing within %2 s.")
            .arg(program)
            .arg(patienceMs() / 1000.0);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotRun) {
        return translated("The disc reading program %1 could not start: a library that it needs is missing.")
            .arg(program);
    }
    if (outcome == Program::Next::Ended)
        return translated("The disc reading program %1 ended before it said what the disc holds.").arg(program);
    return translated("The disc reading program %1 made no sense.").arg(program);
}

} // namespace

DiscReading::DiscReading(const char* kind, const QString& root)
    : m_kind(kind)
    , m_root(root)
{}

QString DiscReading::explain(Loss loss)
{
    switch (loss) {
    case Loss::Silent:
        return translated("the drive did not answer within %1 s").arg(patienceMs() / 1000.0);
    case Loss::Ended:
        return translated("the reading ended while at it, as a damaged table makes it do");
    case Loss::Unsound:
        return translated("what was read of it made no sense");
    case Loss::Untried:
        return translated("not tried, as the drive had stopped answering");
    }
    return {};
}

void DiscReading::loseFrom(qint32 first, qint32 end, Loss loss)
{
    for (qint32 step = first; step < end; ++step)
        m_lost.append({step, loss});
}

DiscReading::Result DiscReading::run(const Handlers& handlers)
{
    m_lost.clear();
    m_problem.clear();
    const QString program = discReaderProgram();
    if (program.isEmpty()) {
        m_problem = translated("The disc reading program %1 was not found beside the engine's library.")
                        .arg(DiscReader::ProgramName);
        return Result::Unopened;
    }
    const int patience = patienceMs();
    QByteArray firstOpened; // Every run reports the same disc.
    qint32 steps = -1;
    qint32 next = 0;
    int silences = 0;
    for (;;) {
        if (handlers.canceled())
            return Result::Stopped;
        Program child({QFile::encodeName(program), m_kind, QFile::encodeName(m_root), QByteArray::number(next),
                       QByteArray::number(::getpid())});
        if (!child.isRunning()) {
            if (steps < 0) {
                m_problem = translated("The disc reading program %1 could not be started.").arg(program);
                return Result::Unopened;
            }
            loseFrom(next, steps, Loss::Ended);
            return Result::Opened;
        }

        bool opened = false;
        bool finished = false;
        qint32 current = -1;  // The step begun last in this run.
        qint32 lastRead = -1; // The step read well last in this run.
        Program::Next outcome = Program::Next::Report;
        while (!finished) {
            QByteArray report;
            outcome = child.next(report, handlers.canceled, patience);
            if (outcome != Program::Next::Report)
                break;
            QDataStream stream(report);
            DiscReader::prepare(stream);
            char kind = 0;
            qint32 step = -1;
            stream >> kind;
            bool sound = false;
            if (kind == DiscReader::Opened && !opened) {
                opened = true;
                if (steps < 0) {
                    steps = handlers.opened(stream);
                    firstOpened = report;
                }
                sound = steps >= 0 && steps <= DiscReader::MostInList && report == firstOpened;
            } else if (kind == DiscReader::Begun && opened) {
                stream >> step;
                sound = stream.status() == QDataStream::Ok && step >= next && step > current && step < steps;
                if (sound && !handlers.begun(step, steps))
                    return Result::Stopped;
                current = sound ? step : current;
            } else if (kind == DiscReader::Read && current >= 0 && lastRead != current) {
                stream >> step;
                sound = stream.status() == QDataStream::Ok && step == current && handlers.read(step, stream);
                lastRead = sound ? current : lastRead;
            } else if (kind == DiscReader::Finished && opened) {
                sound = finished = true;
            }
            if (!sound) {
                outcome = Program::Next::Broken;
                break;
            }
        }

        if (outcome == Program::Next::Stopped)
            return Result::Stopped;
        // Its exit status tells nothing once its last report is in, and the libraries may take long to close down.
        const int status = child.finish(true);
        if (steps < 0) {
            m_problem = problemOf(program, outcome, status);
            return Result::Unopened;
        }
        if (finished)
            return Result::Opened;

        const Loss loss = outcome == Program::Next::Silent  ? Loss::Silent
                          : outcome == Program::Next::Ended ? Loss::Ended
                                                            : Loss::Unsound;
        silences += outcome == Program::Next::Silent ? 1 : 0;
        // The step at which it failed is left out; so are all that follow when it failed before any step.
        if (current < 0) {
            loseFrom(next, steps, loss);
            return Result::Opened;
        }
        if (lastRead != current)
            m_lost.append({current, loss});
        next = current + 1;
        if (next >= steps)
            return Result::Opened;
        if (silences >= MostSilences) {
            loseFrom(next, steps, Loss::Untried);
            return Result::Opened;
        }
    }
}

namespace {

// The folder of the engine's library, taken as the library is loaded: dladdr gives the name by which it was found,
// which may be relative to the folder that was current then, and that may change later.
const QString libraryFolder = [] {
    Dl_info library{};
    if (::dladdr(reinterpret_cast<void*>(&discReaderProgram), &library) == 0 || !library.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath();
}();

} // namespace

QString discReaderProgram()
{
    // Only a program that was found is kept: one that is installed later is found then.
    static QMutex mutex;
    static QString found;
    const QMutexLocker locker(&mutex);
    if (!found.isEmpty() || libraryFolder.isEmpty())
        return found;
    for (const QString& candidate : {libraryFolder + '/' + DiscReader::ProgramName,
                                     libraryFolder + "/" MX_LIBEXEC_FROM_LIBRARY "/" + DiscReader::ProgramName}) {
        if (QFileInfo(candidate).isExecutable()) {
            found = QFileInfo(candidate).absoluteFilePath();
            break;
        }
    }
    return found;
}

} // namespace Engine
