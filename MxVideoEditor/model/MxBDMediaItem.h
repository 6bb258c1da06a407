#pragma once

#include "MxVideoEditor/model/MxMediaItem.h"

// One playlist or stream file of a Blu-ray disc.
class MxBDMediaItem : public MxMediaItem
{
    Q_OBJECT

public:
    using MxMediaItem::MxMediaItem;

    // Fills the row as MxVideoItem::loadFromMediaInfo() fills a file row. The prefix goes before the name of the
    // output.
    bool initPlaylist(const QString& prefix, const QString& address, const QModelIndex& profileIndex,
                      const AVFileMediaInfo& info, QImage thumbnail, bool useThumbnail,
                      const MxProfileItem* profile = nullptr);

    ItemType itemType() const override { return Type_BDMediaItem; }
    bool isContainBDItem() const override { return true; }
};
