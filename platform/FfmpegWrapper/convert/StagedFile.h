#pragma once

#include "FfmpegWrapper/FileStamp.h"

#include <QTemporaryDir>

namespace Engine {

// A file in the making. It grows in a hidden folder beside its target, which goes with this object, and takes the
// target's place in one step.
//
// The folder stays behind when the process is killed. Each one holds a file that its process keeps locked, so the next
// file staged beside it can tell a leftover, whose lock is free, from the folder of a conversion still running.
class StagedFile
{
public:
    explicit StagedFile(const QString& target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False when the folder could not be made, or not be marked as this process's own.
    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    // For a working file that nobody keeps.
    QString scratchPath(const QString& name) const { return m_folder.filePath(name); }
    bool writeScratch(const QString& name, const QByteArray& content) const;

    // Waits until the file is on the disk: only then do some file systems report that it did not fit, and a power cut
    // must not leave an empty file in the place of the old one. False for a missing or empty file.
    bool flush() const;
    // Fails when the target's place holds anything but the given file.
    bool commit(const FileStamp& replaceable) const;

private:
    bool takeOwnership();
    void removeLeftovers() const;

    QString m_target;
    QTemporaryDir m_folder;
    QString m_path;
    int m_ownerLock = -1; // Held for as long as the folder is in use; the system lets go of it when the process ends.
};

} // namespace Engine
