/*
 * Finds where a new title belongs among the sorted ones.
 */
#include "MxVideoEditor/model/MxDVDItem.h"

#include "FfmpegWrapper/CIInput.h"

int MxDVDItem::insertPositionByNumber(const MxVideoModelItem* title) const
{
    return sortedPosition(title, numberOnDisc);
}

int MxDVDItem::insertPositionByDuration(const MxVideoModelItem* title) const
{
    // Negated for ascending order: -5400 goes before -300.
    return sortedPosition(title, [](const CIInput& input) { return -input.sourceDuration(); });
}
