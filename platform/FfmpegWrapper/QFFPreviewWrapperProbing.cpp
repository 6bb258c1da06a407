/*
 * Opens a source once to fill in its info and, for a thumbnail, hands the same open demuxer on.
 */
#include "FfmpegWrapper/QFFPreviewWrapper.h"

#include "FfmpegWrapper/source/Demuxer.h"
#include "FfmpegWrapper/source/Probe.h"
#include "FfmpegWrapper/source/Thumbnail.h"

using namespace Engine;

namespace {

std::unique_ptr<Demuxer> probe(const QString& address, AVFileMediaInfo& info, const std::function<bool()>& canceled)
{
    std::shared_ptr<const DiscTables> tables;
    // Takes the tables that the caller left in info, so it must run before info is overwritten.
    const std::optional<MediaSource> source = MediaSource::resolve(address, info.discTables, &tables, canceled);
    std::unique_ptr<Demuxer> demuxer = source ? Demuxer::open(*source) : nullptr;
    // Replaces all of info, so the tables are set after it; a failed open leaves info blank.
    info = demuxer ? describe(*demuxer) : AVFileMediaInfo();
    info.discTables = demuxer ? tables : nullptr;
    return demuxer;
}

} // namespace

bool QFFPreviewWrapper::GetFileInfo(const QString& address, AVFileMediaInfo& info,
                                    const std::function<bool()>& canceled)
{
    return probe(address, info, canceled) != nullptr;
}

bool QFFPreviewWrapper::GetFileInfoAndThumbnail(const QString& address, AVFileMediaInfo& info, const QSize& size,
                                                QImage& image, bool& taken, const std::function<bool()>& canceled)
{
    std::unique_ptr<Demuxer> demuxer = probe(address, info, canceled);
    // Noted before the demuxer is moved away, after which the pointer no longer tells.
    const bool probed = demuxer != nullptr;
    image = probed ? takeThumbnail(std::move(demuxer), info, size) : QImage();
    // A null picture does not fail the probe: the answer stays true, with taken false.
    taken = !image.isNull();
    return probed;
}
