#include "FfmpegWrapper/convert/StagingFolder.h"

#include <QByteArrayList>
#include <QRegularExpression>

#include <cerrno>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Engine::StagingFolder {

namespace {

// Two locks on the one open file description, which do not conflict with each other here. The lock of the open file
// description conflicts with the POSIX locks that a file server takes for the clients that write through it, and with
// its own kind in another process; flock() sees neither, and is what earlier versions of this library and some users'
// tools take. Each side sees the folder as held only through the kind of lock that it takes itself, so a folder is
// free only where both can be had. Both last until the last descriptor of the description closes.
int lockWithoutWaiting(int descriptor)
{
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // POSIX lets a held lock be reported either way.
    const int description = ::fcntl(descriptor, F_OFD_SETLK, &whole) == 0 ? 0 : errno == EACCES ? EWOULDBLOCK : errno;
    // Taken even where the other kind failed, so that a process that knows only this kind sees the folder as held. Its
    // refusals are kept as they are: SMB's byte-range locks, which stand in for both kinds there, refuse the second
    // kind on the same file with EACCES, which leaves the folder to be used unlocked rather than taken for another's.
    const int file = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (description == EWOULDBLOCK || file == EWOULDBLOCK)
        return EWOULDBLOCK;
    return description != 0 ? description : file;
}

// File systems that only this machine writes to. Any other, and one not known here, may be shared.
bool isLocalFileSystem(int folder)
{
    struct statfs about = {};
    if (::fstatfs(folder, &about) != 0)
        return false;
    constexpr unsigned long NtfsMagic = 0x5346544e;
    constexpr unsigned long Ntfs3Magic = 0x7366746e;
    constexpr unsigned long ZfsMagic = 0x2fc12fc1;
    constexpr unsigned long JfsMagic = 0x3153464a;
    constexpr unsigned long HfsPlusMagic = 0x482b;
    constexpr unsigned long BcachefsMagic = 0xca451a4e;
    switch (static_cast<unsigned long>(about.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC:
    case NtfsMagic:
    case Ntfs3Magic:
    case ZfsMagic:
    case JfsMagic:
    case HfsPlusMagic:
    case BcachefsMagic:
        return true;
    default:
        return false;
    }
}

// A bind mount of a folder of the same file system keeps the device of its parent, so only the mount itself tells.
bool isMountPoint(int folder)
{
    struct statx about = {};
    if (::statx(folder, "", AT_EMPTY_PATH, 0, &about) != 0)
        return true;
    // Where the kernel cannot tell (before Linux 5.8), the folder may be one.
    const bool told = (about.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
    return !told || (about.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

struct Descriptor
{
    explicit Descriptor(int value = -1)
        : value(value)
    {}
    ~Descriptor()
    {
        if (value >= 0)
            ::close(value);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int value;
};

// The patterns are plain ASCII, and each byte of a name stays one character.
bool matches(const QRegularExpression& pattern, const QByteArray& name)
{
    return pattern.match(QString::fromLatin1(name)).hasMatch();
}

bool isDotEntry(const char* name)
{
    return qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0;
}

bool isOwnRegularFile(const struct stat& about)
{
    return S_ISREG(about.st_mode) && about.st_uid == ::geteuid();
}

// The names in the opened folder, or nothing when one of them is not what a conversion writes, or not a plain file.
std::optional<QByteArrayList> conversionEntries(int folder)
{
    const int listed = ::dup(folder);
    if (listed < 0)
        return std::nullopt;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed), ::closedir);
    if (!entries) {
        ::close(listed);
        return std::nullopt;
    }
    QByteArrayList names;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (isDotEntry(entry->d_name))
            continue;
        const QByteArray name(entry->d_name);
        struct stat about = {};
        if (!isWrittenByConversion(name) || ::fstatat(folder, entry->d_name, &about, AT_SYMLINK_NOFOLLOW) != 0
            || !isOwnRegularFile(about))
            return std::nullopt;
        names << name;
    }
    return names;
}

// The owner goes last, so that a folder left half removed is still recognised as ours the next time.
bool removeEntries(int place, const QByteArray& name, int folder)
{
    const std::optional<QByteArrayList> names = conversionEntries(folder);
    if (!names)
        return false;
    for (const QByteArray& entry : *names) {
        if (entry != OwnerName && ::unlinkat(folder, entry.constData(), 0) != 0 && errno != ENOENT)
            return false;
    }
    if (::unlinkat(folder, OwnerName, 0) != 0 && errno != ENOENT)
        return false;
    return ::unlinkat(place, name.constData(), AT_REMOVEDIR) == 0;
}

// Removes the folder when it is a dead conversion's; otherwise leaves it.
void removeIfLeftOver(int place, const QByteArray& name)
{
    const Descriptor folder(::openat(place, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat about = {};
    struct stat parent = {};
    if (folder.value < 0 || ::fstat(folder.value, &about) != 0 || about.st_uid != ::geteuid()
        || ::fstat(place, &parent) != 0)
        return;
    // A file system or a subvolume mounted there, which a conversion never makes, is somebody's.
    if (about.st_dev != parent.st_dev || isMountPoint(folder.value))
        return;
    // Opened only once it is known to be a plain file: opening a device may do something.
    struct stat owner = {};
    if (::fstatat(folder.value, OwnerName, &owner, AT_SYMLINK_NOFOLLOW) != 0 || !isOwnRegularFile(owner)
        || owner.st_size != 0)
        return;
    // Written to never, but a lock for writing needs a descriptor that could.
    const Descriptor lock(::openat(folder.value, OwnerName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened = {};
    if (lock.value < 0 || ::fstat(lock.value, &opened) != 0 || opened.st_ino != owner.st_ino
        || opened.st_dev != owner.st_dev || fileSystem().lock(lock.value) != 0)
        return;
    removeEntries(place, name, folder.value);
}

} // namespace

bool hasTemplateName(const QByteArray& name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QString(Template).chopped(6)) + "[A-Za-z0-9]{6}"));
    return matches(pattern, name);
}

bool isWrittenByConversion(const QByteArray& name)
{
    // The result, the lock file before and after it takes its name, and the scratch files of a conversion.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        R"(output\.[^/]*|owner|owner\.new|graph|progress|script\d+|sound\d+|subtitles\d+)"));
    return matches(pattern, name);
}

FileSystem& fileSystem()
{
    static FileSystem calls{lockWithoutWaiting, isLocalFileSystem};
    return calls;
}

void removeLeftovers(int place, const QByteArray& except)
{
    if (!fileSystem().isLocal(place))
        return;
    const int listed = ::dup(place);
    if (listed < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed), ::closedir);
    if (!entries) {
        ::close(listed);
        return;
    }
    QByteArrayList names;
    while (const dirent* entry = ::readdir(entries.get())) {
        const QByteArray name(entry->d_name);
        if (name != except && hasTemplateName(name))
            names << name;
    }
    for (const QByteArray& name : std::as_const(names))
        removeIfLeftOver(place, name);
}

bool removeOwn(int place, const QByteArray& name, int folder)
{
    return removeEntries(place, name, folder);
}

} // namespace Engine::StagingFolder
