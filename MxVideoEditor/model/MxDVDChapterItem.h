#pragma once

#include "MxVideoEditor/model/MxDVDMediaItem.h"

// One chapter of a DVD title.
class MxDVDChapterItem : public MxDVDMediaItem
{
    Q_OBJECT

public:
    using MxDVDMediaItem::MxDVDMediaItem;

    ItemType itemType() const override { return Type_DVDChapter; }
};
