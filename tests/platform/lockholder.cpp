// lockholder posix|ofd|flock FILE: locks the whole file for writing, says "locked" on its standard output, and holds
// the lock until its standard input ends; exits with 1 when the lock cannot be had at once. A POSIX lock is what a file
// server takes for a client on another machine; an open file description lock is what a conversion takes, together
// with a flock() lock, which is what earlier versions of this library and some users' tools take.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool lock(const char* kind, int file)
{
    if (std::strcmp(kind, "flock") == 0)
        return ::flock(file, LOCK_EX | LOCK_NB) == 0;
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(file, std::strcmp(kind, "posix") == 0 ? F_SETLK : F_OFD_SETLK, &whole) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool known = argc == 3
                       && (std::strcmp(argv[1], "posix") == 0 || std::strcmp(argv[1], "ofd") == 0
                           || std::strcmp(argv[1], "flock") == 0);
    if (!known) {
        std::fprintf(stderr, "usage: lockholder posix|ofd|flock FILE\n");
        return 2;
    }
    const int file = ::open(argv[2], O_RDWR);
    if (file < 0 || !lock(argv[1], file)) {
        std::fprintf(stderr, "lockholder: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    for (char byte = 0;;) {
        const ssize_t read = ::read(STDIN_FILENO, &byte, 1);
        if (read == 0 || (read < 0 && errno != EINTR))
            return 0;
    }
}
