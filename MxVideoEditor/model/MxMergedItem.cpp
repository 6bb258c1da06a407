/*
 * Builds one row out of copies of several inputs and shows the output container as an extra last
 * row while it has several outputs. That extra row is not among childItems(): itemCount(), item()
 * and itemIndex() add it on top of what MxJoinedItem stores, and have to agree on its place. Code
 * that is about the inputs goes through copies() or childItems() and so does not meet the
 * container.
 */
#include "MxVideoEditor/model/MxMergedItem.h"

#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"

#include <algorithm>
#include <functional>

bool MxMergedItem::mergeItems(const QList<MxVideoModelItem*>& items)
{
    int added = 0;
    for (MxVideoModelItem* item : items) {
        const auto* joined = qobject_cast<MxJoinedItem*>(item);
        // A joined row is replaced by its children, and any other row stands for itself: a joined
        // row of three inputs plus a plain one make four copies. A copy that fails is deleted by
        // its unique_ptr and not counted.
        for (MxVideoModelItem* part : joined ? joined->childItems() : QList{item}) {
            auto copy = std::make_unique<MxMediaInputItem>(model(), this);
            if (copy->copyFrom(part)) {
                appendItem(copy.release());
                ++added;
            }
        }
    }
    // The output is named after this row, so the row needs its name before mergeItems() is called.
    outputContainer()->firstOutput()->setDefaultOutputName(name());
    return added > 1;
}

QList<MxMediaInputItem*> MxMergedItem::copies() const
{
    QList<MxMediaInputItem*> found;
    for (MxVideoModelItem* child : childItems()) {
        if (auto* copy = qobject_cast<MxMediaInputItem*>(child))
            found.append(copy);
    }
    return found;
}

MxVideoModelItem* MxMergedItem::firstVideoChild(int& row) const
{
    for (MxMediaInputItem* copy : copies()) {
        // The row argument is written only when a copy with enabled video is found; otherwise the
        // caller's value stays.
        if (copy->input()->GetFirstEnabledVideoInfo()) {
            row = rowOf(copy);
            return copy;
        }
    }
    return nullptr;
}

bool MxMergedItem::isAudioOnly() const
{
    int row = 0;
    return !firstVideoChild(row);
}

bool MxMergedItem::addOutput()
{
    // itemIndex() gives the place after the last copy even while the container is not shown, which
    // is just where it is about to appear.
    return outputContainer()->addOutput(itemIndex(outputContainer()));
}

MxVideoModelItem::ItemType MxMergedItem::itemType() const
{
    return Type_MergedItem;
}

int MxMergedItem::itemCount() const
{
    return MxJoinedItem::itemCount() + (outputContainer()->isShown() ? 1 : 0);
}

MxVideoModelItem* MxMergedItem::item(int row) const
{
    // With three copies and two outputs, itemCount() is 4 and row 3 is the container. With one
    // output the count is 3, and row 3 is left to the base class.
    const bool outputs = row == MxJoinedItem::itemCount() && outputContainer()->isShown();
    return outputs ? outputContainer() : MxJoinedItem::item(row);
}

int MxMergedItem::itemIndex(const MxVideoModelItem* child) const
{
    return child == outputContainer() ? MxJoinedItem::itemCount() : rowOf(child);
}

void MxMergedItem::onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark)
{
    for (MxMediaInputItem* copy : copies())
        outputContainer()->applyWatermarkTo(copy, input, watermark);
}

bool MxMergedItem::isAllInput3DSource() const
{
    return std::all_of(childItems().begin(), childItems().end(), std::mem_fn(&MxVideoModelItem::isAllInput3DSource));
}

bool MxMergedItem::isContainDVDItem() const
{
    // Kept in a local because copies() builds a new list on each call, and both iterators must
    // come from the same one.
    const QList<MxMediaInputItem*> all = copies();
    return std::any_of(all.begin(), all.end(), std::mem_fn(&MxMediaInputItem::isDVDSource));
}

bool MxMergedItem::isContainBDItem() const
{
    const QList<MxMediaInputItem*> all = copies();
    return std::any_of(all.begin(), all.end(), std::mem_fn(&MxMediaInputItem::isBDSource));
}
