// The disc reading program: reads a disc's tables with libdvdread or libbluray and reports what it finds (see
// ReaderProtocol.h). A damaged table may crash either library, or keep it busy for ever; that costs this program only.

#include "FfmpegWrapper/reader/ReportWriter.h"
#include "FfmpegWrapper/reader/Tables.h"

#include <QFile>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The reports leave by a descriptor of their own, so that nothing that a library prints can reach them. Answers it.
int quieten(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before that took effect.
    if (::getppid() != parent)
        ::_exit(1);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    const int reports = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (reports < 0 || nothing < 0)
        ::_exit(1);
    for (const int output : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ::dup2(nothing, output);
    ::close(nothing);
    return reports;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    bool numbered = false;
    const qint32 first = QByteArray(argv[3]).toInt(&numbered);
    const pid_t parent = pid_t(QByteArray(argv[4]).toLongLong());
    if (!numbered || parent <= 0)
        return 2;

    ReportWriter reports(quieten(parent));
    const QString root = QFile::decodeName(argv[2]);
    if (std::strcmp(argv[1], "dvd") == 0)
        readDvdTables(root, first, reports);
    else if (std::strcmp(argv[1], "bluray") == 0)
        readBlurayTables(root, first, reports);
    else
        return 2;
    // Without waiting for the libraries' own clearing up.
    ::_exit(0);
}
