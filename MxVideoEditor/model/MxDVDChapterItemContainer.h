#pragma once

#include "MxVideoEditor/model/MxSourceGroupItem.h"

// The "Chapters" node of a DVD title. It has a check state, but shows no box for it.
class MxDVDChapterItemContainer : public MxSourceGroupItem
{
    Q_OBJECT

public:
    explicit MxDVDChapterItemContainer(MxVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override { return Type_DVDChapterItemContainer; }
    bool isContainDVDItem() const override { return true; }

    QVariant data(const QString& key, int role) const override;
    Qt::ItemFlags flags(const QString& key) const override;
};
