#pragma once

#include "MxVideoEditor/MxVideoModelItem.h"

#include <QList>
#include <QSet>

// The rows that the model shows under a row.
QList<MxVideoModelItem*> childRows(const MxVideoModelItem* row);

// The same at every depth, each row before those below it.
QList<MxVideoModelItem*> rowsBelow(const MxVideoModelItem* row);

// The names of the child rows of one type.
QSet<QString> childNames(const MxVideoModelItem* row, MxVideoModelItem::ItemType type);

// Whether the row is the ancestor itself or lies below it.
bool liesWithin(const MxVideoModelItem* row, const MxVideoModelItem* ancestor);

// A row's own input; for a trim, that of its uncut source.
CIInput* sourceInputOf(const MxVideoModelItem* row);
