// lockholder posix|ofd FILE: locks the whole file for writing, says "locked" on its standard output, and holds the lock
// until its standard input ends. A POSIX lock is what a file server takes for a client on another machine; an open
// file description lock is what a conversion takes.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "posix") != 0 && std::strcmp(argv[1], "ofd") != 0)) {
        std::fprintf(stderr, "usage: lockholder posix|ofd FILE\n");
        return 2;
    }
    const int file = ::open(argv[2], O_RDWR);
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const int command = std::strcmp(argv[1], "posix") == 0 ? F_SETLK : F_OFD_SETLK;
    if (file < 0 || ::fcntl(file, command, &whole) != 0) {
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
