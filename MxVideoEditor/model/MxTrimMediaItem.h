#pragma once

#include "MxVideoEditor/model/MxMediaItem.h"

class MxTrimItem;

// One segment of a trim: a copy of the source with a start and a length of its own. In a merged trim it has neither
// outputs nor a check box.
class MxTrimMediaItem : public MxMediaItem
{
    Q_OBJECT

public:
    // The parent is the trim. Without one the segment shows nothing and takes no edit.
    explicit MxTrimMediaItem(MxVideoModel* model, QObject* parent);

    // Start and end are seconds of the source.
    bool initFromSegment(MxTrimMediaItem* segment, double start, double end, bool keepOwnOutput,
                         const QModelIndex& profileIndex);
    bool initFromTrim(MxTrimItem* trim, double start, double end, const QModelIndex& profileIndex);
    bool initFromSource(MxVideoModelItem* source, double start, double end, const QModelIndex& profileIndex);

    ItemType itemType() const override;
    void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark) override;
    bool setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                         bool quiet, QString& error) override;
    MxMediaOutputItemContainer* activeOutputs() const override;
    bool isConvertExecutable(QString& error, QString outDir) override;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

private:
    bool isMerged() const;
    bool cutFrom(MxVideoModelItem* source, const MxVideoModelItem* row, double start, double end);

    QPointer<MxTrimItem> m_parentTrim;
};
