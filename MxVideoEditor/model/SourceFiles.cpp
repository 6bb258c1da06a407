/*
 * Answers whether a path leads to a file that the list reads. The first question walks the rows
 * and stores the identity of each source file, disc file and watermark picture; later ones only
 * look up. Inserted or changed rows cause a new walk at the next question.
 */
#include "MxVideoEditor/model/SourceFiles.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/MxVideoModelItemContainer.h"
#include "MxVideoEditor/model/TreeWalk.h"

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

SourceFiles::SourceFiles(const MxVideoModel& model, const MxVideoModelItem* extraRow)
    : m_model(model)
    , m_extraRow(extraRow)
{
    // A row can arrive, and a download can become a file row, while a question to the user is open.
    const auto forget = [this] { m_collected = false; };
    // Naming this object as the receiver ends the connections with it. The model and the extra row
    // are only referred to and must outlive it.
    connect(&model, &MxVideoModel::rowsInserted, this, forget);
    connect(&model, &MxVideoModel::dataChanged, this, forget);
}

bool SourceFiles::contains(const QString& path)
{
    const std::optional<FileId> id = idOf(path);
    // A path where nothing exists yet cannot be a source.
    if (!id)
        return false;
    if (!std::exchange(m_collected, true))
        collect();
    return m_files.contains(*id);
}

std::optional<SourceFiles::FileId> SourceFiles::idOf(const QString& path)
{
    // stat() follows symbolic links, so a link and its target count as the same file, as do two
    // hard links.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileId(status.st_dev, status.st_ino);
}

void SourceFiles::collect()
{
    QList<MxVideoModelItem*> rows = rowsBelow(m_model.rootItem());
    if (m_extraRow)
        rows += rowsBelow(m_extraRow);
    // Adds to what earlier walks have found; neither set is emptied first.
    for (const MxVideoModelItem* row : rows) {
        if (const CIInput* input = sourceInputOf(row))
            addInput(*input);
    }
}

void SourceFiles::addInput(const CIInput& input)
{
    for (const CIInputFile& file : input.files()) {
        const SourceAddress address = SourceAddress::parse(file.name.toString());
        if (address.isDvd() || address.isBluray())
            addDisc(address.path);
        else
            addFile(address.path);
    }
    if (!input.watermark.file.isEmpty())
        addFile(input.watermark.file.toString());
}

// Only the engine knows which of a disc's files a title is made of, so all of them count.
void SourceFiles::addDisc(const QString& root)
{
    // Several titles often come from one disc, whose folders need to be searched only once.
    if (m_discRoots.contains(root))
        return;
    m_discRoots.insert(root);

    for (const char* name : {"VIDEO_TS", "BDMV", "BDAV"}) {
        const QString folder = DiscPaths::find(root, name);
        if (folder.isEmpty())
            continue;
        for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
            addFile(files.next());
    }
}

void SourceFiles::addFile(const QString& path)
{
    // A source that cannot be found is left out.
    if (const std::optional<FileId> id = idOf(path))
        m_files.insert(*id);
}
