#pragma once

#include "MxVideoEditor/model/MxSourceGroupItem.h"

// A DVD, with its MxDVDTitleItem rows.
class MxDVDItem : public MxSourceGroupItem
{
    Q_OBJECT

public:
    using MxSourceGroupItem::MxSourceGroupItem;

    // The row before which a new title goes; -1 to append it.
    int insertPositionByNumber(const MxVideoModelItem* title) const;
    // The longest title comes first.
    int insertPositionByDuration(const MxVideoModelItem* title) const;

    ItemType itemType() const override { return Type_DVDItem; }
    bool isContainDVDItem() const override { return true; }
};
