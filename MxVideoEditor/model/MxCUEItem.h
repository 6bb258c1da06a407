#pragma once

#include "MxVideoEditor/model/MxSourceGroupItem.h"

// A CUE sheet, with its tracks as MxCUEMediaItem rows.
class MxCUEItem : public MxSourceGroupItem
{
    Q_OBJECT

public:
    using MxSourceGroupItem::MxSourceGroupItem;

    ItemType itemType() const override { return Type_CUEItem; }
};
