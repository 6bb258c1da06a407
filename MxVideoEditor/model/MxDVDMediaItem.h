#pragma once

#include "MxVideoEditor/model/MxMediaItem.h"

// What DVD titles and chapters share.
class MxDVDMediaItem : public MxMediaItem
{
    Q_OBJECT

public:
    using MxMediaItem::MxMediaItem;

    // Fills a chapter, and equally a title, as MxVideoItem::loadFromMediaInfo() fills a file row. The prefix goes
    // before the name of the output.
    bool initChapter(const QString& prefix, const QString& address, const QModelIndex& profileIndex,
                     const AVFileMediaInfo& info, QImage thumbnail, bool useThumbnail,
                     const MxProfileItem* profile = nullptr);

    bool isContainDVDItem() const override { return true; }
};
