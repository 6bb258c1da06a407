/*
 * Finds the source item, the output and the child row for the editor, or nothing when one it needs
 * is absent. The output is looked up from the given row, before the source may be swapped for one
 * of its children. That swap happens when the row has no input of its own and joins several parts.
 */
#include "MxVideoEditor/editors/sixpage/EditTarget.h"

#include "MxVideoEditor/model/MxMergedItem.h"
#include "MxVideoEditor/model/MxTrimItem.h"

namespace {

bool joinsItsParts(const MxVideoModelItem* item)
{
    const auto* trim = qobject_cast<const MxTrimItem*>(item);
    return trim ? trim->isMerged() : qobject_cast<const MxMergedItem*>(item) != nullptr;
}

int defaultChild(const MxVideoModelItem* item)
{
    // Falls back to row 0 when the item is not a merged one or has no child with video.
    const auto* merged = qobject_cast<const MxMergedItem*>(item);
    int row = 0;
    return merged && merged->firstVideoChild(row) ? row : 0;
}

const COOutput* outputOf(const MxVideoModelItem* item)
{
    if (item->outputCount(false) > 0)
        return item->output(0, false);
    // A null parent is fine here, since qobject_cast gives null for it and joinsItsParts() then
    // answers false.
    return joinsItsParts(item->parentItem()) ? item->parentItem()->output(0, false) : nullptr;
}

} // namespace

std::optional<EditTarget> resolveEditTarget(MxVideoModelItem* item, int childIndex)
{
    EditTarget target{item, outputOf(item), -1};
    if (!item->input() && joinsItsParts(item)) {
        // With three children, 2 is kept, while -1 and 3 both lead to defaultChild().
        target.childIndex = childIndex >= 0 && childIndex < item->itemCount() ? childIndex : defaultChild(item);
        target.source = item->item(target.childIndex);
    }

    MxVideoModelItem* source = target.source;
    if (!source || !source->input() || !source->mxCropHelper() || !source->mxWatermarkHelper() || !target.output)
        return std::nullopt;
    return target;
}
