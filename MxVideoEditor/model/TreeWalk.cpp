/*
 * Helpers for walking the tree of rows, shared by the model's rules and its name and file lookups.
 */
#include "MxVideoEditor/model/TreeWalk.h"

#include "MxVideoEditor/model/MxTrimItem.h"

// The row must not be null. The list is a snapshot, so the tree may change while a caller loops
// over it.
QList<MxVideoModelItem*> childRows(const MxVideoModelItem* row)
{
    QList<MxVideoModelItem*> children;
    for (int i = 0; i < row->itemCount(); ++i)
        children.append(row->item(i));
    return children;
}

QList<MxVideoModelItem*> rowsBelow(const MxVideoModelItem* row)
{
    QList<MxVideoModelItem*> rows;
    // Each child comes right before its own descendants; the row itself is left out.
    for (MxVideoModelItem* child : childRows(row))
        rows << child << rowsBelow(child);
    return rows;
}

QSet<QString> childNames(const MxVideoModelItem* row, MxVideoModelItem::ItemType type)
{
    QSet<QString> names;
    for (const MxVideoModelItem* child : childRows(row)) {
        if (child->itemType() == type)
            names.insert(child->name());
    }
    return names;
}

// A row lies within itself, and a null row lies nowhere.
bool liesWithin(const MxVideoModelItem* row, const MxVideoModelItem* ancestor)
{
    for (; row; row = row->parentItem()) {
        if (row == ancestor)
            return true;
    }
    return false;
}

CIInput* sourceInputOf(const MxVideoModelItem* row)
{
    if (const auto* trim = qobject_cast<const MxTrimItem*>(row))
        return trim->sourceInput();
    return row ? const_cast<MxVideoModelItem*>(row)->input() : nullptr;
}
