/*
 * Keeps a check box and a row's item in step in both directions. Depending on the mode, the box
 * stands for the item's own check state or for its forced-subtitle setting. Changes of the item
 * arrive through videoItemDataChanged and are copied to the box, while clicks arrive through
 * stateChanged and are written to the item. m_updating keeps a copied check state from being
 * written back.
 */
#include "MxVideoEditor/view/cells/ItemWidgetCheckBoxCell.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoView.h"

#include <QCheckBox>
#include <QScopedValueRollback>

ItemWidgetCheckBoxCell::ItemWidgetCheckBoxCell(Mode mode)
    : m_box(new QCheckBox)
    , m_mode(mode)
{
    // The cell is a child of its box, so deleting the box also deletes the cell and ends its
    // connections.
    setParent(m_box);
    m_box->setObjectName("listCheckBox");
    if (mode == ForcedSubtitle) {
        updateLanguage();
        connect(KvResourceMgr::instance(), &KvResourceMgr::languageChanged, this,
                &ItemWidgetCheckBoxCell::updateLanguage);
    }
}

void ItemWidgetCheckBoxCell::setVideoItem(MxVideoModelItem* item)
{
    ItemWidgetCell::setVideoItem(item);
    if (m_mode == Item) {
        showCheckState();
        m_box->setEnabled(item->flags(MxVideoModelItem::mxvideo_column_name).testFlag(Qt::ItemIsUserCheckable));
        // The slot answers through a reference, so it has to run before the emit returns.
        connect(item, &MxVideoModelItem::needCheckBoxChildWidgetTop, this, &ItemWidgetCheckBoxCell::onGetTop,
                Qt::DirectConnection);
    } else {
        bool available = false;
        bool forcedOnly = false;
        item->isForceSubtitle(&available, &forcedOnly);
        m_box->setChecked(forcedOnly);
        m_box->setEnabled(available);
    }
    connect(item, &MxVideoModelItem::videoItemDataChanged, this, &ItemWidgetCheckBoxCell::onVideoItemDataChanged);
    // Connected after the first state is set, so that filling the box does not count as a click.
    connect(m_box, &QCheckBox::stateChanged, this, &ItemWidgetCheckBoxCell::onCheckStateChanged);
    letViewFilter(m_box);
}

QWidget* ItemWidgetCheckBoxCell::widget()
{
    return m_box;
}

void ItemWidgetCheckBoxCell::showCheckState()
{
    const QScopedValueRollback updating(m_updating, true);
    if (m_box->checkState() != item()->checkState())
        m_box->setCheckState(item()->checkState());
}

void ItemWidgetCheckBoxCell::onVideoItemDataChanged(const char* key, int role, const QVariant& value)
{
    if (m_mode == Item)
        showCheckState();
    else if (key == MxVideoModelItem::mxvideo_column_name && role == ItemRole::ForcedAvailable)
        m_box->setEnabled(value.toBool());
    else if (key == MxVideoModelItem::mxvideo_column_name && role == ItemRole::ForcedOnly)
        m_box->setChecked(value.toBool());
}

void ItemWidgetCheckBoxCell::onCheckStateChanged(int state)
{
    if (!itemModel() || m_updating)
        return;

    if (m_mode == ForcedSubtitle) {
        if (m_box->isEnabled()) {
            item()->setForceSubtitle(true, state == Qt::Checked);
            itemModel()->notifyDataChangedToWindow(itemIndex(), ItemRole::ForcedOnly, state);
        }
    } else if (state == Qt::PartiallyChecked) {
        // Only the rows below can make a row partly checked; a click skips that state.
        m_box->setCheckState(Qt::Checked);
    } else {
        // A click that lands on the partial state gets here too: setting the box to Checked emits
        // stateChanged again, and that nested call stores Checked.
        item()->setCheckState(Qt::CheckState(state));
    }
}

void ItemWidgetCheckBoxCell::onGetTop(int& top)
{
    // mapTo needs the view to be an ancestor of the box. Until it is, top keeps the caller's
    // value.
    if (const MxVideoView* view = itemView(); view && view->isAncestorOf(m_box))
        top = m_box->mapTo(view, QPoint()).y();
}

void ItemWidgetCheckBoxCell::updateLanguage(const QString&)
{
    m_box->setText(tr("Forced Subtitles"));
}
