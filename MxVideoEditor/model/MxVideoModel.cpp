// The model's face towards Qt, and its lookups. The other MxVideoModel*.cpp files hold one concern each.

#include "MxVideoEditor/MxVideoModel.h"

#include "Framework/KvResourceMgr.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/loading/LoadedBD.h"
#include "MxVideoEditor/loading/LoadedDVD.h"
#include "MxVideoEditor/model/ColumnData.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxVideoModelItemContainer.h"
#include "MxVideoEditor/model/OutputNames.h"
#include "MxVideoEditor/model/SourceFiles.h"
#include "MxVideoEditor/model/TreeWalk.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int RowHeight = 40;

// The nearest sibling with an input in that direction.
MxVideoModelItem* playableNeighbour(const MxVideoModelItem* item, int step)
{
    // The root has no parent, so it has no neighbours, just like a null item.
    const MxVideoModelItem* parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return nullptr;
    // Rows without an input are stepped over, not taken as the end. From row 3 with step -1 the
    // rows 2, 1 and 0 are tried in that order.
    for (int row = item->index() + step; row >= 0 && row < parent->itemCount(); row += step) {
        if (parent->item(row)->input())
            return parent->item(row);
    }
    return nullptr;
}

} // namespace

MxVideoModel::MxVideoModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_outputNames(std::make_unique<OutputNames>())
    , m_rootItem(std::make_unique<MxVideoModelItemContainer>(this))
    , m_dvd(std::make_unique<LoadedDVD>(this))
    , m_bd(std::make_unique<LoadedBD>(this))
{}

// Defined here because deleting what the unique_ptr members hold needs complete types, which the
// headers included above supply.
MxVideoModel::~MxVideoModel() = default;

void MxVideoModel::setProfileModel(MxProfileModel* model)
{
    // Without this a replaced profile model would go on reporting its deletions to this model.
    if (m_profileModel)
        m_profileModel->disconnect(this);
    m_profileModel = model;
    if (model)
        connect(model, &MxProfileModel::userprofileDelete, this, &MxVideoModel::itemProfileDelete);
}

MxProfileModel* MxVideoModel::profileModel() const
{
    return m_profileModel;
}

void MxVideoModel::setMxVideoView(MxVideoView* view)
{
    m_view = view;
}

MxVideoView* MxVideoModel::view() const
{
    return m_view;
}

QModelIndex MxVideoModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || row >= rowCount(parent))
        return {};
    // The item pointer travels inside the index, and itemByModelIndex() reads it back. An index
    // kept beyond the life of its item therefore holds a dangling pointer.
    return createIndex(row, column, itemOrRoot(parent)->item(row));
}

QModelIndex MxVideoModel::parent(const QModelIndex& index) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    // For a top-level row the parent item is the root, which itemIndex() turns into an invalid
    // index, as Qt expects of a top level.
    return item ? itemIndex(item->parentItem()) : QModelIndex();
}

int MxVideoModel::rowCount(const QModelIndex& parent) const
{
    // In a Qt tree only the first column has children.
    return parent.column() > 0 ? 0 : itemOrRoot(parent)->itemCount();
}

int MxVideoModel::columnCount(const QModelIndex&) const
{
    return int(m_shownColumns.size());
}

QVariant MxVideoModel::data(const QModelIndex& index, int role) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    const char* key = columnKey(index.column());
    if (!item || !key)
        return {};
    // The size hint is answered here without asking the item, so rows have the same height, scaled
    // with the zoom. The item answers the other roles.
    return role == Qt::SizeHintRole ? QSize(0, KvResourceMgr::zoomed(RowHeight)) : item->data(key, role);
}

bool MxVideoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    MxVideoModelItem* item = itemByModelIndex(index);
    const char* key = columnKey(index.column());
    return item && key && item->setData(key, value, role);
}

Qt::ItemFlags MxVideoModel::flags(const QModelIndex& index) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    const char* key = columnKey(index.column());
    // The item's flags are added to those of the base class, so an item can grant more but cannot
    // take away what Qt gives to a valid index.
    return QAbstractItemModel::flags(index) | (item && key ? item->flags(key) : Qt::ItemFlags());
}

QVariant MxVideoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const char* key = columnKey(section);
    if (orientation != Qt::Horizontal || !key)
        return {};

    switch (role) {
    case Qt::DisplayRole:
        // This compares pointers, not text. The keys given to setShownColumns() must be the
        // constants of MxVideoModelItem themselves, as an equal string at another address would
        // get a header text here.
        return key == MxVideoModelItem::mxvideo_column_name ? QString() : headerName(section);
    case Qt::ToolTipRole:
        return QCoreApplication::translate(MxVideoModelItem::mxvideo_columntooltip_context, key);
    case Qt::TextAlignmentRole:
        return ColumnData::Alignment;
    default:
        return {};
    }
}

void MxVideoModel::setShownColumns(const char* const* keys)
{
    // The number and the meaning of the columns change together, so the views have to drop their
    // indexes. The array ends with a null pointer; passing null instead of an array leaves no
    // columns.
    beginResetModel();
    m_shownColumns.clear();
    for (int column = 0; keys && keys[column]; ++column)
        m_shownColumns.insert(column, keys[column]);
    endResetModel();
}

const char* MxVideoModel::columnKey(int column) const
{
    // A column outside the shown ones, including the -1 of an invalid index, yields null. The
    // callers use that as their range check.
    return m_shownColumns.value(column);
}

int MxVideoModel::keyColumn(const char* key) const
{
    for (int column = 0; column < m_shownColumns.size(); ++column) {
        // The text is compared here, so a key from another place finds its column too.
        if (qstrcmp(columnKey(column), key) == 0)
            return column;
    }
    return -1;
}

QString MxVideoModel::headerName(int column) const
{
    return QCoreApplication::translate(MxVideoModelItem::mxvideo_columnname_context, columnKey(column));
}

MxVideoModelItem* MxVideoModel::itemByModelIndex(const QModelIndex& index) const
{
    // The index of another model, such as the profile model, carries some other pointer.
    return index.isValid() && index.model() == this ? static_cast<MxVideoModelItem*>(index.internalPointer()) : nullptr;
}

MxVideoModelItem* MxVideoModel::itemOrRoot(const QModelIndex& index) const
{
    MxVideoModelItem* item = itemByModelIndex(index);
    // An invalid index, or one of another model, stands for the root. That is why the functions
    // taking a parent index work on the whole list when they are given {}.
    return item ? item : rootItem();
}

QModelIndex MxVideoModel::itemIndex(const MxVideoModelItem* item, int column) const
{
    // An item that exists but is not in the list gets no index, so views never hear of a row they
    // cannot reach.
    if (!item || item == rootItem() || !item->isListed())
        return {};
    return createIndex(item->index(), column, item);
}

bool MxVideoModel::isItemValid(const MxVideoModelItem* item) const
{
    // The tree is searched for the pointer, and the item itself is not dereferenced. A pointer to
    // a row that may be deleted can therefore be checked here. The root does not count as valid,
    // since the search covers what is below it.
    return isDescendantItem(rootItem(), item);
}

bool MxVideoModel::isIndexValid(const QModelIndex& index) const
{
    return isItemValid(itemByModelIndex(index));
}

bool MxVideoModel::isDescendantItem(const MxVideoModelItem* ancestor, const MxVideoModelItem* item) const
{
    for (int row = 0; ancestor && row < ancestor->itemCount(); ++row) {
        if (ancestor->item(row) == item || isDescendantItem(ancestor->item(row), item))
            return true;
    }
    return false;
}

bool MxVideoModel::isAncestorItem(const MxVideoModelItem* ancestor, const MxVideoModelItem* item) const
{
    return liesWithin(item, ancestor);
}

bool MxVideoModel::isItemVirtualRootItem(const QModelIndex& index) const
{
    // An index of another model is not the root here, although itemOrRoot() would map it to the
    // root.
    return !index.isValid();
}

bool MxVideoModel::isItemFirstLevelItem(const QModelIndex& index) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    return item && item->parentItem() == rootItem();
}

bool MxVideoModel::isItemSecondLevelItem(const QModelIndex& index) const
{
    // The parent of a top-level row is an invalid index, which is not a first-level item, so
    // top-level rows answer false.
    return isItemFirstLevelItem(parent(index));
}

bool MxVideoModel::isItemFirstChild(const QModelIndex& index) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    return item && item->index() == 0;
}

bool MxVideoModel::isItemLastChild(const QModelIndex& index) const
{
    const MxVideoModelItem* item = itemByModelIndex(index);
    return item && item->parentItem() && item->index() + 1 == item->parentItem()->itemCount();
}

MxVideoModelItem* MxVideoModel::itemByItemPath(MxVideoModelItem* start, const QString& path) const
{
    if (!start)
        return nullptr;
    for (MxVideoModelItem* row : childRows(start)) {
        // A row without an input is skipped together with all that is below it.
        if (!row->input())
            continue;
        if (MxMediaInputItem::pathOf(*row->input()) == path)
            return row;
        // The search goes down before it goes on to the next sibling, so with duplicates the
        // topmost row in the displayed order wins.
        if (MxVideoModelItem* below = itemByItemPath(row, path))
            return below;
    }
    return nullptr;
}

void MxVideoModel::getPreAndNextPlayItem(MxVideoModelItem* item, MxVideoModelItem*& previous,
                                         MxVideoModelItem*& next) const
{
    previous = playableNeighbour(item, -1);
    next = playableNeighbour(item, +1);
}

void MxVideoModel::itemDataChanged(MxVideoModelItem* item, const char* key, int role, const QVariant& value)
{
    if (!item || item == rootItem())
        return;
    if (key == MxVideoModelItem::mxvideo_column_profile && item->isListed())
        emit dataChanged(itemIndex(item), itemIndex(item));
    item->shouldEmitDataChanged(key, role, value);
}

void MxVideoModel::itemChanged(MxVideoModelItem* item)
{
    // The signal covers the row from its first to its last column. With no columns shown,
    // columnCount() - 1 is -1, and the lower bound of 0 keeps the second index valid.
    if (const QModelIndex first = itemIndex(item); first.isValid())
        emit dataChanged(first, itemIndex(item, std::max(0, columnCount() - 1)));
}

bool MxVideoModel::notifyIndexEditDataChanged(const QModelIndex& index)
{
    emit editDataChanged(index);
    return true;
}

bool MxVideoModel::notifyDataChangedToWindow(const QModelIndex& index, int code, const QVariant& value)
{
    emit editDataChangedDetail(index, code, value);
    return true;
}

void MxVideoModel::checkAll()
{
    m_rootItem->setCheckState(Qt::Checked);
}

void MxVideoModel::uncheckAll()
{
    m_rootItem->setCheckState(Qt::Unchecked);
}

void MxVideoModel::checkIndex(const QModelIndex& index)
{
    if (MxVideoModelItem* item = itemByModelIndex(index))
        item->setCheckState(Qt::Checked);
}

void MxVideoModel::uncheckIndex(const QModelIndex& index)
{
    if (MxVideoModelItem* item = itemByModelIndex(index))
        item->setCheckState(Qt::Unchecked);
}

bool MxVideoModel::isVirtualRootChecked() const
{
    return m_rootItem->checkState() == Qt::Checked;
}

bool MxVideoModel::isVirtualRootUnchecked() const
{
    return m_rootItem->checkState() == Qt::Unchecked;
}

bool MxVideoModel::isAllFirstLevelItemStatus(Qt::CheckState state) const
{
    const QList<MxVideoModelItem*>& rows = m_rootItem->childItems();
    return std::all_of(rows.begin(), rows.end(), [state](const MxVideoModelItem* row) {
        // A download matches whatever its check state is. With no rows, or with downloads alone,
        // the answer is true for Qt::Checked as well as for Qt::Unchecked.
        return row->itemType() == MxVideoModelItem::Type_Download || row->checkState() == state;
    });
}

void MxVideoModel::endChangingRows()
{
    m_changingRows = false;
    // The work is queued, not called, so it runs from the event loop after the code that ended the
    // change has returned. The flag is cleared before that, since runSettledWork() does nothing
    // while it is set.
    if (!m_settledWork.isEmpty())
        QMetaObject::invokeMethod(this, &MxVideoModel::runSettledWork, Qt::QueuedConnection);
}

void MxVideoModel::whenRowsSettle(QObject* context, std::function<void()> work)
{
    // Outside a change the work runs before this function returns. Callers must be ready for both,
    // the immediate call and the later one.
    if (!m_changingRows) {
        work();
        return;
    }
    m_settledWork.append({context, std::move(work)});
}

// A piece of work may itself change the rows and wait inside the change; the rest then waits for that one's end.
void MxVideoModel::runSettledWork()
{
    // The work can delete the model. The loop tests this pointer before it reads any member again.
    const QPointer<MxVideoModel> alive(this);
    while (alive && !m_changingRows && !m_settledWork.isEmpty()) {
        // The entry leaves the list before it runs, so a nested run of this function cannot start
        // it a second time. Work whose context is null is dropped.
        const auto [context, work] = m_settledWork.takeFirst();
        if (context)
            work();
    }
}
