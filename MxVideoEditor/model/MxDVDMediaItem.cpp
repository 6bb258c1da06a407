/*
 * Fills the input of a title or chapter from probed information, then makes its output.
 */
#include "MxVideoEditor/model/MxDVDMediaItem.h"

#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/Naming.h"

bool MxDVDMediaItem::initChapter(const QString& prefix, const QString& address, const QModelIndex& profileIndex,
                                 const AVFileMediaInfo& info, QImage thumbnail, bool useThumbnail,
                                 const MxProfileItem* profile)
{
    if (!inputItem()->loadFromMediaInfo(address, info, thumbnail, useThumbnail))
        return false;
    // The prefix is for the output alone; the row's own name stays as it was.
    initOutput(prefixedName(prefix, name()), profileIndex, profile);
    return true;
}
