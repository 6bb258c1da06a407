/*
 * Adds one optional row, the chapter node, behind the rows that the base class manages. Row count,
 * lookup and index all place it there, and they must agree. Check states go down to the node and
 * come back from it, while watermarks and file name checks cover the base rows first and the node
 * after them.
 */
#include "MxVideoEditor/model/MxDVDTitleItem.h"

#include "MxVideoEditor/model/MxDVDChapterItemContainer.h"

MxDVDTitleItem::MxDVDTitleItem(MxVideoModel* model, QObject* parent)
    : MxDVDMediaItem(model, parent)
{}

MxDVDTitleItem::~MxDVDTitleItem() = default;

MxDVDChapterItemContainer* MxDVDTitleItem::chapterContainer()
{
    if (!m_chapterContainer) {
        // The count is read while the node is still missing, so it is the row the node will take.
        const RowChange change = modelBeginInsertRows(this, itemCount(), itemCount());
        if (change == RowChange::Refused)
            return nullptr;
        m_chapterContainer = std::make_unique<MxDVDChapterItemContainer>(model(), this);
        m_chapterContainer->setParentItem(this);
        // The slots of the end may delete this row. Loaders make the node before they hand the title over.
        MxDVDChapterItemContainer* node = m_chapterContainer.get();
        modelEndInsertRows(change);
        return node;
    }
    return m_chapterContainer.get();
}

int MxDVDTitleItem::itemCount() const
{
    return MxMediaItem::itemCount() + (m_chapterContainer ? 1 : 0);
}

MxVideoModelItem* MxDVDTitleItem::item(int row) const
{
    if (row >= itemCount())
        return nullptr;
    // With two base rows, rows 0 and 1 go to the base class, row 2 is the node and row 3 was
    // turned away above.
    return row == MxMediaItem::itemCount() ? m_chapterContainer.get() : MxMediaItem::item(row);
}

int MxDVDTitleItem::itemIndex(const MxVideoModelItem* child) const
{
    return child && child == m_chapterContainer.get() ? MxMediaItem::itemCount() : MxMediaItem::itemIndex(child);
}

void MxDVDTitleItem::pushCheckState(Qt::CheckState state)
{
    if (m_chapterContainer)
        m_chapterContainer->setCheckState(state);
    MxMediaItem::pushCheckState(state);
}

void MxDVDTitleItem::onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state)
{
    // Changes of the other child rows are ignored here.
    if (child && child == m_chapterContainer.get())
        setCheckState(state);
}

void MxDVDTitleItem::onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark)
{
    MxMediaItem::onApplyWatermark2All(input, watermark);
    if (m_chapterContainer)
        m_chapterContainer->onApplyWatermark2All(input, watermark);
}

bool MxDVDTitleItem::checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const
{
    return MxMediaItem::checkOutputFileNameUsablity(asker, fileName)
           && (!m_chapterContainer || m_chapterContainer->checkOutputFileNameUsablity(asker, fileName));
}
