/*
 * Leads a cell from its row's item to the model, the view and the index. The item pointer is the
 * only thing kept, so each answer fits the row's place at the time of the call. Where a link of
 * that chain is missing, the helpers return null, false or an invalid index, or do nothing.
 */
#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoView.h"

int levelOf(const MxVideoModelItem* item)
{
    const MxVideoModel* model = item ? item->model() : nullptr;
    return model && model->view() ? qMax(1, model->view()->levelForIndex(model->itemIndex(item))) : 1;
}

MxProfileItem* usableProfileOf(const MxVideoModelItem* item)
{
    const MxProfileModel* profiles = item && item->model() ? item->model()->profileModel() : nullptr;
    if (!profiles)
        return nullptr;
    MxProfileModelItem* found = profiles->modelItemByModelIndexID(int(item->profileIndex().internalId()));
    // The type test is what permits the static_cast; an entry of any other type counts as no
    // profile.
    return found && found->type() == MxProfileModelItem::Type_Profile ? static_cast<MxProfileItem*>(found) : nullptr;
}

MxVideoModel* ItemWidgetCell::itemModel() const
{
    return m_item ? m_item->model() : nullptr;
}

MxVideoView* ItemWidgetCell::itemView() const
{
    return itemModel() ? itemModel()->view() : nullptr;
}

QModelIndex ItemWidgetCell::itemIndex() const
{
    return itemModel() ? itemModel()->itemIndex(m_item) : QModelIndex();
}

bool ItemWidgetCell::isRowHovered() const
{
    // A view implies a model and an item, so neither is tested again.
    return itemView() && itemModel()->itemByModelIndex(itemView()->hoverIndex()) == m_item;
}

bool ItemWidgetCell::sourceHasVideo() const
{
    bool video = false;
    bool is3D = false;
    if (itemModel())
        itemModel()->getInputItemType(m_item, video, is3D);
    return video;
}

void ItemWidgetCell::askView(void (MxVideoView::*request)(const QModelIndex&)) const
{
    if (MxVideoView* view = itemView())
        (view->*request)(itemIndex());
}

void ItemWidgetCell::suffixByLevel(std::initializer_list<QObject*> objects) const
{
    const int level = levelOf(m_item);
    if (level == 1)
        return;
    // The suffix is appended to the current name, so names must be set beforehand, and a second
    // call would turn "name_1" into "name_1_1".
    for (QObject* object : objects)
        object->setObjectName(object->objectName() + '_' + QString::number(level - 1));
}

void ItemWidgetCell::letViewFilter(QWidget* control) const
{
    if (MxVideoView* view = itemView())
        control->installEventFilter(view);
}
