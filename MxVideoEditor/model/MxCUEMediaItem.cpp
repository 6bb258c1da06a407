/*
 * Fills a track's row from probed information: the input goes first, the output last, so a refused
 * path leaves no output behind.
 */
#include "MxVideoEditor/model/MxCUEMediaItem.h"

#include "MxVideoEditor/model/MxMediaInputItem.h"

bool MxCUEMediaItem::initTrack(const QString& title, const QString& path, const QModelIndex& profileIndex,
                               const AVFileMediaInfo& info, QImage thumbnail, bool useThumbnail,
                               const MxProfileItem* profile)
{
    if (!inputItem()->loadFromMediaInfo(path, info, thumbnail, useThumbnail))
        return false;
    setName(title);
    // Takes name(), not title, which may be empty.
    initOutput(name(), profileIndex, profile);
    return true;
}

QVariant MxCUEMediaItem::data(const QString& key, int role) const
{
    return key == mxvideo_column_name && role == Qt::ToolTipRole ? name() : MxMediaItem::data(key, role);
}
