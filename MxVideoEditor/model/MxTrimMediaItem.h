#pragma once

#include "FfmpegWrapper/CIInput.h"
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

    // What the segment is written and played with: its own settings, and each that its trim has taken since the
    // segment was cut, such as the volume that "Apply to all" gives to top-level rows only.
    CIInput writtenInput() const;
    // The watermark settings that go with the watermark of writtenInput().
    const MxWatermarkHelper* writtenWatermark() const;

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
    bool takesTrimWatermark() const;

    QPointer<MxTrimItem> m_parentTrim;
    // The settings that the segment had in common with its trim when it was cut. A segment cut again from a segment
    // keeps those of the first cut, so that what its trim took in between still reaches it.
    CIInput m_settingsAtCut;
};
