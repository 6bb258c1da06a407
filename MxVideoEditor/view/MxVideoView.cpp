/*
 * Shows an MxVideoModel as a tree whose rows carry widgets, and turns clicks in those widgets into
 * signals for the host. setModel() ties the view to one model; from then on inserted, removed and
 * reset rows drive the installing and releasing of row widgets, which are placed again after
 * layouts and scrolling. The selection is the state that view and host share: request() selects
 * the clicked row, waits, checks that the row still stands and emits a signal without an index, so
 * the host finds the row through the selection. Dropped files leave as a list of paths.
 */
#include "MxVideoEditor/MxVideoView.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/view/CustomItemDelegate.h"
#include "MxVideoEditor/view/RowDrag.h"
#include "MxVideoEditor/view/RowWidgets.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>

#include <functional>

namespace {
// The wait between a click in a cell and the signal that request() sends for it.
constexpr std::chrono::milliseconds RequestDelay(200);
}

MxVideoView::MxVideoView(QWidget* parent)
    : QTreeView(parent)
    , m_delegate(new CustomItemDelegate(this))
    , m_rowWidgets(std::make_unique<RowWidgets>(*this))
    , m_rowDrag(std::make_unique<RowDrag>())
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(DoubleClicked | EditKeyPressed);
    setMouseTracking(true);
    // Unlike mouse moves, hover events reach the viewport through the widgets that cover it.
    viewport()->setAttribute(Qt::WA_Hover);
    setItemDelegateForColumn(0, m_delegate);
    header()->hide();
    SpecialSkinWidget::instance();

    // Queued, so that the new layout runs from the event loop and not inside the collapse or
    // expansion that asked for it.
    connect(m_delegate, &CustomItemDelegate::sizeHintChanged, this, &MxVideoView::doItemsLayout, Qt::QueuedConnection);
    connect(this, &QTreeView::collapsed, this, &MxVideoView::onItemCollapsed);
    connect(this, &QTreeView::expanded, this, &MxVideoView::onItemExpanded);
}

MxVideoView::~MxVideoView()
{
    // The model may have been given another view since, and that one must keep its place.
    if (m_model && m_model->view() == this)
        m_model->setMxVideoView(nullptr);
}

// Takes nothing but a different MxVideoModel. Null, a model of another class or the one already
// set leaves the view as it is.
void MxVideoView::setModel(QAbstractItemModel* model)
{
    auto* videoModel = qobject_cast<MxVideoModel*>(model);
    if (!videoModel || videoModel == m_model)
        return;

    // Otherwise rows added to the former model would still get widgets in this view.
    if (m_model)
        disconnect(m_model, &MxVideoModel::rowsInserted, this, &MxVideoView::onModelRowsInserted);
    // Has to precede the base call, which ends in reset(): the override there reads m_model to
    // install the widgets of rows that the model already holds.
    m_model = videoModel;
    QTreeView::setModel(videoModel);
    // Connected after the base class has made its own connections. Slots run in the order of
    // connection, so the tree knows the new rows by the time their widgets are installed.
    connect(videoModel, &MxVideoModel::rowsInserted, this, &MxVideoView::onModelRowsInserted);

    const char* const columns[] = {MxVideoModelItem::mxvideo_column_name, nullptr};
    videoModel->setShownColumns(columns);
}

MxVideoModel* MxVideoView::mxVideoModel() const
{
    return m_model;
}

MxVideoView::ViewMode MxVideoView::viewMode() const
{
    return ListMode;
}

void MxVideoView::setViewMode(ViewMode) {}

// Null without a model. The trigger methods rely on this: once itemAt() has answered, they use
// m_model without a test of its own.
MxVideoModelItem* MxVideoView::itemAt(const QModelIndex& index) const
{
    return m_model ? m_model->itemByModelIndex(index) : nullptr;
}

// Counts from 1: a top-level row is 1, its child 2, a grandchild 3. An invalid index gives -1.
int MxVideoView::levelForIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    int level = 1;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        ++level;
    return level;
}

// Asks for the cursor's position at the moment of the call, so there is no stored hover state that
// could go stale. Invalid when no row lies under the cursor.
QModelIndex MxVideoView::hoverIndex() const
{
    return indexAt(viewport()->mapFromGlobal(QCursor::pos()));
}

// Climbs from the row to its first-level ancestor, and each step on the way must be a last child.
// The last row of a level 2 item fails if another level 2 item follows. Top-level rows and rows
// that show their children are ruled out at once.
bool MxVideoView::isItemVisibleGroupLastItem(const QModelIndex& index) const
{
    if (!m_model || !index.parent().isValid() || showsChildren(*this, index))
        return false;
    for (QModelIndex row = index; !m_model->isItemFirstLevelItem(row); row = row.parent()) {
        if (!m_model->isItemLastChild(row))
            return false;
    }
    return true;
}

// Row widgets

void MxVideoView::onModelRowsInserted(const QModelIndex& parent, int first, int last)
{
    setInsertIndexWidget(parent, first, last);
}

void MxVideoView::setInsertIndexWidget(const QModelIndex& parent, int first, int last)
{
    m_rowWidgets->install(parent, first, last);
}

void MxVideoView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    // Makes updateEditorGeometries() return early during the base call; the former value is
    // restored on every way out.
    const QScopedValueRollback inserting(m_inserting, true);
    QTreeView::rowsInserted(parent, first, last);
}

void MxVideoView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    // Comes before the base call, while the indexes still lead to the rows.
    m_rowWidgets->release(parent, first, last);
    QTreeView::rowsAboutToBeRemoved(parent, first, last);
}

// The model resets when its columns are set again, and keeps its rows: each gets its widget back.
void MxVideoView::reset()
{
    m_rowWidgets->releaseAll();
    QTreeView::reset();
    // An empty model gives the range 0 to -1, which holds no row.
    if (m_model)
        m_rowWidgets->install({}, 0, m_model->rowCount({}) - 1);
}

void MxVideoView::updateEditorGeometries()
{
    // Placing would lay the whole list out now, while a loader waits. The layout that is already due ends here too.
    if (m_inserting)
        return;
    // The base class shows and lays out the widget of every row, however long the list. Only an open editor needs it.
    if (state() == EditingState)
        QTreeView::updateEditorGeometries();
    m_rowWidgets->place();
}

void MxVideoView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // The rows have moved by now, so the widgets are placed where they have come to lie.
    m_rowWidgets->place();
}

void MxVideoView::onItemCollapsed(const QModelIndex& index)
{
    updateItemHeight(index);
}

void MxVideoView::onItemExpanded(const QModelIndex& index)
{
    updateItemHeight(index);
}

// Asks for a new layout if opening or closing the row can change heights. Collapsing a last child,
// for instance, can make it the last visible row of its group, which isItemVisibleGroupLastItem()
// reports; expanding it passes that role to a row below.
void MxVideoView::updateItemHeight(const QModelIndex& index)
{
    if (!m_model)
        return;
    const bool headsGroup = m_model->isItemFirstLevelItem(index) && m_model->hasChildren(index);
    if (headsGroup || m_model->isItemLastChild(index))
        emit m_delegate->sizeHintChanged(index);
}

// Selection

void MxVideoView::selectItem(const QModelIndex& index)
{
    if (!m_model || !selectionModel())
        return;
    // An invalid index selects nothing but still clears, so a press beside the rows empties the
    // selection.
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index.siblingAtColumn(0));
}

// Keeps a selection of several rows intact when one of them is pressed, so that a context menu can
// apply to them all.
void MxVideoView::selectUnlessSelected(const QModelIndex& index)
{
    if (!isItemSelected(index))
        selectItem(index);
}

// Works on the selection, through which currentItem() reads it back; Qt's own current index is not
// set here.
void MxVideoView::setCurrentItem(const QModelIndex& index)
{
    scrollTo(index);
    selectItem(index);
}

QModelIndexList MxVideoView::selectedItems() const
{
    return selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
}

// Valid while exactly one row is selected; with none or several there is no current item.
QModelIndex MxVideoView::currentItem() const
{
    const QModelIndexList rows = selectedItems();
    return rows.size() == 1 ? rows.first() : QModelIndex();
}

bool MxVideoView::isItemSelected(const QModelIndex& index) const
{
    return m_model && selectionModel() && selectionModel()->isSelected(index.siblingAtColumn(0));
}

// Stricter than isItemSelected(): with rows 2 and 3 both selected, that one is true for either,
// and this one for neither.
bool MxVideoView::isSelectedItem(const QModelIndex& index) const
{
    return areIndicesOfSameRow(currentItem(), index);
}

// Compares items and not indexes, so two cells in different columns of a row match. A missing item
// matches nothing, not even another missing one.
bool MxVideoView::areIndicesOfSameRow(const QModelIndex& first, const QModelIndex& second) const
{
    return itemAt(first) && itemAt(first) == itemAt(second);
}

void MxVideoView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // Sends the whole selection, not the difference that Qt reports.
    emit selectedItemsChanged(selectedItems());
}

bool MxVideoView::eventFilter(QObject* watched, QEvent* event)
{
    // The base class watches the scroll bars and the row widgets themselves through this function too.
    const auto* widget = qobject_cast<QWidget*>(watched);
    // What is left below are the controls inside the row widgets. They take the mouse events that
    // the viewport would otherwise get, so the selection and the menu are looked after here.
    if (!widget || !viewport()->isAncestorOf(widget) || widget == viewport() || widget->parent() == viewport())
        return QTreeView::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint point = widget->mapTo(viewport(), press->position().toPoint());
        selectUnlessSelected(indexAt(point));
        // Queued, because the host's menu may remove the row, and Qt has not finished with the pressed widget.
        if (press->button() == Qt::RightButton)
            QTimer::singleShot(0, this, [this, point] { emit customContextMenuRequested(point); });
        // The control still has to handle the press itself, for example to be clicked.
        return false;
    }
    case QEvent::ContextMenu:
        // The press has asked for the menu already.
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::Wheel:
        // Filtered but not accepted: the control under the pointer does not change its value, and
        // Qt offers the event to its parents, so that the list can scroll.
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool MxVideoView::viewportEvent(QEvent* event)
{
    // Done before the base class passes the event on, so that whoever opens the menu finds the row
    // already selected.
    if (event->type() == QEvent::ContextMenu)
        selectUnlessSelected(indexAt(static_cast<QContextMenuEvent*>(event)->pos()));
    return QTreeView::viewportEvent(event);
}

// Requests of the cells

void MxVideoView::request(const QModelIndex& index, void (MxVideoView::*signal)())
{
    if (!isSelectedItem(index))
        setCurrentIndex(index);
    // Follows the row when others come or go above it, and turns invalid when the row is removed.
    const QPersistentModelIndex requested(index.siblingAtColumn(0));
    // Null if no dialog is open, in which case the request holds as long as none has opened.
    const QPointer<QWidget> dialog = QApplication::activeModalWidget();
    QTimer::singleShot(RequestDelay, this, [this, signal, requested, item = QPointer(itemAt(index)), dialog] {
        // The host acts on the selection, which a quick click may have moved to another row meanwhile. A row that has
        // left the list asks for nothing, even when it has come back since: the host would act on whatever row is
        // selected now. Nor does a click ask for anything once a dialog has opened over it: the host would change the
        // list inside that dialog's event loop, under rows that the dialog still shows.
        if (!m_model || !requested.isValid() || !item || itemAt(requested) != item
            || QApplication::activeModalWidget() != dialog)
            return;
        const QModelIndex row = requested;
        if (!isItemSelected(row))
            selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        std::invoke(signal, this);
    });
}

// Starting goes through request() and its delay. Pausing is sent at once, and just for a row that
// is the sole one selected, since the host is told no index.
void MxVideoView::triggerItemPlayEvent(const QModelIndex& index)
{
    const MxVideoModelItem* item = itemAt(index);
    if (!item || !item->input())
        return;
    if (item->playState() != MxVideoModelItem::Play_Playing)
        request(index, &MxVideoView::triggerCurItemPlay);
    else if (isSelectedItem(index))
        emit triggerCurItemPause();
}

// A profile cell that is not editable asks for nothing.
void MxVideoView::triggerItemProfileSetting(const QModelIndex& index)
{
    const MxVideoModelItem* item = itemAt(index);
    if (item && item->flags(MxVideoModelItem::mxvideo_column_profile).testFlag(Qt::ItemIsEditable))
        request(index, &MxVideoView::triggerCurItemProfileSetting);
}

void MxVideoView::triggerItemMoveUp(const QModelIndex& index)
{
    if (itemAt(index) && m_model->isMoveCanPerformed(index) && !m_model->isItemFirstChild(index))
        request(index, &MxVideoView::triggerCurItemMoveUp);
}

void MxVideoView::triggerItemMoveDown(const QModelIndex& index)
{
    if (itemAt(index) && m_model->isMoveCanPerformed(index) && !m_model->isItemLastChild(index))
        request(index, &MxVideoView::triggerCurItemMoveDown);
}

void MxVideoView::triggerItemDelete(const QModelIndex& index)
{
    if (itemAt(index) && m_model->isRemoveCanPerformed({index}))
        request(index, &MxVideoView::triggerCurItemDelete);
}

void MxVideoView::triggerItemDownloadRetry(const QModelIndex& index)
{
    if (itemAt(index))
        request(index, &MxVideoView::triggerCurItemRetryDownload);
}

void MxVideoView::triggerItemTypeChanged(const QModelIndex& index)
{
    // Carries its index, so it needs neither the selection nor the delay of request().
    emit itemTypeChanged(index);
}

// Drag and drop

void MxVideoView::dragEnterEvent(QDragEnterEvent* event)
{
    MxVideoView::dragMoveEvent(event);
}

void MxVideoView::dragMoveEvent(QDragMoveEvent* event)
{
    const bool hasUrls = event->mimeData()->hasUrls();
    if (hasUrls)
        event->setDropAction(Qt::CopyAction);
    event->setAccepted(hasUrls);
}

void MxVideoView::dragLeaveEvent(QDragLeaveEvent*) {}

void MxVideoView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(RowDrag::MimeType)) {
        // Handles are counted separately in each view's RowDrag, so a number from another view
        // could match by chance; hence the test of the source.
        const MxVideoModelItem* dragged = event->source() == this ? m_rowDrag->item(*data) : nullptr;
        const MxVideoModelItem* target = itemAt(indexAt(event->position().toPoint()));
        event->setAccepted(dragged && target && dragged->parentItem() == target->parentItem());
    } else if (data->hasUrls()) {
        QStringList paths;
        for (const QUrl& url : data->urls())
            paths << url.toLocalFile();
        // A copy, so that the program the files come from does not remove them as it might after a
        // move.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        emit fileDropped(paths);
    }
}

void MxVideoView::startDrag(Qt::DropActions)
{
    // currentItem() is invalid when several rows are selected, so a drag carries a single row.
    MxVideoModelItem* item = itemAt(currentItem());
    if (!item)
        return;

    auto* drag = new QDrag(this);
    // QDrag takes ownership of the data, hence the release().
    drag->setMimeData(m_rowDrag->begin(item).release());
    if (QWidget* widget = item->getItemWidget()) {
        drag->setPixmap(widget->grab());
        drag->setHotSpot(widget->rect().center());
    }
    drag->exec(Qt::MoveAction);
}
