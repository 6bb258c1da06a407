#pragma once

#include "MxVideoEditor/model/MxSourceGroupItem.h"

// A Blu-ray disc, with its playlists or its stream files as MxBDMediaItem rows.
class MxBDItem : public MxSourceGroupItem
{
    Q_OBJECT

public:
    using MxSourceGroupItem::MxSourceGroupItem;

    // The row before which a new one goes so that their numbers ascend; -1 to append it.
    int insertPosition(const MxVideoModelItem* row) const { return sortedPosition(row, numberOnDisc); }

    ItemType itemType() const override { return Type_BDItem; }
    bool isContainBDItem() const override { return true; }
};
