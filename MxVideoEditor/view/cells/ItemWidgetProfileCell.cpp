#include "MxVideoEditor/view/cells/ItemWidgetProfileCell.h"

#include "MxProfile/MxProfileBox.h"
#include "MxVideoEditor/MxVideoModel.h"

ItemWidgetProfileCell::ItemWidgetProfileCell()
    : m_box(new MxProfileBox)
{
    setParent(m_box);
    m_box->setObjectName("listProfileCombox");
    m_box->setShowMode(MxProfileBox::Compact);
}

void ItemWidgetProfileCell::setVideoItem(MxVideoModelItem* item)
{
    ItemWidgetCell::setVideoItem(item);
    suffixByLevel({m_box});
    m_box->setProfileModel(itemModel() ? itemModel()->profileModel() : nullptr, item->profileIndex());
    connect(item, &MxVideoModelItem::videoItemDataChanged, this, &ItemWidgetProfileCell::onVideoItemDataChanged);
    connect(m_box, &MxProfileBox::currentItemIndexChanged, this, &ItemWidgetProfileCell::onProfileItemChanged);
    letViewFilter(m_box);
}

QWidget* ItemWidgetProfileCell::widget()
{
    return m_box;
}

void ItemWidgetProfileCell::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (key == MxVideoModelItem::mxvideo_column_profile)
        m_box->setCurrentItemIndex(item()->profileIndex());
}

void ItemWidgetProfileCell::onProfileItemChanged(const QModelIndex& profileIndex)
{
    // A refusal shows a message box, and the row may be removed with its cells while that is open.
    const QPointer<MxVideoModelItem> row = item();
    if (!itemModel() || profileIndex == row->profileIndex())
        return;

    QString error;
    row->setProfileIndex(profileIndex, nullptr, false, false, error);
    // After a refusal, this brings the box back to the profile that the row has kept.
    if (row && row->model())
        row->model()->itemDataChanged(row, MxVideoModelItem::mxvideo_column_profile);
}
