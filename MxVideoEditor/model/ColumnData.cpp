/*
 * Turns values of a row into the answers a Qt view expects for each role. Sizes and lengths are
 * first made into text and then pass through text(), so that alignment, display and tool tip
 * follow one rule. Roles that are not served get an invalid QVariant, which leaves the view to its
 * default.
 */
#include "MxVideoEditor/model/ColumnData.h"

#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/model/TimeText.h"

namespace ColumnData {

bool isOfOutput(const QString& key)
{
    return key == MxVideoModelItem::mxvideo_column_profile || key == MxVideoModelItem::mxvideo_column_status
           || key == MxVideoModelItem::mxvideo_column_output;
}

QVariant text(const QString& text, int role)
{
    if (role == Qt::TextAlignmentRole)
        return Alignment;
    const bool wanted = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    // A null text gives no value at all, while an empty one that is not null is still answered as
    // text.
    return wanted && !text.isNull() ? text : QVariant();
}

QVariant resolution(const QSize& size, int role)
{
    // A size of 1920 by 1080 gives "1920*1080". If either side is zero or less, the text is null
    // and the cell stays blank.
    return text(size.isEmpty() ? QString() : QString("%1*%2").arg(size.width()).arg(size.height()), role);
}

QVariant length(double seconds, int role)
{
    return text(durationText(seconds), role);
}

QVariant convertedLength(double seconds, int role)
{
    return role == ItemRole::Seconds ? seconds : length(seconds, role);
}

QVariant nameAndCheckBox(const MxVideoModelItem& row, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return row.name();
    case Qt::DecorationRole:
        return row.decorationThumbnail();
    case Qt::CheckStateRole:
        return int(row.checkState());
    default:
        return {};
    }
}

bool setCheckBox(MxVideoModelItem& row, const QString& key, const QVariant& value, int role)
{
    // False means that the row was left unchanged.
    if (key != MxVideoModelItem::mxvideo_column_name || role != Qt::CheckStateRole)
        return false;
    row.setCheckState(Qt::CheckState(value.toInt()));
    return true;
}

Qt::ItemFlags groupFlags(const QString& key)
{
    if (key == MxVideoModelItem::mxvideo_column_name)
        return Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
    return {};
}

} // namespace ColumnData
