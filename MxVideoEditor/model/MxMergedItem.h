#pragma once

#include "MxVideoEditor/model/MxJoinedItem.h"

// Several sources converted into one file. Its children are copies of their inputs, which later edits of the original
// rows do not reach, and then the output container while that holds several outputs.
class MxMergedItem : public MxJoinedItem
{
    Q_OBJECT

public:
    using MxJoinedItem::MxJoinedItem;

    // Merged and trim rows give a copy for each of their parts. Answers whether that made more than one copy.
    bool mergeItems(const QList<MxVideoModelItem*>& items);
    QList<MxMediaInputItem*> copies() const;
    MxVideoModelItem* firstVideoChild(int& row) const;
    bool isAudioOnly() const;
    bool addOutput();

    ItemType itemType() const override;
    int itemCount() const override;
    MxVideoModelItem* item(int row) const override;
    int itemIndex(const MxVideoModelItem* child) const override;

    void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark) override;
    bool isAllInput3DSource() const override;
    bool isContainDVDItem() const override;
    bool isContainBDItem() const override;

protected:
    QList<MxMediaInputItem*> joinedInputs() const override { return copies(); }
};
