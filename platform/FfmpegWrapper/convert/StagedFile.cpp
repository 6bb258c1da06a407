#include "FfmpegWrapper/convert/StagedFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {

StagedFile::StagedFile(const QString& target)
    : m_target(target)
    , m_folder(QFileInfo(target).absolutePath() + "/.converting-XXXXXX")
{
    // Some muxers look at the suffix.
    if (isValid())
        m_path = m_folder.filePath("output." + QFileInfo(target).suffix());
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
