#pragma once

#include "MxVideoEditor/model/MxJoinedItem.h"

#include <memory>

class MxMediaItem;

// One source cut into MxTrimMediaItem segments. A merged trim converts them all into one file; otherwise it only groups
// them, and each is an entry with an output of its own.
class MxTrimItem : public MxJoinedItem
{
    Q_OBJECT

public:
    explicit MxTrimItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxTrimItem() override;

    // A trim is filled once, by one of these two, before it gets its segments.
    bool initFromSource(MxVideoModelItem* source, bool merge, const QModelIndex& profileIndex);
    bool initFromTrim(MxTrimItem* oldTrim, bool merge, bool keepOutput, const QModelIndex& profileIndex);

    bool isMerged() const { return m_merge; }
    // The uncut source.
    MxMediaInputItem* inputItem() const { return m_inputItem.get(); }
    CIInput* sourceInput() const;
    // Numbers the segments, and those of their outputs that the user has not named, in row order.
    void updateSegmentNames();

    ItemType itemType() const override;

    bool updateInputData(const CIInput* input, const MxCropHelper* crop, const MxWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark) override;
    bool isAllInput3DSource() const override;
    bool isContainDVDItem() const override;
    bool isContainBDItem() const override;

    bool setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                         bool quiet, QString& error) override;
    bool checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage,
                              QString& error) override;
    MxMediaOutputItemContainer* activeOutputs() const override;

    bool isConvertExecutable(QString& error, QString outDir) override;

protected:
    QList<MxMediaInputItem*> joinedInputs() const override;
    void childrenRearranged() override;

private:
    QList<MxMediaItem*> segments() const;
    void initOutput(const QModelIndex& profileIndex);

    std::unique_ptr<MxMediaInputItem> m_inputItem;
    bool m_merge = false;
    QString m_baseName; // Of the segments' names.
};
