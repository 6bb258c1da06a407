/*
 * Routes the signals of the form's controls to the page objects, most slots being a single call.
 * The pages and the preview are built around one m_copy, so an edit made on a page is what the
 * preview and applyToItem() see. m_isLoaded tells whether that copy stands for a row, and
 * m_childIndex which part of it. Moving to another row is only requested by a signal here;
 * setEditItem() does the loading.
 */
#pragma once

#include "MxVideoEditor/MxVideoEditDialog.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/editors/common/CropPage.h"
#include "MxVideoEditor/editors/common/EditorPreview.h"
#include "MxVideoEditor/editors/common/EffectPage.h"
#include "MxVideoEditor/editors/common/WatermarkPage.h"
#include "MxVideoEditor/editors/common/WorkingCopy.h"
#include "MxVideoEditor/editors/sixpage/EnhancePage.h"
#include "MxVideoEditor/editors/sixpage/Page3D.h"
#include "MxVideoEditor/editors/sixpage/PageSwitcher.h"
#include "MxVideoEditor/editors/sixpage/PlayerBar.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class MxVideoModel;

// The editing panel of MxVideoEditDialog. It edits a copy of one row, or of one part of a row that joins several, and
// leaves the row alone until applyToItem().
//
// The rules of each page are in that page's class. MxVideoEditorEx.cpp loads, compares and applies;
// MxVideoEditorExPages.cpp connects the controls and passes their edits on; MxVideoEditorExPreview.cpp plays.
class MxVideoEditorEx : public QFrame
{
    Q_OBJECT

public:
    explicit MxVideoEditorEx(QWidget* parent = nullptr);
    ~MxVideoEditorEx() override;

    // False, and an editor with nothing to edit, for a row that cannot be edited.
    bool setEditItem(MxVideoModelItem* item);
    // Null before a row is set, and again once the row has been destroyed.
    MxVideoModelItem* editItem() const;
    // Compares only the pages that are available, and answers false for a row that has left the
    // model.
    bool isModified() const;
    // False when nothing is loaded, when the row has left the model, or when the row refuses the
    // update.
    bool applyToItem();

    // Pages are named by their EditPage codes.
    bool isPageEnabled(int code) const { return m_pages.isPageEnabled(code); }
    // Unlike the onShow slots, this asks a product parameter before it opens the 3D page.
    void openPage(int code);
    int currentPageType() const { return m_pages.currentPage(); }

    void stopPreviewAndRelease();
    // Answers whether the sound is on.
    bool previewVolume(int& value) const;
    void setPreviewVolume(bool on, int value);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void gotOutputLog(const QString& text);
    // Emitted after settings have been applied to all items, among other cases.
    void editSettingChanged();
    // Emitted once the new part is loaded and the controls show it, so a receiver may read the
    // editor at once.
    void previewchilditemchanged();
    // The user asks for the previous or the next row.
    void currentSelectChange(const QModelIndex& index);

public slots:
    void onShowRotatePage() { m_pages.switchToPage(EditPage::Rotate); }
    void onShow3DPage() { m_pages.switchToPage(EditPage::Stereo3D); }
    void onShowCropPage() { m_pages.switchToPage(EditPage::Crop); }
    void onShowEffectPage() { m_pages.switchToPage(EditPage::Effect); }
    void onShowWatermarkPage() { m_pages.switchToPage(EditPage::Watermark); }
    // The volume control belongs to the Effect page, so there is no separate page to show.
    void onShowAudioPage() { onShowEffectPage(); }
    void onShowEnhancePage() { m_pages.switchToPage(EditPage::Enhance); }
    // Does nothing for a row that is edited as a whole, or for the part already shown.
    void onPreviewChildItemChanged(int row);
    void onBtnApplyToAllClicked();
    // Resets the page on show and no other; onAllSettingReset() is the slot for all of them.
    void onBtnRestoreDefaultsClicked() { resetPage(currentPageType()); }
    void onAllSettingReset();
    // Each does what its button would, and so nothing while that is disabled.
    void startPreview();
    void pausePreview();
    void stopPreview();

protected slots:
    // The preview.
    void onBtnPlayClicked();
    void onBtnPauseClicked() { m_preview.pause(); }
    void onBtnStepFrameClicked() { m_preview.stepFrame(); }
    void onBtnStopClicked() { m_preview.stop(); }
    // The buttons show the present state, so a click on the one for sound on turns the sound off,
    // and the other way round.
    void onBtnSpeakerOnClicked() { setSoundOn(false); }
    void onBtnSpeakerOffClicked() { setSoundOn(true); }
    void onPreviewVolumeChanged() { m_preview.sendVolume(); }
    void onPreviewStarted();
    void onPreviewPaused() { m_playerBar.showPaused(); }
    void onPreviewStopped(bool failed);
    void onProgressChanged(int seconds);
    // A seek has two steps: this one as the position is about to change, and finishSeek() with the
    // second that was chosen.
    void onPlaySeekingBarPlayPosPreChanged(int /*action*/) { m_preview.beginSeek(); }
    void onPlaySeekingBarPlayPosChanged(int seconds) { m_preview.finishSeek(seconds); }
    void onGotOutputOriginal();
    void onGotOutputRender();

    // The 3D page.
    void on3DEnableStateChanged(int /*state*/) { on3DOutputTypeChanged(); }
    void on3DOutputTypeChanged();
    void onSlider3DDepthChanged(int depth);
    void onSpin3DDepthChanged(int /*depth*/) { on3DSettingChanged(); }
    void on3DSettingChanged();
    void on3DSettingReset();

    // The Crop page.
    void onSpinCropLeftChanged(int value) { m_cropPage.editRect(RectSpins::Left, value); }
    void onSpinCropTopChanged(int value) { m_cropPage.editRect(RectSpins::Top, value); }
    void onSpinCropWidthChanged(int value) { m_cropPage.editRect(RectSpins::Width, value); }
    void onSpinCropHeightChanged(int value) { m_cropPage.editRect(RectSpins::Height, value); }
    void onZoomModeCurrendIndexChanged(int entry) { m_cropPage.chooseZoomMode(entry); }
    // Anything but a full check counts as off; the same goes for the watermark's enable box.
    void onKeepAspectRatioStateChanged(int state) { m_cropPage.keepAspectRatio(state == Qt::Checked); }
    void onAspectRatioModeCurrentIndexChanged(int entry) { m_cropPage.chooseRatioMode(entry); }
    void onProcKeepAspectRatio(bool leaveZone) { m_cropPage.applyAspectRatio(leaveZone); }
    // The zone dragged in the source viewer enters the crop page here, while typed numbers come in
    // through editRect().
    void onOrgVideoFocusRectChanged(const QRect& zone) { m_cropPage.takeZone(zone); }
    void onCropSettingChanged();
    void onCropSettingReset() { m_cropPage.reset(); }

    // The Effect page.
    void onSliderHueChanged(int /*value*/) { onEffectSettingChanged(); }
    void onSpinHueChanged(int value) { m_effectPage.moveSlider(EffectPage::Hue, value); }
    void onSliderContrastChanged(int /*value*/) { onEffectSettingChanged(); }
    void onSpinContrastChanged(int value) { m_effectPage.moveSlider(EffectPage::Contrast, value); }
    void onSliderBrightnessChanged(int /*value*/) { onEffectSettingChanged(); }
    void onSpinBrightnessChanged(int value) { m_effectPage.moveSlider(EffectPage::Brightness, value); }
    void onSliderSaturationChanged(int /*value*/) { onEffectSettingChanged(); }
    void onSpinSaturationChanged(int value) { m_effectPage.moveSlider(EffectPage::Saturation, value); }
    void onEffectSettingChanged();
    void onEffectSettingReset();
    // Follows the same pairing, but its slider reports an audio change instead of an effect
    // change.
    void onSpinOutputVolumeChanged(int percent) { m_effectPage.moveSlider(EffectPage::Volume, percent); }
    void onSliderOutputVolumeChanged(int /*percent*/) { onAudioSettingChanged(); }
    void onAudioSettingChanged();
    void onAudioSettingReset();

    // The Watermark page.
    void onOutVideoFocusRectChanged(const QRect& zone) { m_watermarkPage.takeZone(zone); }
    void onChkWatermarkEnableStateChanged(int state) { m_watermarkPage.enable(state == Qt::Checked); }
    // When the choice moves to text, this slot gets true and the picture's slot gets false. Both
    // then call switchMode(true), so switchMode() has to bear being called twice with the same
    // mode.
    void onRadioWatermarkTextToggled(bool checked) { m_watermarkPage.switchMode(checked); }
    void onRadioWatermarkPicToggled(bool checked) { m_watermarkPage.switchMode(!checked); }
    void onEdtWatermarkTextEdited(const QString& text) { m_watermarkPage.editText(text); }
    void onBtnWatermarkTextFontClicked() { m_watermarkPage.chooseFont(); }
    void onBtnWatermarkTextColorClicked() { m_watermarkPage.chooseColor(); }
    void onBtnWatermarkPicSelClicked() { m_watermarkPage.choosePicture(); }
    void onSpinWatermarkLeftChanged(int value) { m_watermarkPage.editRect(RectSpins::Left, value); }
    void onSpinWatermarkTopChanged(int value) { m_watermarkPage.editRect(RectSpins::Top, value); }
    void onSpinWatermarkWidthChanged(int value) { m_watermarkPage.editRect(RectSpins::Width, value); }
    void onSpinWatermarkHeightChanged(int value) { m_watermarkPage.editRect(RectSpins::Height, value); }
    void onSpinWatermarkTransparentChanged(int percent) { m_watermarkPage.editTransparency(percent); }
    void onWatermarkSettingChanged();
    void onWatermarkSettingReset() { m_watermarkPage.reset(); }

    // The Rotate page.
    void onBtnLRotateClicked();
    void onBtnRRotateClicked();
    void onBtnHFlipClicked();
    void onBtnVFlipClicked();
    void onRotateAndFlipSettingChhanged();
    void onRotateAndFlipSettingReset();

    // The Enhance page.
    void onEhQualityChanged(int state) { setEnhancement(&CIEnhance::quality, state); }
    void onEhBrigtnessChanged(int state) { setEnhancement(&CIEnhance::brightness, state); }
    void onEhRmNoiseChanged(int state) { setEnhancement(&CIEnhance::removeNoise, state); }
    void onEhDeshakingChanged(int state) { setEnhancement(&CIEnhance::deshake, state); }
    // Only these three boxes have a description; the deshaking box has no entry in
    // EnhancePage::Description.
    void onEhQualityHovered() { m_enhancePage.describe(EnhancePage::Quality); }
    void onEhBrigtnessHovered() { m_enhancePage.describe(EnhancePage::Brightness); }
    void onEhRmNoiseHovered() { m_enhancePage.describe(EnhancePage::NoiseRemoval); }
    void onEnReset();

    // m_prevItem may be null by now; requestSelection() emits nothing unless the model still lists
    // the row.
    void onBtnPreClicked() { requestSelection(m_prevItem); }
    void onBtnNextClicked() { requestSelection(m_nextItem); }
    void updateMainwindow3DInfo();
    // Both viewers share one handler for a change of size.
    void onOrgWdgSizeChanged(const QSize& size) { onOutWdgSizeChanged(size); }
    void onOutWdgSizeChanged(const QSize& size);

protected:
    void changeEvent(QEvent* event) override;

private:
    void connectFrame();
    void connectPreview();
    void connect3DPage();
    void connectCropPage();
    void connectEffectPage();
    void connectWatermarkPage();
    void connectRotateAndEnhancePages();

    // To be checked before the row is used, as the model or the row may have gone since
    // setEditItem().
    bool isItemListed() const;
    // True while m_copy holds one part of a row that joins several, and not the row's own input.
    bool isChildMode() const { return m_childIndex >= 0; }
    // Fills m_copy and settles m_childIndex. It neither sets m_isLoaded nor touches a control, so
    // callers store the result and then call refreshFromInput().
    bool loadEditTarget();
    void fillChildList();
    // Expects m_isLoaded and m_copy to be up to date, and brings the pages, the player bar, the
    // information panel and the viewers in line with them.
    void refreshFromInput();
    void fillInfoPanel();
    void requestSelection(const MxVideoModelItem* item);

    void resetPage(int code);
    void setEnhancement(int CIEnhance::*flag, int state);

    void refreshViewers();
    void setupViewers();
    bool rendersPicture() const;
    void createPreview();
    void setSoundOn(bool on);

    // Must stay the first of these members: the pages and the preview are constructed from its
    // widgets, and members are built in the order of declaration and destroyed in reverse.
    std::unique_ptr<Ui::MxVideoEditorEx> m_form;
    // Must stay ahead of the pages and the preview, which are handed it in their constructors.
    WorkingCopy m_copy;
    PageSwitcher m_pages;
    Page3D m_page3D;
    CropPage m_cropPage;
    EffectPage m_effectPage;
    WatermarkPage m_watermarkPage;
    EnhancePage m_enhancePage;
    PlayerBar m_playerBar;
    EditorPreview m_preview;

    // The model and the rows are not owned here. A QPointer turns null when its object is
    // destroyed, which the checks before each use rely on.
    QPointer<MxVideoModel> m_videoModel;
    QPointer<MxVideoModelItem> m_editItem;
    // The neighbours as they were when the row was loaded; they are not looked up again when the
    // list changes.
    QPointer<MxVideoModelItem> m_prevItem;
    QPointer<MxVideoModelItem> m_nextItem;
    // The row of the part being edited, or -1 when the row is edited as a whole or no part has
    // been chosen yet.
    int m_childIndex = -1;
    // While this is false, m_copy may still hold the values of an earlier row and must not be
    // shown or applied.
    bool m_isLoaded = false;
    bool m_isPreviewStopped = false;
    bool m_areViewersSetUp = false;
};
