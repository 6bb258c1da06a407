#include "FfmpegWrapper/convert/StagingFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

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

int lockWithoutWaiting(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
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

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

bool isOwnRegularFile(const struct stat& about)
{
    return S_ISREG(about.st_mode) && about.st_uid == ::geteuid();
}

// The names in the opened folder, or nothing when one of them is not what a conversion writes, or not a plain file.
std::optional<QStringList> conversionEntries(int folder)
{
    const int listed = ::dup(folder);
    if (listed < 0)
        return std::nullopt;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed), ::closedir);
    if (!entries) {
        ::close(listed);
        return std::nullopt;
    }
    QStringList names;
    while (const dirent* entry = ::readdir(entries.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat about = {};
        if (!isWrittenByConversion(name) || ::fstatat(folder, entry->d_name, &about, AT_SYMLINK_NOFOLLOW) != 0
            || !isOwnRegularFile(about))
            return std::nullopt;
        names << name;
    }
    return names;
}

// The owner goes last, so that a folder left half removed is still recognised as ours the next time.
bool removeEntries(int place, const QString& name, int folder)
{
    const std::optional<QStringList> names = conversionEntries(folder);
    if (!names)
        return false;
    for (const QString& entry : *names) {
        if (entry != OwnerName && ::unlinkat(folder, encoded(entry).constData(), 0) != 0 && errno != ENOENT)
            return false;
    }
    if (::unlinkat(folder, OwnerName, 0) != 0 && errno != ENOENT)
        return false;
    return ::unlinkat(place, encoded(name).constData(), AT_REMOVEDIR) == 0;
}

// Removes the folder when it is a dead conversion's; otherwise leaves it.
void removeIfLeftOver(int place, const QString& name)
{
    const Descriptor folder(
        ::openat(place, encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat about = {};
    if (folder.value < 0 || ::fstat(folder.value, &about) != 0 || about.st_uid != ::geteuid())
        return;
    // Opened only once it is known to be a plain file: opening a device may do something.
    struct stat owner = {};
    if (::fstatat(folder.value, OwnerName, &owner, AT_SYMLINK_NOFOLLOW) != 0 || !isOwnRegularFile(owner)
        || owner.st_size != 0)
        return;
    const Descriptor lock(::openat(folder.value, OwnerName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened = {};
    if (lock.value < 0 || ::fstat(lock.value, &opened) != 0 || opened.st_ino != owner.st_ino
        || opened.st_dev != owner.st_dev || fileSystem().lock(lock.value) != 0)
        return;
    removeEntries(place, name, folder.value);
}

} // namespace

bool hasTemplateName(const QString& name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QString(Template).chopped(6)) + "[A-Za-z0-9]{6}"));
    return pattern.match(name).hasMatch();
}

bool isWrittenByConversion(const QString& name)
{
    // The result, the lock file before and after it takes its name, and the scratch files of a conversion.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(R"(output\.[^/]*|owner|owner\.new|graph|progress|script\d+|sound\d+)"));
    return pattern.match(name).hasMatch();
}

FileSystem& fileSystem()
{
    static FileSystem calls{lockWithoutWaiting, isLocalFileSystem};
    return calls;
}

void removeLeftovers(int place, const QString& except)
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
    QStringList names;
    while (const dirent* entry = ::readdir(entries.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != except && hasTemplateName(name))
            names << name;
    }
    for (const QString& name : std::as_const(names))
        removeIfLeftOver(place, name);
}

bool removeOwn(int place, const QString& name, int folder)
{
    return removeEntries(place, name, folder);
}

} // namespace Engine::StagingFolder
