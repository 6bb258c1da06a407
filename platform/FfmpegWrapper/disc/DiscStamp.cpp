/*
 * Builds a disc's stamp from the files of the folders it is given: a stamp for each wanted file,
 * and one running digest over the bytes of the tables. Comparing stamps depends on order, so the
 * same folders must be added in the same order each time, and result() comes last.
 */
#include "FfmpegWrapper/disc/DiscStamp.h"

#include <QDir>

#include <algorithm>

namespace Engine {

void DiscStamper::addFiles(const QString& folder, const QStringList& suffixes)
{
    add(folder, suffixes, false);
}

void DiscStamper::addTables(const QString& folder, const QStringList& suffixes)
{
    add(folder, suffixes, true);
}

DiscStamp DiscStamper::result()
{
    // Where only addFiles() was called, this is the digest of no bytes, equal in each such stamp,
    // and the files alone decide.
    m_stamp.contents = m_contents.result();
    return m_stamp;
}

void DiscStamper::add(const QString& folder, const QStringList& suffixes, bool withBytes)
{
    // QDir takes an empty path for the current folder, whose files would then get into the stamp.
    if (folder.isEmpty())
        return;
    // Sorted, as another order of the same files would give another list and another digest.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString suffix = file.suffix();
        const bool wanted = std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& candidate) {
            return suffix.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (!wanted)
            continue;
        m_stamp.files.append(FileStamp::of(file.filePath()));
        if (!withBytes)
            continue;
        // The sizes are in the stamps, so the bytes of one file cannot pass for those of its neighbour.
        QFile table(file.filePath());
        // Bytes that came before a failure stay in the digest, and the error follows them.
        if (!table.open(QIODevice::ReadOnly) || !m_contents.addData(&table) || table.error() != QFile::NoError)
            m_contents.addData(QByteArray("unreadable:") + table.errorString().toUtf8());
    }
}

} // namespace Engine
