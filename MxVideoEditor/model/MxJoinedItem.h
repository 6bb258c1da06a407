#pragma once

#include "MxVideoEditor/model/MxVideoModelItemContainer.h"

#include <memory>

class MxMediaInputItem;

// What merged rows and merged trims share: outputs of their own, into which all their parts are converted one after
// another. Such a row takes its check state from its outputs, not from its parts.
class MxJoinedItem : public MxVideoModelItemContainer
{
    Q_OBJECT

public:
    explicit MxJoinedItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxJoinedItem() override;

    MxMediaOutputItemContainer* outputContainer() const { return m_outputContainer.get(); }

    int inputList(const CIInput** inputs, int max) override;
    // Only takes settings that have 3D output on or that switch it off, and of them only the 3D output: the rest is
    // that of one part, and would replace the crop, the turn and the watermark of every other.
    bool updateInputData(const CIInput* input, const MxCropHelper* crop, const MxWatermarkHelper* watermark) override;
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
    // The inputs of the parts, in the order of conversion.
    virtual QList<MxMediaInputItem*> joinedInputs() const = 0;
    // Once the output has taken the profile: gives the parts its 3D setting, and reports the change.
    void finishProfileChange(const QModelIndex& profileIndex, const MxProfileItem* profile);

private:
    std::unique_ptr<MxMediaOutputItemContainer> m_outputContainer;
};
