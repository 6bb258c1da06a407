#pragma once

#include "MxVideoEditor/model/MxVideoModelItemContainer.h"

// What the rows of discs and CUE sheets share: a name, a picture and a check box over the media rows below them.
class MxSourceGroupItem : public MxVideoModelItemContainer
{
    Q_OBJECT

public:
    using MxVideoModelItemContainer::MxVideoModelItemContainer;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

protected:
    // Where a new row goes so that the rows stay in ascending order of the key: before its equals, or -1 for the end.
    using SortKey = double (*)(const CIInput& input);
    int sortedPosition(const MxVideoModelItem* row, SortKey key) const;
    // The title, playlist or stream-file number at the end of a disc address.
    static double numberOnDisc(const CIInput& input);
};
