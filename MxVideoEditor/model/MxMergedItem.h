#pragma once

#include "MxVideoEditor/model/MxVideoModelItemContainer.h"

#include <memory>

class MxMediaInputItem;

// Several sources converted into one file. Its children are copies of their inputs, which later edits of the original
// rows do not reach, and then the output container while that holds several outputs.
class MxMergedItem : public MxVideoModelItemContainer
{
    Q_OBJECT

public:
    explicit MxMergedItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxMergedItem() override;

    // Merged and trim rows give a copy for each of their parts. Answers whether that made more than one copy.
    bool mergeItems(const QList<MxVideoModelItem*>& items);
    QList<MxMediaInputItem*> copies() const;
    MxVideoModelItem* firstVideoChild(int& row) const;
    bool isAudioOnly() const;
    bool addOutput();

    ItemType itemType() const override;
    int itemCount() const override;
    MxVideoModelItem* item(int row) const override;
    int itemIndex(const MxVideoModelItem* child) const override;
    void onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state) override;

    int inputList(const CIInput** inputs, int max) override;
    // Only takes settings that have 3D output on.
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

private:
    std::unique_ptr<MxMediaOutputItemContainer> m_outputContainer;
};
