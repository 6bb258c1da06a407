#include "FfmpegWrapper/disc/ChildReading.h"

#include <QDataStream>
#include <QtEndian>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {

namespace {

// Between two reports; a drive spins up within it.
constexpr int PatienceMs = 30000;

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

enum class Reading { Done, Ended, Failed };

// Ended when the child has closed its end before the first byte; failed when it has gone quiet for too long.
Reading readAll(int fd, char* data, qsizetype size)
{
    bool begun = false;
    while (size > 0) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, PatienceMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Reading::Failed;
        const ssize_t got = ::read(fd, data, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return begun || got < 0 ? Reading::Failed : Reading::Ended;
        begun = true;
        data += got;
        size -= got;
    }
    return Reading::Done;
}

// A crash is to end the child without a word: not in the handlers of the parent, not by a library's last message,
// nor with a core file.
void quietenChild()
{
    for (const int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        ::signal(crash, SIG_DFL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int nothing = ::open("/dev/null", O_RDWR);
    for (const int output : {STDOUT_FILENO, STDERR_FILENO})
        ::dup2(nothing, output);
    ::close(nothing);
}

enum class Outcome { Ended, Failed, Silent };

// Silent when the child has said nothing at all in the time allowed.
Outcome readOnce(const std::function<void(const Send& send)>& reading,
                 const std::function<bool(const QByteArray& report)>& receive)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return Outcome::Failed;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return Outcome::Failed;
    }

    if (child == 0) {
        ::close(ends[0]);
        quietenChild();
        const Send send = [&](const QByteArray& report) {
            quint32 size = 0;
            qToBigEndian(quint32(report.size()), &size);
            if (!writeAll(ends[1], reinterpret_cast<const char*>(&size), sizeof size)
                || !writeAll(ends[1], report.constData(), report.size()))
                ::_exit(1);
        };
        reading(send);
        // Without running what this process would run at its exit, which belongs to the parent.
        ::_exit(0);
    }

    ::close(ends[1]);
    bool stopped = false;
    bool silent = false;
    for (bool first = true;; first = false) {
        quint32 size = 0;
        const Reading header = readAll(ends[0], reinterpret_cast<char*>(&size), sizeof size);
        if (header == Reading::Ended)
            break;
        silent = first && header == Reading::Failed;
        constexpr quint32 LargestReport = 64 * 1024 * 1024;
        size = qFromBigEndian(size);
        QByteArray report(qsizetype(std::min(size, LargestReport)), Qt::Uninitialized);
        if (header == Reading::Failed || size > LargestReport
            || readAll(ends[0], report.data(), report.size()) != Reading::Done || !receive(report)) {
            stopped = true;
            break;
        }
    }
    ::close(ends[0]);

    if (stopped)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped)
        return silent ? Outcome::Silent : Outcome::Failed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Ended : Outcome::Failed;
}

} // namespace

// A child that has not said a word may be one that was copied while another thread held a lock of the allocator, and
// waits on it for ever; a second copy is made at another moment.
bool readInChild(const std::function<void(const Send& send)>& reading,
                 const std::function<bool(const QByteArray& report)>& receive)
{
    Outcome outcome = readOnce(reading, receive);
    if (outcome == Outcome::Silent)
        outcome = readOnce(reading, receive);
    return outcome == Outcome::Ended;
}

qint32 readCount(QDataStream& stream, qint32 most)
{
    qint32 value = 0;
    stream >> value;
    if (value < 0 || value > most)
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream.status() == QDataStream::Ok ? value : 0;
}

} // namespace Engine
