// What can be done with a row.

#include "MxVideoEditor/MxVideoModel.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "MxVideoEditor/model/MxMediaItem.h"
#include "MxVideoEditor/model/MxMergedItem.h"
#include "MxVideoEditor/model/MxTrimItem.h"
#include "MxVideoEditor/model/TreeWalk.h"

namespace {

constexpr double ShortestTrimmableSource = 1;

bool hasVideo(const CIInput* input)
{
    return input && input->GetVideoStreamCount() > 0;
}

// The input whose settings stand for the picture that the row's first output will have; null when it will have none.
const CIInput* pictureInputOf(const MxVideoModelItem* row)
{
    const COOutput* output = row ? row->output(0, false) : nullptr;
    if (!output || output->isAudioOnly())
        return nullptr;
    // The first source stands for the whole merged row, which must therefore have a child at index
    // 0 by now.
    if (const auto* merged = qobject_cast<const MxMergedItem*>(row))
        return merged->isAudioOnly() ? nullptr : merged->item(0)->input();
    return hasVideo(sourceInputOf(row)) ? sourceInputOf(row) : nullptr;
}

} // namespace

// Asks the row's own input, whereas isTrimCanPerformed() goes through sourceInputOf().
bool MxVideoModel::isVideoEditCanPerformed(const MxVideoModelItem* item) const
{
    return item && hasVideo(item->input());
}

// An audio stream that is present but not enabled does not count.
bool MxVideoModel::isAudioEditCanPerformed(const MxVideoModelItem* item) const
{
    return item && item->input() && item->input()->GetFirstEnabledAudioInfo();
}

bool MxVideoModel::is3DEditCanPerformed(const MxVideoModelItem* item) const
{
    return pictureInputOf(item) != nullptr;
}

bool MxVideoModel::isTrimCanPerformed(const QModelIndex& index) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    // The casts give null for a null item as well, so this also covers an index without a row.
    if (!qobject_cast<const MxMediaItem*>(item) && !qobject_cast<const MxTrimItem*>(item))
        return false;
    // A segment is judged by the source that it was cut from, not by its own length. A duration of
    // exactly 1 is still too short.
    const CIInput* input = sourceInputOf(item);
    return input && !input->isStereoSource() && input->sourceDuration() > ShortestTrimmableSource;
}

bool MxVideoModel::isMoveCanPerformed(const QModelIndex& index) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    return item && item->itemType() != MxVideoModelItem::Type_DVDChapterItemContainer;
}

bool MxVideoModel::isOutputItem(const QModelIndex& index, bool& video, bool& output3D) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    // Both flags are left unwritten on this path, so a caller may read them only after a true
    // result.
    if (!item || !item->output(0, false))
        return false;
    const CIInput* input = pictureInputOf(item);
    video = input != nullptr;
    // Can be true only along with video, since both depend on the same input.
    output3D = input && input->output3DType() != Type3D::Off;
    return true;
}

void MxVideoModel::getInputItemType(const MxVideoModelItem* item, bool& video, bool& is3D) const
{
    // A trim row is described by its first child. Unlike in isOutputItem(), both flags are set in
    // every case, and are false when there is no input.
    if (item && item->itemType() == MxVideoModelItem::Type_TrimItem)
        item = item->item(0);
    const CIInput* input = item ? item->input() : nullptr;
    const CIInputFile* file = input ? input->GetMainInput() : nullptr;
    video = hasVideo(input);
    is3D = file && (file->mediaInfo.flags & AVFileMediaInfo::Stereo3D);
}
