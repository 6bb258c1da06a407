#pragma once

#include "MxVideoEditor/MxExport.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class MxVideoModelItem;
class QModelIndex;
class QTime;

namespace Ui {
class MxVideoEditor;
}

// The classic editor: effects, trim, crop and watermark of one entry on four tabs, below a preview of the source and of
// the result.
//
// A host embeds it in a window of its own, calls Init(), and writes the result back with GetEditParams(). Until then
// the entry and its files stay as they are. The editor tells neither the entry nor the model of a change, and applies
// nothing to other entries; both are up to the host.
class MX_EXPORT MxVideoEditor : public QFrame
{
    Q_OBJECT

public:
    enum Tab { EffectTab, TrimTab, CropTab, WatermarkTab };

    explicit MxVideoEditor(QWidget* parent = nullptr);
    ~MxVideoEditor() override;

    // The page is a Tab. False for a row that has no source of its own, or no output.
    bool Init(const QModelIndex& index, int page);
    // Replaces the whole input of the row with the edited one. applyToAll tells that the user wants the effects for
    // every entry.
    bool GetEditParams(const QModelIndex& index, bool& applyToAll);
    bool isParamsChanged();

    // Answers whether the sound is on. The value is in percent.
    bool previewVolume(int& value);
    void setPreviewVolume(bool soundOn, int value);
    // Takes away everything that concerns the picture, for good.
    void setAudioMode();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void resetCurrentPage();
    void resetAll();

signals:
    void gotOutputLog(const QString& text);

protected slots:
    // The preview.
    void on_showSourceClicked(bool show);
    void on_showRenderClicked(bool show);
    void on_showAudioClicked(bool show);
    void on_aspectRatioChanged(int entry);
    void on_play();
    void on_playTrim();
    void on_pause();
    void on_stepFrame();
    void on_stop();
    void on_speakerOn();
    void on_speakerOff();
    void on_playPosPreChanged(int action);
    void on_playPosChanged(int seconds);
    void onGotOutputOriginal();
    void onGotOutputRender();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool failed);
    void onProgressChanged(int seconds);
    void on3DSettingChanged();

    // The Effect tab.
    void on_effectChanged();
    void on_hueChanged(int value);
    void on_contrastChanged(int value);
    void on_brightnessChanged(int value);
    void on_saturationChanged(int value);
    void on_volumeChanged(int value);
    void on_effectReset();

    // The Trim tab.
    void on_trimStartChanged(const QTime& time);
    void on_trimEndChanged(const QTime& time);
    void on_trimLengthChanged(const QTime& time);
    void onTrimStartChanged(int seconds);
    void onTrimEndChanged(int seconds);
    void on_trimStart();
    void on_trimEnd();
    void on_trimChanged();
    void on_trimReset();

    // The Crop tab.
    void on_cropLeftChanged(int value);
    void on_cropTopChanged(int value);
    void on_cropWidthChanged(int value);
    void on_cropHeightChanged(int value);
    void on_cropChanged();
    void onKeepAspectRatioStateChanged(int state);
    void onAspectRatioModeCurrentIndexChanged(int entry);
    void onProcKeepAspectRatio(bool leaveZone);
    void onOrgVideoFocusRectChanged(const QRect& zone);
    void on_cropReset();

    // The Watermark tab.
    void on_chkWatermarkEnableStateChanged(int state);
    void on_radioWatermarkTextToggled(bool checked);
    void on_radioWatermarkPicToggled(bool checked);
    void on_edtWatermarkTextEdited(const QString& text);
    void on_btnWatermarkTextFontClicked();
    void on_btnWatermarkTextColorClicked();
    void on_btnWatermarkPicSelClicked();
    void on_spinWatermarkLeftChanged(int value);
    void on_spinWatermarkTopChanged(int value);
    void on_spinWatermarkWidthChanged(int value);
    void on_spinWatermarkHeightChanged(int value);
    void on_spinWatermarkTransparentChanged(int percent);
    void onOutVideoFocusRectChanged(const QRect& zone);
    void on_watermarkChanged();
    void on_watermarkReset();

protected:
    // Without keepTrim the whole source plays. Does nothing, and answers true, while there is a preview.
    bool InitFFPreview(bool keepTrim);
    void UpdatePlayPos(int seconds, int total);
    void enableVideoEffect(bool enable);

    void changeEvent(QEvent* event) override;

private:
    struct Q_DECL_HIDDEN Parts;

    void connectPreview();
    void connectEffectAndTrimTabs();
    void connectCropTab();
    void connectWatermarkTab();
    void setUpViewers();
    void showPreviewStopped();

    std::unique_ptr<Ui::MxVideoEditor> m_form;
    std::unique_ptr<Parts> m_parts;
    QPointer<MxVideoModelItem> m_editItem;
};
