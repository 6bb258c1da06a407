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
    // The settings that a segment takes from its trim, such as the volume that "Apply to all" gives to top-level rows
    // only, until an edit of the segment's own gives it a value of its own. That value stays, whatever it is: also the
    // one that the segment was cut with.
    enum Setting {
        VideoEffects = 0x01,
        Sound = 0x02,
        Crop = 0x04,
        RotateFlip = 0x08,
        Enhance = 0x10,
        Watermark = 0x20,
    };
    Q_DECLARE_FLAGS(Settings, Setting)

    // The parent is the trim. Without one the segment shows nothing and takes no edit.
    explicit MxTrimMediaItem(MxVideoModel* model, QObject* parent);

    // Start and end are seconds of the source.
    bool initFromSegment(MxTrimMediaItem* segment, double start, double end, bool keepOwnOutput,
                         const QModelIndex& profileIndex);
    bool initFromTrim(MxTrimItem* trim, double start, double end, const QModelIndex& profileIndex);
    bool initFromSource(MxVideoModelItem* source, double start, double end, const QModelIndex& profileIndex);

    // What the segment is written, played and edited with: its own settings, and its trim's for the others.
    CIInput writtenInput() const;
    // The watermark settings that go with the watermark of writtenInput().
    const MxWatermarkHelper* writtenWatermark() const;
    // Called by an editor for each setting that it changes on this segment.
    void holdOwnSettings(Settings settings) { m_ownSettings |= settings; }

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
    // The settings that edits of the segment's own have set. A segment cut again from a segment keeps them, so that
    // what the trim took in between reaches the others as before.
    Settings m_ownSettings;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MxTrimMediaItem::Settings)

// What a row is written, played and edited with. Only a segment differs from its own input, by what its trim passes on.
CIInput writtenInputOf(MxVideoModelItem& row);
const MxWatermarkHelper* writtenWatermarkOf(MxVideoModelItem& row);
