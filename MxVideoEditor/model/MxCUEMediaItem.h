#pragma once

#include "MxVideoEditor/model/MxMediaItem.h"

// One track of a CUE sheet.
class MxCUEMediaItem : public MxMediaItem
{
    Q_OBJECT

public:
    using MxMediaItem::MxMediaItem;

    // Fills the row as MxVideoItem::loadFromMediaInfo() fills a file row. Without a title it is named after its file.
    bool initTrack(const QString& title, const QString& path, const QModelIndex& profileIndex,
                   const AVFileMediaInfo& info, QImage thumbnail, bool useThumbnail,
                   const MxProfileItem* profile = nullptr);

    ItemType itemType() const override { return Type_CUEMediaItem; }
    QVariant data(const QString& key, int role) const override;
};
