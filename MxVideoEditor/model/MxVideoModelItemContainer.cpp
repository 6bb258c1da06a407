/*
 * Keeps an ordered list of child rows, each of which stores its own position, and changes it on
 * two levels. The plain calls update the list, the positions and the claimed output names without
 * telling the model or refreshing the check state. The Notify and move calls wrap them in the
 * model's begin and end calls, and give up if another announced change is open. Check states run
 * both ways: pushCheckState hands one down, and a child's change returns through
 * onItemCheckStateChanged to updateCheckState.
 */
#include "MxVideoEditor/model/MxVideoModelItemContainer.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/OutputNames.h"

#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

MxVideoModelItemContainer::MxVideoModelItemContainer(MxVideoModel* model, QObject* parent)
    : MxVideoModelItem(model, parent)
{}

MxVideoModelItemContainer::~MxVideoModelItemContainer()
{
    // The list is emptied before the rows are deleted, so a lookup made during their destruction
    // finds no half-destroyed row.
    qDeleteAll(std::exchange(m_children, {}));
}

MxVideoModelItem::ItemType MxVideoModelItemContainer::itemType() const
{
    return Type_ModelItemContainer;
}

int MxVideoModelItemContainer::itemCount() const
{
    return int(m_children.size());
}

MxVideoModelItem* MxVideoModelItemContainer::item(int row) const
{
    return m_children.value(row);
}

int MxVideoModelItemContainer::itemIndex(const MxVideoModelItem* child) const
{
    return rowOf(child);
}

int MxVideoModelItemContainer::rowOf(const MxVideoModelItem* child) const
{
    // Takes constant time: the child's stored row is only a hint, checked against the list. A
    // removed row that still stores 2 gets -1, because position 2 now holds another row or none.
    return child && m_children.value(child->m_row) == child ? child->m_row : -1;
}

void MxVideoModelItemContainer::renumberFrom(int row)
{
    // Agreement is still known only above the first changed position: with 5 agreeing rows, an
    // insertion at 2 leaves 2.
    m_agreeingRows = std::min(m_agreeingRows, row);
    for (; row < m_children.size(); ++row)
        m_children[row]->m_row = row;
}

void MxVideoModelItemContainer::adopt(MxVideoModelItem* item)
{
    item->setParentItem(this);

    // A QObject parent that went first would delete the row behind this list's back. The model deletes its root first.
    const bool outlivesThis = model() && item->parent() == model() && this == model()->rootItem();
    // A row without a QObject parent is left so; the list alone owns it.
    if (item->parent() && !outlivesThis)
        item->setParent(this);
}

void MxVideoModelItemContainer::setItemIndex(MxVideoModelItem* child, int row)
{
    const int from = rowOf(child);
    if (from < 0 || row < 0 || row >= m_children.size())
        return;
    // The given row is the final position: in A, B, C, D, moving A to 2 gives B, C, A, D. The rows
    // between shift in either direction, so renumbering starts at the lower of the two.
    m_children.move(from, row);
    renumberFrom(std::min(from, row));
}

void MxVideoModelItemContainer::appendItem(const QList<MxVideoModelItem*>& items)
{
    insertItem(int(m_children.size()), items);
}

void MxVideoModelItemContainer::appendItem(MxVideoModelItem* item)
{
    insertItem(int(m_children.size()), item);
}

void MxVideoModelItemContainer::insertItem(int row, const QList<MxVideoModelItem*>& items)
{
    // Advancing the row keeps the given order: X and Y inserted at 1 into A, B give A, X, Y, B.
    for (MxVideoModelItem* item : items)
        insertItem(row++, item);
}

void MxVideoModelItemContainer::insertItem(int row, MxVideoModelItem* item)
{
    // The row is not checked here and must lie between 0 and the number of children.
    m_children.insert(row, item);
    renumberFrom(row);
    adopt(item);
    // Names are claimed only for rows that have come into the model's tree.
    if (isListed())
        OutputNames::claimAll(item);
}

void MxVideoModelItemContainer::removeItem(MxVideoModelItem* item)
{
    removeItem(rowOf(item));
}

void MxVideoModelItemContainer::removeItem(int row)
{
    if (row < 0 || row >= m_children.size())
        return;
    // The thread test also proves that there is a model to dereference. The names go while the row
    // can still be read from the list.
    if (isOnModelThread())
        OutputNames::of(*model()).releaseAll(m_children[row]);
    m_children.removeAt(row);
    renumberFrom(row);
}

void MxVideoModelItemContainer::removeAll(bool deleteItems)
{
    // The copy is needed because removeItem empties m_children, and the rows to delete must still
    // be known afterwards. Going from the back leaves no rows to renumber.
    const QList<MxVideoModelItem*> items = m_children;
    for (int row = int(items.size()) - 1; row >= 0; --row)
        removeItem(row);
    if (deleteItems)
        qDeleteAll(items);
}

bool MxVideoModelItemContainer::insertItemNotify(MxVideoModelItem* item, int row)
{
    return insertItemsNotify({item}, row);
}

// A false answer leaves the list unchanged and the items with the caller.
bool MxVideoModelItemContainer::insertItemsNotify(QList<MxVideoModelItem*> items, int row)
{
    if (items.isEmpty())
        return false;
    if (row < 0 || row > m_children.size())
        row = int(m_children.size());

    // The last row is included: three items at row 2 announce 2 to 4.
    const RowChange change = modelBeginInsertRows(this, row, row + int(items.size()) - 1);
    if (change == RowChange::Refused)
        return false;
    insertItem(row, items);
    // Done before the end call, whose slots may delete this container.
    updateCheckState();
    modelEndInsertRows(change);
    return true;
}

bool MxVideoModelItemContainer::removeItemNotify(MxVideoModelItem* item)
{
    const int row = rowOf(item);
    if (row < 0)
        return false;

    const RowChange change = modelBeginRemoveRows(this, row, row);
    if (change == RowChange::Refused)
        return false;
    removeItem(item);
    updateCheckState();
    endRearranging(change, &MxVideoModelItemContainer::modelEndRemoveRows);
    return true;
}

int MxVideoModelItemContainer::moveTop(MxVideoModelItem* child)
{
    return moveChild(rowOf(child), 0);
}

int MxVideoModelItemContainer::moveUp(MxVideoModelItem* child)
{
    return moveChild(rowOf(child), rowOf(child) - 1);
}

int MxVideoModelItemContainer::moveDown(MxVideoModelItem* child)
{
    return moveChild(rowOf(child), rowOf(child) + 1);
}

int MxVideoModelItemContainer::moveBottom(MxVideoModelItem* child)
{
    return moveChild(rowOf(child), int(m_children.size()) - 1);
}

int MxVideoModelItemContainer::moveChild(int from, int to)
{
    return moveItem(from, to) ? to : -1;
}

// Needs two different positions inside the list, so moving the first row up or the last one down
// fails here and moveChild answers -1. Moving 1 to 3 announces destination 4, since the row itself
// is still counted.
bool MxVideoModelItemContainer::moveItem(int from, int to)
{
    if (!m_children.value(from) || !m_children.value(to) || from == to)
        return false;
    // Moving a row down by one gives the same list as moving its neighbour up, so 2 to 3 is
    // announced as 3 to 2.
    if (to == from + 1)
        std::swap(from, to);

    // The model counts the destination among the rows as they are before the move.
    const RowChange change = modelBeginMoveRows(this, from, from, this, to < from ? to : to + 1);
    if (change == RowChange::Refused)
        return false;
    setItemIndex(m_children[from], to);
    endRearranging(change, &MxVideoModelItemContainer::modelEndMoveRows);
    return true;
}

// The views compare the rows beside a change before and after it, so what the rows show changes only after the end. The
// slots of the end may delete this container.
void MxVideoModelItemContainer::endRearranging(RowChange change, void (MxVideoModelItem::*end)(RowChange))
{
    const QPointer<MxVideoModelItemContainer> alive(this);
    (this->*end)(change);
    if (alive)
        childrenRearranged();
}

void MxVideoModelItemContainer::childrenRearranged() {}

void MxVideoModelItemContainer::updateCheckState()
{
    // An empty container keeps its last state, and active outputs decide the state in place of the
    // children.
    if (m_children.isEmpty() || activeOutputs())
        return;
    const Qt::CheckState first = m_children.first()->checkState();
    // Resumes where agreement was last known: after one row is appended to 1000 agreeing ones, one
    // comparison settles it. With three ticked rows and an unticked fourth, the count stays at 3
    // and the state becomes partial.
    while (m_agreeingRows < m_children.size() && m_children.at(m_agreeingRows)->checkState() == first)
        ++m_agreeingRows;
    setCheckState(m_agreeingRows == m_children.size() ? first : Qt::PartiallyChecked);
}

void MxVideoModelItemContainer::onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state)
{
    // The changed child may lie among the agreeing rows, so the next walk has to start at the top.
    m_agreeingRows = 0;
    if (activeOutputs())
        MxVideoModelItem::onItemCheckStateChanged(child, state);
    else if (!m_updatingChildren)
        updateCheckState();
}

void MxVideoModelItemContainer::pushCheckState(Qt::CheckState state)
{
    if (activeOutputs()) {
        MxVideoModelItem::pushCheckState(state);
        return;
    }
    // Keeps the children's reports from recomputing the state midway, when it would pass through
    // PartiallyChecked; setCheckState stores the final state once after the push. The rollback
    // restores the flag on every way out.
    const QScopedValueRollback updating(m_updatingChildren, true);
    for (MxVideoModelItem* child : std::as_const(m_children))
        child->setCheckState(state);
}

void MxVideoModelItemContainer::onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark)
{
    for (MxVideoModelItem* child : std::as_const(m_children))
        child->onApplyWatermark2All(input, watermark);
}

bool MxVideoModelItemContainer::checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const
{
    // The container's own outputs are asked first, then the rows below. The asker is skipped
    // together with everything under it.
    return MxVideoModelItem::checkOutputFileNameUsablity(asker, fileName)
           && std::all_of(m_children.begin(), m_children.end(), [&](const MxVideoModelItem* child) {
                  return child == asker || child->checkOutputFileNameUsablity(asker, fileName);
              });
}

QVariant MxVideoModelItemContainer::data(const QString&, int) const
{
    return {};
}

bool MxVideoModelItemContainer::setData(const QString&, const QVariant&, int)
{
    return false;
}

Qt::ItemFlags MxVideoModelItemContainer::flags(const QString&) const
{
    // No flags at all: the container is neither enabled nor selectable.
    return {};
}
