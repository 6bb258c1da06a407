#pragma once

#include "MxVideoEditor/model/MxVideoModelItemContainer.h"

#include <memory>

class MxMediaInputItem;

// One source cut into MxTrimMediaItem segments. A merged trim converts them all into one file; otherwise it only groups
// them, and each is an entry with an output of its own.
class MxTrimItem : public MxVideoModelItemContainer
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
    void onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state) override;

    int inputList(const CIInput** inputs, int max) override;
    // Only a merged trim takes settings, and only those that have 3D output on.
    bool updateInputData(const CIInput* input, const MxCropHelper* crop, const MxWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark) override;
    bool isAllInput3DSource() const override;
    bool isContainDVDItem() const override;
    bool isContainBDItem() const override;
    int getKeepOriginalFrameRateValue() const override;

    bool setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                         bool quiet, QString& error) override;
    bool checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage,
                              QString& error) override;
    bool onPrevOutputItemChanged(MxVideoModelItem* output, const MxProfileItem* profile, bool selectAudio, bool quiet,
                                 QString& error) override;
    MxMediaOutputItemContainer* activeOutputs() const override;

    bool isConvertExecutable(QString& error, QString outDir) override;
    double calcConvertTime() const override;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

protected:
    void pushCheckState(Qt::CheckState state) override;
    void childrenRearranged() override;

private:
    // The inputs of the segments when they make one file; otherwise none.
    QList<MxMediaInputItem*> mergedInputs() const;
    void initOutput(const QModelIndex& profileIndex);

    std::unique_ptr<MxMediaInputItem> m_inputItem;
    std::unique_ptr<MxMediaOutputItemContainer> m_outputContainer;
    bool m_merge = false;
    QString m_baseName; // Of the segments' names.
};
