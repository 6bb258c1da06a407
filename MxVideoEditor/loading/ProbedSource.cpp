/*
 * Resets the record to its bare address, checks that the address fits, and reads the media
 * information, with a thumbnail if a size is given.
 */
#include "MxVideoEditor/loading/ProbedSource.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"

bool ProbedSource::probe(const QSize& thumbnailSize, const std::function<bool()>& canceled)
{
    // The reset clears what an earlier probe found; this copy carries the disc tables across it.
    const std::shared_ptr<const Engine::DiscTables> tables = info.discTables;
    *this = {address};
    info.discTables = tables;
    if (!decltype(CIInputFile::name)::fits(SourceAddress::parse(address).toString()))
        return false;
    if (thumbnailSize.isEmpty())
        return QFFPreviewWrapper::GetFileInfo(address, info, canceled);
    return QFFPreviewWrapper::GetFileInfoAndThumbnail(address, info, thumbnailSize, thumbnail, thumbnailTaken,
                                                      canceled);
}
