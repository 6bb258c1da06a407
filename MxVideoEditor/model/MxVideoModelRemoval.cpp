// Removing rows, and choosing the one to focus afterwards.

#include "MxVideoEditor/MxVideoModel.h"

#include "MxVideoEditor/loading/LoadedBD.h"
#include "MxVideoEditor/model/MxVideoModelItemContainer.h"
#include "MxVideoEditor/model/TreeWalk.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>

using Item = MxVideoModelItem;

namespace {

// The index of a top-level row goes above this bit and the index of a child below it, so the order
// holds while a row has fewer than 65536 children.
constexpr int OrderShift = 16;

// Null is refused here, so that callers can pass the result of a lookup straight in.
bool isRemovable(const Item* item)
{
    return item && item->itemType() != Item::Type_DVDChapter && item->itemType() != Item::Type_DVDChapterItemContainer;
}

// Rows of these types are taken along by combineRemoveItemIfWhole() once all their sources go; a
// parent of another type stays, even when it is left empty.
bool goesWithItsLastChild(const Item* item)
{
    const Item::ItemType type = item->itemType();
    return type == Item::Type_DVDItem || type == Item::Type_BDItem || type == Item::Type_MergedItem
           || type == Item::Type_TrimItem;
}

// The first sibling in that direction that is not in the list.
Item* survivingNeighbour(const QList<Item*>& list, const Item* item, int step)
{
    // The item must have a parent. Among the rows A, B, C and D with B and C listed, a step of +1
    // from B passes C and gives D, and a step of -1 from C gives A.
    const Item* parent = item->parentItem();
    for (int row = item->index() + step; row >= 0 && row < parent->itemCount(); row += step) {
        if (!list.contains(parent->item(row)))
            return parent->item(row);
    }
    return nullptr;
}

} // namespace

// One removable row is enough, because removeIndexes() passes over the others in a mixed
// selection.
bool MxVideoModel::isRemoveCanPerformed(const QList<QModelIndex>& indexes) const
{
    return std::any_of(indexes.begin(), indexes.end(),
                       [this](const QModelIndex& index) { return isRemovable(itemByModelIndex(index)); });
}

bool MxVideoModel::removeIndex(const QModelIndex& index, Item*& focus)
{
    return removeIndexes({index}, focus);
}

bool MxVideoModel::removeIndexes(const QList<QModelIndex>& indexes, Item*& focus)
{
    QList<Item*> list;
    for (const QModelIndex& index : indexes) {
        if (Item* item = itemByModelIndex(index); isRemovable(item))
            appendAncestorItem(list, item);
    }
    if (list.isEmpty())
        return false;

    // Whole parents must replace their children before the focus is chosen, or it could fall on a
    // row that is about to go. Both steps need the tree as it still is, with the indexes and
    // siblings of the listed rows.
    combineRemoveItemIfWhole(list);
    getNextFocusItem(list, getLastItemInRemoveLst(list), focus);

    // The slots of each end may change the rows again, and delete any of them.
    const QList<QPointer<Item>> toRemove(list.begin(), list.end());
    QPointer<Item> next = focus;
    bool removed = false;
    for (const QPointer<Item>& item : toRemove) {
        // A row that a slot has deleted meanwhile reads as null here and is skipped.
        auto* container = item ? qobject_cast<MxVideoModelItemContainer*>(item->parentItem()) : nullptr;
        if (container && container->removeItemNotify(item)) {
            // Unless a slot has put it back.
            if (item && !item->isListed())
                delete item.data();
            removed = true;
        }
    }
    // A row's last output has just moved onto the line of that row.
    while (next && !next->isListed())
        next = next->parentItem();
    // Null when nothing was left to focus, when a slot has deleted the chosen row, or when neither
    // it nor a row above it is listed any more.
    focus = next;

    releaseUnusedDiscs();
    return removed;
}

bool MxVideoModel::removeAll()
{
    // The test for an empty list comes first, so that this early return leaves m_changingRows
    // untouched. When the flag was already set, a change is under way and nothing is removed.
    const QList<Item*>& listed = m_rootItem->childItems();
    if (listed.isEmpty() || std::exchange(m_changingRows, true))
        return false;

    // The slots of the end may list rows again, and even a disc.
    const QList<QPointer<Item>> rows(listed.begin(), listed.end());
    // Both ends of the range are inclusive: ten rows are announced as 0 to 9. The check above
    // keeps the last one from being -1.
    beginRemoveRows({}, 0, int(rows.size()) - 1);
    m_bd->forgetDisc();
    m_rootItem->removeAll(false);
    endChangingRows();
    endRemoveRows();
    // Deleted only after endRemoveRows(), whose slots may still hold these rows. A row that they
    // have listed again is kept.
    for (const QPointer<Item>& row : rows) {
        if (row && !row->isListed())
            delete row.data();
    }

    releaseUnusedDiscs();
    return true;
}

// Keeps the rule that no row in the list lies below another one in it. An item below a listed row
// is turned away with false; otherwise it replaces the listed rows below itself.
bool MxVideoModel::appendAncestorItem(QList<Item*>& list, Item* item) const
{
    if (std::any_of(list.cbegin(), list.cend(), [&](const Item* listed) { return isAncestorItem(listed, item); }))
        return false;
    removeChildren(list, item);
    list.append(item);
    return true;
}

bool MxVideoModel::removeChildren(QList<Item*>& list, Item* item) const
{
    return item && item->itemCount() > 0
           && list.removeIf([&](const Item* listed) { return listed != item && isAncestorItem(item, listed); }) > 0;
}

// Looks at direct children only. A row without children counts as whole, as does one with nothing
// but its output container left.
bool MxVideoModel::isAllSubItemInList(const QList<Item*>& list, Item* item) const
{
    if (!item)
        return false;
    // Outputs alone are no reason to keep a row that has lost all its sources.
    const QList<Item*> children = childRows(item);
    return std::all_of(children.begin(), children.end(), [&](Item* child) {
        return child->itemType() == Item::Type_MediaOutputItemContainer || list.contains(child);
    });
}

bool MxVideoModel::combineRemoveItemIfWhole(QList<Item*>& list) const
{
    QSet<const Item*> seen;
    // The loop runs over a copy, because appendAncestorItem() changes the list. With both sources
    // of a merged row listed, the two entries give way to the merged row; with one of them, the
    // list stays as it is. Parents added here are not examined in turn.
    for (const Item* item : QList(list)) {
        Item* parent = item->parentItem();
        if (!parent || seen.contains(parent))
            continue;
        seen.insert(parent);
        if (goesWithItsLastChild(parent) && isAllSubItemInList(list, parent))
            appendAncestorItem(list, parent);
    }
    return true;
}

bool MxVideoModel::combineRemoveMergeItemIfWhole(QList<Item*>& list) const
{
    // Goes through the top-level rows instead of the parents of listed rows, so a merged row
    // without sources is taken even when none of its children is listed.
    for (Item* row : m_rootItem->childItems()) {
        if (row->itemType() == Item::Type_MergedItem && isAllSubItemInList(list, row))
            appendAncestorItem(list, row);
    }
    return true;
}

// Orders the rows of the first two levels as the view shows them.
int MxVideoModel::getItemOrder(Item* item) const
{
    if (!item || !item->parentItem())
        return 0;
    if (item->parentItem() == rootItem())
        return item->index() << OrderShift;
    // The row at index 2 gets 131072, its child at index 1 gets 131073, and the row at index 3
    // gets 196608. A row shares its key with its first child, which is harmless in a list that
    // never holds both.
    return (item->parentItem()->index() << OrderShift) + item->index();
}

int MxVideoModel::compareOrder(int first, int second) const
{
    return int(first > second) - int(first < second);
}

Item* MxVideoModel::getLastItemInRemoveLst(const QList<Item*>& list) const
{
    const auto last = std::max_element(list.begin(), list.end(), [this](Item* first, Item* second) {
        return compareOrder(getItemOrder(first), getItemOrder(second)) < 0;
    });
    return last == list.end() ? nullptr : *last;
}

bool MxVideoModel::getNextFocusItem(const QList<Item*>& list, const Item* last, Item*& focus) const
{
    focus = nullptr;
    if (!last || !last->parentItem())
        return false;
    // Removing rows 1 and 3 of five focuses row 4. Removing rows 3 and 4 leaves nothing below, so
    // the search turns upwards and finds row 2. The focus stays null when all siblings go, and the
    // result is still true.
    focus = survivingNeighbour(list, last, +1);
    if (!focus)
        focus = survivingNeighbour(list, last, -1);
    return true;
}

// Looks on from the first listed row below the item, where getNextFocusItem() looks on from the last.
bool MxVideoModel::retrieveNextFocusItem(const QList<Item*>& list, const Item* item, Item*& focus) const
{
    // Goes depth first and stops at the first listed row. The focus is not reset here, so the
    // caller has to pass it in as null.
    for (Item* child : childRows(item)) {
        const bool listed = list.contains(child);
        if (!listed && !retrieveNextFocusItem(list, child, focus))
            continue;
        // When the level below had no row to offer, the search goes on with the siblings after
        // this child, one level up for each return.
        if ((listed || !focus) && child->index() + 1 < item->itemCount())
            focus = survivingNeighbour(list, child, +1);
        // Tells that a listed row was found, not that there is a row to focus.
        return true;
    }
    return false;
}
