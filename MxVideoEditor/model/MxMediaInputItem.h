#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/model/MxCropHelper.h"
#include "MxVideoEditor/model/MxWatermarkHelper.h"

// The source side of an entry: its address, the engine's input record, and the settings kept beside that record. It is
// a row of its own only as a copy inside a merged row.
class MxMediaInputItem : public MxVideoModelItem
{
    Q_OBJECT

public:
    static constexpr QSize ThumbnailSize{160, 120};

    explicit MxMediaInputItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxMediaInputItem() override;

    // An input is filled once, by one of these three.
    bool loadFile(const QString& path, QString& error, bool requireAudio);
    // Safe on any thread. It only fails for an address that is too long for the engine's record.
    bool loadFromMediaInfo(const QString& path, const AVFileMediaInfo& info, QImage thumbnail, bool useThumbnail);
    bool copyFrom(MxVideoModelItem* other);

    // A plain path, or a disc or device address.
    QString path() const { return m_path; }
    static QString pathOf(const CIInput& input);
    bool isDVDSource() const;
    bool isBDSource() const;

    void set3DOutput(int type, int depth, int swapLeftRight);
    // Takes the profile's 3D output setting.
    bool applyProfile(const QModelIndex& profileIndex, const MxProfileItem* profile);
    // A width or height of 0 stands for the source's own frame.
    bool applyWatermark(const CIInput* source, const MxWatermarkHelper* watermark, int frameWidth, int frameHeight);
    bool checkOutputUsablity(MxVideoModelItem* output, QString& error) const;

    ItemType itemType() const override;
    QString name() const override;
    QImage thumbnail() const override;
    QImage decorationThumbnail() const override;
    void saveSnapshotPicture(QImage picture, bool setAsThumbnail) override;

    using MxVideoModelItem::input;
    CIInput* input() override { return &m_input; }
    MxCropHelper* mxCropHelper() override { return &m_cropHelper; }
    MxWatermarkHelper* mxWatermarkHelper() override { return &m_watermarkHelper; }
    int inputList(const CIInput** inputs, int max) override;
    bool updateInputData(const CIInput* source, const MxCropHelper* crop, const MxWatermarkHelper* watermark) override;
    bool isAllInput3DSource() const override;
    int getKeepOriginalFrameRateValue() const override;

    bool setAudioTrack(int stream) override;
    bool setSubtitleTrack(int stream) override;
    void getAudioInputsEx(QMap<int, CI_AudioInfo>** map) override;
    void getSubtitleEx(QMap<int, CI_Subtitle>** map) override;

    bool checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage,
                              QString& error) override;
    bool onPrevOutputItemChanged(MxVideoModelItem* output, const MxProfileItem* profile, bool selectAudio, bool quiet,
                                 QString& error) override;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

private:
    QSize frameOrSourceSize(const QSize& frame) const;
    bool takeWatermarkSettings(const MxWatermarkHelper& watermark);

    QString m_path;
    CIInput m_input;
    QMap<int, CI_AudioInfo> m_audioInfoMap;
    QMap<int, CI_Subtitle> m_subtitleInfoMap;
    MxCropHelper m_cropHelper;
    MxWatermarkHelper m_watermarkHelper;
};
