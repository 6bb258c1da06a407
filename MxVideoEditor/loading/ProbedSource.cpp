#include "MxVideoEditor/loading/ProbedSource.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"

bool ProbedSource::probe(const QSize& thumbnailSize)
{
    *this = {address};
    if (!decltype(CIInputFile::name)::fits(SourceAddress::parse(address).toString()))
        return false;
    if (thumbnailSize.isEmpty())
        return QFFPreviewWrapper::GetFileInfo(address, info);
    return QFFPreviewWrapper::GetFileInfoAndThumbnail(address, info, thumbnailSize, thumbnail, thumbnailTaken);
}
