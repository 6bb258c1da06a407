/*
 * Offers the buttons that remove a row or move it up and down. A click changes nothing here: it
 * passes the row's current index to the view, or is dropped if there is no view. Whether the move
 * buttons are enabled is worked out anew at each paint, from the row's place in the model.
 */
#include "MxVideoEditor/view/cells/ItemWidgetOperateCell.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/view/cells/CellLayout.h"

#include <QToolButton>

ItemWidgetOperateCell::ItemWidgetOperateCell()
    : m_removeButton(makeButton("listRemoveBtn", &ItemWidgetOperateCell::onRemove))
    , m_upButton(makeButton("listUpBtn", &ItemWidgetOperateCell::onUp))
    , m_downButton(makeButton("listDownBtn", &ItemWidgetOperateCell::onDown))
{
    setObjectName("btnOperateFrm");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The spacer at the end takes the spare height and keeps the buttons together at the top.
    CellLayout::layOut(this, Qt::Vertical, {m_removeButton, m_upButton, m_downButton, CellLayout::Spacer});
}

QToolButton* ItemWidgetOperateCell::makeButton(const QString& name, void (ItemWidgetOperateCell::*slot)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    connect(button, &QToolButton::clicked, this, slot);
    return button;
}

void ItemWidgetOperateCell::setVideoItem(MxVideoModelItem* item)
{
    ItemWidgetCell::setVideoItem(item);
    // The frame and its buttons were named in the constructor, so the suffix has a name to extend.
    suffixByLevel({this, m_removeButton, m_upButton, m_downButton});
    // A DVD chapter gets no remove button, though it keeps the move buttons.
    if (item->itemType() == MxVideoModelItem::Type_DVDChapter)
        m_removeButton->hide();
}

void ItemWidgetOperateCell::onProperty()
{
    askView(&MxVideoView::triggerItemProfileSetting);
}

void ItemWidgetOperateCell::onRemove()
{
    askView(&MxVideoView::triggerItemDelete);
}

void ItemWidgetOperateCell::onUp()
{
    askView(&MxVideoView::triggerItemMoveUp);
}

void ItemWidgetOperateCell::onDown()
{
    askView(&MxVideoView::triggerItemMoveDown);
}

// No signal tells a row that it has become the first or the last, but whatever makes it so repaints it.
void ItemWidgetOperateCell::paintEvent(QPaintEvent* event)
{
    const QModelIndex index = itemIndex();
    // A valid index implies a model, so the calls below reach itemModel() only when there is one.
    const bool movable = index.isValid() && itemModel()->isMoveCanPerformed(index);
    m_upButton->setEnabled(movable && !itemModel()->isItemFirstChild(index));
    m_downButton->setEnabled(movable && !itemModel()->isItemLastChild(index));
    QFrame::paintEvent(event);
}
