#pragma once

#include "MxVideoEditor/model/MxDVDMediaItem.h"

#include <memory>

class MxDVDChapterItemContainer;

// One title of a DVD. Its "Chapters" node, when it has one, is its last child row and decides its check state.
class MxDVDTitleItem : public MxDVDMediaItem
{
    Q_OBJECT

public:
    explicit MxDVDTitleItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxDVDTitleItem() override;

    // Made on the first call, as a QObject child of the title; null only when that call came while another change of
    // the list was under way.
    MxDVDChapterItemContainer* chapterContainer();
    MxDVDChapterItemContainer* chapterContainerIfAny() const { return m_chapterContainer.get(); }

    ItemType itemType() const override { return Type_DVDTitle; }
    int itemCount() const override;
    MxVideoModelItem* item(int row) const override;
    int itemIndex(const MxVideoModelItem* child) const override;
    void onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state) override;
    void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark) override;
    bool checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const override;

protected:
    void pushCheckState(Qt::CheckState state) override;

private:
    std::unique_ptr<MxDVDChapterItemContainer> m_chapterContainer;
};
