/*
 * Makes a playlist row ready by loading its source from information already read, then setting up
 * its output.
 */
#include "MxVideoEditor/model/MxBDMediaItem.h"

#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/Naming.h"

bool MxBDMediaItem::initPlaylist(const QString& prefix, const QString& address, const QModelIndex& profileIndex,
                                 const AVFileMediaInfo& info, QImage thumbnail, bool useThumbnail,
                                 const MxProfileItem* profile)
{
    // Comes first, so that a failed load leaves no output set up.
    if (!inputItem()->loadFromMediaInfo(address, info, thumbnail, useThumbnail))
        return false;
    // Only a name ending in .ssif, in any case, is reduced by sourceBaseName(); others are used
    // whole.
    const QString base = name().endsWith(".ssif", Qt::CaseInsensitive) ? sourceBaseName(name()) : name();
    initOutput(prefixedName(prefix, base), profileIndex, profile);
    return true;
}
