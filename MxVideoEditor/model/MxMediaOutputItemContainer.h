#pragma once

#include "MxVideoEditor/model/MxVideoModelItemContainer.h"

#include <memory>

class MxMediaInputItem;
class MxMediaOutputItem;

// The outputs of one row, its owner. With several it is a row of its own, named "Outputs"; a single output shows on the
// owner's line instead. It never loses its last output.
class MxMediaOutputItemContainer : public MxVideoModelItemContainer
{
    Q_OBJECT

public:
    explicit MxMediaOutputItemContainer(MxVideoModel* model, QObject* parent = nullptr);
    // With one output, which has no profile yet.
    static std::unique_ptr<MxMediaOutputItemContainer> createFor(MxVideoModelItem* owner);

    bool isShown() const { return itemCount() > 1; }
    QList<MxMediaOutputItem*> outputs(bool checkedOnly = false) const;
    MxMediaOutputItem* firstOutput() const;
    // Null when there are several.
    MxMediaOutputItem* singleOutput() const;
    // The row is where this container appears under its owner.
    bool addOutput(int row);

    // What every kind of owner does with its outputs.
    bool setSingleProfile(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                          bool quiet, QString& error);
    void applyWatermarkTo(MxMediaInputItem* input, const CIInput* source, const MxWatermarkHelper* watermark) const;
    bool canConvert(const QList<MxMediaInputItem*>& inputs, const QString& outDir, QString& error) const;
    QVariant ownerData(const QString& key, int role) const;
    bool setOwnerData(const QString& key, const QVariant& value, int role);
    Qt::ItemFlags ownerFlags(const QString& key) const;

    ItemType itemType() const override;
    bool removeItemNotify(MxVideoModelItem* item) override;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

private:
    MxMediaOutputItem* createOutput(MxVideoModelItem* owner);
    void endShownChange(RowChange change, void (MxVideoModelItem::*end)(RowChange));
};
