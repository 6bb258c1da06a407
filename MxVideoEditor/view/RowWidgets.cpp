/*
 * Creates the widgets of model rows, hands them to the view, and shows those whose rows are in
 * sight. install() makes them and parks row frames under the hidden m_unseen. place() moves the
 * visible ones back, sizes and shows them, and hides those that m_shown still lists from the call
 * before, so it has to run again after a scroll. release() finds the rows through the model, so it
 * has to run while they are still in it.
 */
#include "MxVideoEditor/view/RowWidgets.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/view/CustomItemDelegate.h"
#include "MxVideoEditor/view/RowFrame.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Visits a row before its children. For a row without children last is -1, so the inner loop ends
// at once.
template <typename Visit>
void forEachRow(const MxVideoModel* model, const QModelIndex& parent, int first, int last, const Visit& visit)
{
    for (int row = first; model && row <= last; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        MxVideoModelItem* item = model->itemByModelIndex(index);
        if (!item)
            return;
        visit(index, *item);
        forEachRow(model, index, 0, item->itemCount() - 1, visit);
    }
}

// Every new widget has asked the event loop to style it. Without that, it is styled when it is first shown.
void putOffStyling(QWidget& row)
{
    QCoreApplication::removePostedEvents(&row, QEvent::PolishRequest);
    for (QWidget* widget : row.findChildren<QWidget*>())
        QCoreApplication::removePostedEvents(widget, QEvent::PolishRequest);
}

void setShown(QWidget& widget, bool shown)
{
    // The flag goes first, because RowFrame::setVisible() reads it.
    if (auto* frame = qobject_cast<RowFrame*>(&widget))
        frame->setInViewport(shown);
    widget.setVisible(shown);
}

} // namespace

RowWidgets::RowWidgets(MxVideoView& view)
    : m_view(view)
    , m_unseen(new QWidget(&view))
{
    m_unseen->hide();
}

void RowWidgets::install(const QModelIndex& parent, int first, int last)
{
    // A slot of the same end that ran first may have removed the rows, and their parent.
    const MxVideoModel* model = m_view.mxVideoModel();
    if (!model || (parent.isValid() && !model->isIndexValid(parent)))
        return;
    forEachRow(m_view.mxVideoModel(), parent, first, last, [this](const QModelIndex& index, MxVideoModelItem& item) {
        if (QWidget* widget = item.generateWidget()) {
            // This makes the viewport the widget's parent, which waitIn() then stores as the home
            // to return to, so it has to come first.
            m_view.setIndexWidget(index, widget);
            putOffStyling(*widget);
            if (auto* frame = qobject_cast<RowFrame*>(widget))
                frame->waitIn(m_unseen);
        }
    });
}

// The view deletes a widget only later. Its item must forget it now, or a row that is put back at once would get it.
void RowWidgets::release(const QModelIndex& parent, int first, int last)
{
    forEachRow(m_view.mxVideoModel(), parent, first, last, [this](const QModelIndex& index, MxVideoModelItem& item) {
        if (QWidget* widget = m_view.indexWidget(index))
            setShown(*widget, false);
        m_view.setIndexWidget(index, nullptr);
        item.releaseWidget();
    });
}

void RowWidgets::releaseAll()
{
    // The frames are found through their parents, so this works without the model. The test of
    // getItemWidget() spares an item that holds another widget by now.
    for (const QWidget* parent : {m_view.viewport(), m_unseen}) {
        for (const RowFrame* frame : parent->findChildren<RowFrame*>(Qt::FindDirectChildrenOnly)) {
            if (frame->item() && frame->item()->getItemWidget() == frame)
                frame->item()->releaseWidget();
        }
    }
}

void RowWidgets::place()
{
    QList<QPointer<QWidget>> inViewport;
    QModelIndex index = m_view.indexAt(QPoint(m_view.columnViewportPosition(0), 0));
    // With a viewport height of 300, a row that starts at 299 still counts, and one that starts at
    // 300 ends the walk.
    while (index.isValid() && m_view.visualRect(index).top() < m_view.viewport()->height()) {
        if (QWidget* widget = m_view.indexWidget(index)) {
            // A change of parent hides a widget, and its geometry is relative to the parent, so
            // the move comes before sizing and showing.
            RowFrame::comeBack(widget);
            fit(*widget, index);
            setShown(*widget, true);
            inViewport << widget;
        }
        index = m_view.indexBelow(index);
    }

    for (const QPointer<QWidget>& widget : std::exchange(m_shown, inViewport)) {
        if (widget && !inViewport.contains(widget))
            setShown(*widget, false);
    }
}

void RowWidgets::fit(QWidget& widget, const QModelIndex& index) const
{
    if (m_view.levelForIndex(index) == 1 && index.model()->hasChildren(index)) {
        const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
        widget.setContentsMargins(skin.mergeMargins(skin.marginsForLevel(1, true, m_view.isExpanded(index))));
    } else {
        widget.setContentsMargins({});
    }
    // The strip at the bottom of the row stays free: a row 60 high with a strip of 8 gets a widget
    // 52 high.
    widget.setGeometry(m_view.visualRect(index).adjusted(0, 0, 0, -groupStripHeight(m_view, index)));
}
