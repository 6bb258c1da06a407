#pragma once

#include "MxVideoEditor/MxExport.h"
#include "MxVideoEditor/MxVideoModelItem.h"

#include <memory>

class MxMediaInputItem;

// One source with its outputs. Its only child row is the output container, while that holds several outputs.
//
// Visible outside the library only as a base of MxDownloadItem.
class MX_EXPORT MxMediaItem : public MxVideoModelItem
{
    Q_OBJECT

public:
    explicit MxMediaItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxMediaItem() override;

    MxMediaInputItem* inputItem() const { return m_inputItem.get(); }
    MxMediaOutputItemContainer* outputContainer() const { return m_outputContainer.get(); }
    // The new output has no profile.
    bool addOutput();

    ItemType itemType() const override;
    int itemCount() const override;
    MxVideoModelItem* item(int row) const override;
    int itemIndex(const MxVideoModelItem* child) const override;

    QString name() const override;
    void setName(const QString& name) override;
    bool isDecorationThumbnailValid() const override;
    QImage decorationThumbnail() const override;
    void setDecorationThumbnail(const QImage& image) override;
    QImage thumbnail() const override;
    void setThumbnail(const QImage& image) override;
    void saveSnapshotPicture(QImage picture, bool setAsThumbnail) override;

    using MxVideoModelItem::input;
    CIInput* input() override;
    MxCropHelper* mxCropHelper() override;
    MxWatermarkHelper* mxWatermarkHelper() override;
    int inputList(const CIInput** inputs, int max) override;
    bool updateInputData(const CIInput* input, const MxCropHelper* crop, const MxWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark) override;
    bool isAllInput3DSource() const override;
    int getKeepOriginalFrameRateValue() const override;

    bool setAudioTrack(int stream) override;
    bool setSubtitleTrack(int stream) override;
    void getAudioInputsEx(QMap<int, CI_AudioInfo>** map) override;
    void getSubtitleEx(QMap<int, CI_Subtitle>** map) override;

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
    // The last step of filling a row: names the first output, and gives it and the input the profile.
    void initOutput(const QString& baseName, const QModelIndex& profileIndex, const MxProfileItem* profile);

private:
    std::unique_ptr<MxMediaInputItem> m_inputItem;
    std::unique_ptr<MxMediaOutputItemContainer> m_outputContainer;
};
