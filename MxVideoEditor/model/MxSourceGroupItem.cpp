/*
 * Answers the view for a group row through ColumnData, with data in the name column only, and
 * finds the place of a new media row by scanning the children with a numeric key that the caller
 * supplies.
 */
#include "MxVideoEditor/model/MxSourceGroupItem.h"

#include "MxVideoEditor/model/ColumnData.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"

QVariant MxSourceGroupItem::data(const QString& key, int role) const
{
    return key == mxvideo_column_name ? ColumnData::nameAndCheckBox(*this, role) : QVariant();
}

bool MxSourceGroupItem::setData(const QString& key, const QVariant& value, int role)
{
    return ColumnData::setCheckBox(*this, key, value, role);
}

Qt::ItemFlags MxSourceGroupItem::flags(const QString& key) const
{
    return ColumnData::groupFlags(key);
}

int MxSourceGroupItem::sortedPosition(const MxVideoModelItem* row, SortKey key) const
{
    if (!row || !row->input())
        return -1;
    const double newKey = key(*row->input());
    for (MxVideoModelItem* child : childItems()) {
        // Among the keys 1, 3, 3, 7 a new 3 goes to row 1, and a new 9 finds nothing and gives -1.
        // Children without an input are passed over.
        if (child->input() && key(*child->input()) >= newKey)
            return rowOf(child);
    }
    return -1;
}

double MxSourceGroupItem::numberOnDisc(const CIInput& input)
{
    // Text after the last slash that is not a number becomes 0.
    return MxMediaInputItem::pathOf(input).section('/', -1).toInt();
}
