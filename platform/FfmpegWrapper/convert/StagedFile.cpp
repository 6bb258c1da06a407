#include "FfmpegWrapper/convert/StagedFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr auto FolderPrefix = ".converting-";
constexpr auto OwnerName = "owner";

// The descriptor of the locked file, or -1 when it cannot be had now.
int lockedFile(const QString& path, int flags)
{
    const int file = ::open(QFile::encodeName(path).constData(), flags | O_RDWR | O_CLOEXEC, 0600);
    if (file >= 0 && ::flock(file, LOCK_EX | LOCK_NB) == 0)
        return file;
    if (file >= 0)
        ::close(file);
    return -1;
}

} // namespace

StagedFile::StagedFile(const QString& target)
    : m_target(target)
    , m_folder(QFileInfo(target).absolutePath() + '/' + FolderPrefix + "XXXXXX")
{
    if (!m_folder.isValid() || !takeOwnership()) {
        m_folder.remove();
        return;
    }
    // Some muxers look at the suffix.
    m_path = m_folder.filePath("output." + QFileInfo(target).suffix());
    removeLeftovers();
}

StagedFile::~StagedFile()
{
    if (m_ownerLock >= 0)
        ::close(m_ownerLock);
}

// The file is locked before it takes its name, so that no other process finds it without its lock.
bool StagedFile::takeOwnership()
{
    const QString named = m_folder.filePath(OwnerName);
    const QString unnamed = named + ".new";
    m_ownerLock = lockedFile(unnamed, O_CREAT | O_EXCL);
    return m_ownerLock >= 0
           && std::rename(QFile::encodeName(unnamed).constData(), QFile::encodeName(named).constData()) == 0;
}

// A folder without its owner file is left alone: it may be one that is being set up at this moment.
void StagedFile::removeLeftovers() const
{
    const QDir place = QFileInfo(m_target).absoluteDir();
    const QStringList folders = place.entryList({QString(FolderPrefix) + '*'},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : folders) {
        QDir folder(place.filePath(name));
        if (folder == QDir(m_folder.path()))
            continue;
        const int lock = lockedFile(folder.filePath(OwnerName), 0);
        if (lock < 0)
            continue;
        folder.removeRecursively();
        ::close(lock);
    }
}

bool StagedFile::writeScratch(const QString& name, const QByteArray& content) const
{
    QFile file(scratchPath(name));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

bool StagedFile::flush() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    return ::fsync(file.handle()) == 0 || errno == EINVAL;
}

bool StagedFile::commit(const FileStamp& replaceable) const
{
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(m_target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;

    // Either the place is taken, or this file system does not know the flag.
    const FileStamp present = FileStamp::of(m_target);
    return (!present.exists() || present == replaceable) && std::rename(from.constData(), to.constData()) == 0;
}

} // namespace Engine
