#pragma once

#include "FfmpegWrapper/FileStamp.h"

#include <QString>

namespace Engine {

// A file in the making. It grows in a hidden folder beside its target, which goes with this object, and takes the
// target's place in one step.
//
// The folder stays behind when the process is killed. Each one holds a file that its process keeps locked, so the next
// file staged beside it can tell a leftover, whose lock is free, from the folder of a conversion still running. Where
// the file system takes no locks, the conversion goes on without one, and no leftover is removed there.
class StagedFile
{
public:
    explicit StagedFile(const QString& target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False when the folder could not be made, or not be marked as this process's own; error() then gives the errno of
    // the failure.
    bool isValid() const { return !m_path.isEmpty(); }
    int error() const { return m_error; }
    QString path() const { return m_path; }
    // For a working file that nobody keeps. Its name must be one that the staging folder knows to be a conversion's.
    QString scratchPath(const QString& name) const { return m_folderPath + '/' + name; }
    // Answers 0, or the errno of the failure.
    int writeScratch(const QString& name, const QByteArray& content) const;

    // Waits until the file is on the disk: only then do some file systems report that it did not fit, and a power cut
    // must not leave an empty file in the place of the old one. Answers 0, or the errno of the failure: ENODATA for an
    // empty file.
    int flush() const;
    // Answers 0, or the errno of the failure: EEXIST when the target's place holds anything but the given file.
    int commit(const FileStamp& replaceable) const;
    // The folder of the target has been removed or moved away, and with it all that is written here. Only a file
    // system of this machine is asked, where the answer cannot wait on a server; elsewhere the answer is false.
    bool isPlaceGone() const;

private:
    // Each answers 0, or the errno of the failure.
    int makeFolder();
    int takeOwnership();

    QString m_target;
    int m_place = -1; // The target's folder, opened.
    bool m_placeIsLocal = false;
    QByteArray m_folderName;
    QString m_folderPath;
    int m_folder = -1;
    QString m_path;
    // Held for as long as the folder is in use; the system lets go of it when the process ends.
    int m_owner = -1;
    bool m_locked = false;
    int m_error = 0;
};

} // namespace Engine
