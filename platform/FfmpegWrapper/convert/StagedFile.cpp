#include "FfmpegWrapper/convert/StagedFile.h"

#include "FfmpegWrapper/convert/StagingFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

QByteArray randomFolderName()
{
    static constexpr char Characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = StagingFolder::Template;
    for (qsizetype i = name.size() - 6; i < name.size(); ++i)
        name[i] = Characters[QRandomGenerator::system()->bounded(int(sizeof Characters - 1))];
    return name;
}

} // namespace

StagedFile::StagedFile(const QString& target)
    : m_target(target)
{
    m_error = makeFolder();
    if (m_error == 0)
        m_error = takeOwnership();
    if (m_error != 0)
        return;
    // Some muxers look at the suffix.
    m_path = scratchPath("output." + QFileInfo(target).suffix());
    // A process that could not lock its own folder cannot tell a dead folder from a living one either.
    if (m_locked)
        StagingFolder::removeLeftovers(m_place, m_folderName);
}

StagedFile::~StagedFile()
{
    if (m_folder >= 0) {
        StagingFolder::removeOwn(m_place, m_folderName, m_folder);
        ::close(m_folder);
    }
    if (m_owner >= 0)
        ::close(m_owner);
    if (m_place >= 0)
        ::close(m_place);
}

int StagedFile::makeFolder()
{
    const QString place = QFileInfo(m_target).absolutePath();
    m_place = ::open(QFile::encodeName(place).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_place < 0)
        return errno;
    m_placeIsLocal = StagingFolder::fileSystem().isLocal(m_place);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = randomFolderName();
        if (::mkdirat(m_place, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        m_folderName = name;
        m_folderPath = place + '/' + QString::fromLatin1(name);
        m_folder = ::openat(m_place, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return m_folder >= 0 ? 0 : errno;
    }
    return EEXIST;
}

// The file is locked before it takes its name, so that no other process finds it without its lock. Where the file
// system refuses locks altogether (NFS without its lock service, say) the folder is used unlocked, as it would have
// been before there were locks: no other process removes a folder there.
int StagedFile::takeOwnership()
{
    const QByteArray unnamed = QByteArray(StagingFolder::OwnerName) + ".new";
    m_owner = ::openat(m_folder, unnamed.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_owner < 0)
        return errno;
    const int refusal = StagingFolder::fileSystem().lock(m_owner);
    if (refusal == EWOULDBLOCK)
        return refusal;
    m_locked = refusal == 0;
    return ::renameat(m_folder, unnamed.constData(), m_folder, StagingFolder::OwnerName) == 0 ? 0 : errno;
}

// Written through the system, whose errors tell a full device from a folder that refuses the file.
int StagedFile::writeScratch(const QString& name, const QByteArray& content) const
{
    const int file = ::open(QFile::encodeName(scratchPath(name)).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return errno;
    int error = 0;
    for (qsizetype done = 0; error == 0 && done < content.size();) {
        const ssize_t written = ::write(file, content.constData() + done, size_t(content.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0 || errno != EINTR)
            error = written == 0 ? EIO : errno;
    }
    if (::close(file) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return error;
}

int StagedFile::flush() const
{
    const int file = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno;
    struct stat status = {};
    int error = ::fstat(file, &status) != 0 ? errno : status.st_size == 0 ? ENODATA : 0;
    if (error == 0 && ::fsync(file) != 0 && errno != EINVAL)
        error = errno;
    ::close(file);
    return error;
}

int StagedFile::commit(const FileStamp& replaceable) const
{
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(m_target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EEXIST && errno != EINVAL)
        return errno;

    // Either the place is taken, or this file system does not know the flag.
    const FileStamp present = FileStamp::of(m_target);
    if (present.exists() && present != replaceable)
        return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool StagedFile::isPlaceGone() const
{
    if (!m_placeIsLocal || m_folder < 0)
        return false;
    struct stat place = {};
    struct stat folder = {};
    struct stat named = {};
    if (::fstat(m_place, &place) != 0 || ::fstat(m_folder, &folder) != 0)
        return false;
    if (place.st_nlink == 0 || folder.st_nlink == 0)
        return true;
    const QByteArray path = QFile::encodeName(QFileInfo(m_target).absolutePath());
    return ::stat(path.constData(), &named) != 0 || named.st_dev != place.st_dev || named.st_ino != place.st_ino;
}

} // namespace Engine
