/*
 * Connects the controls of the six pages to the editor's slots and passes each change on to the
 * preview. For 3D, picture effects and volume, a slot has the page object store its controls in
 * the working input of m_copy, then m_preview sends that part and editSettingChanged is emitted; a
 * store that returns false ends the path there. Crop and watermark arrive through the changed
 * signal of their page objects, while rotation and enhancement are written straight into the
 * working input. The resets shown here fill in their values first and then send and report like a
 * user's change.
 */
#include "MxVideoEditor/editors/sixpage/MxVideoEditorEx.h"

#include "MxProfile/MxProfileItem.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/editors/RotateFlip.h"
#include "ui_MxVideoEditorEx.h"

namespace {

using Editor = MxVideoEditorEx;

} // namespace

void MxVideoEditorEx::connectFrame()
{
    const Ui::MxVideoEditorEx& form = *m_form;
    connect(form.btnRotate, &QToolButton::clicked, this, &Editor::onShowRotatePage);
    connect(form.btn3D, &QToolButton::clicked, this, &Editor::onShow3DPage);
    connect(form.btnCrop, &QToolButton::clicked, this, &Editor::onShowCropPage);
    connect(form.btnEffect, &QToolButton::clicked, this, &Editor::onShowEffectPage);
    connect(form.btnEnhance, &QToolButton::clicked, this, &Editor::onShowEnhancePage);
    connect(form.btnWatermark, &QToolButton::clicked, this, &Editor::onShowWatermarkPage);
    connect(form.cmbChildItem, &QComboBox::currentIndexChanged, this, &Editor::onPreviewChildItemChanged);
    connect(form.btnApplyToAll, &QPushButton::clicked, this, &Editor::onBtnApplyToAllClicked);
    connect(form.btnRestoreDefaults, &QPushButton::clicked, this, &Editor::onBtnRestoreDefaultsClicked);
    connect(form.btnPre, &QToolButton::clicked, this, &Editor::onBtnPreClicked);
    connect(form.btnNext, &QToolButton::clicked, this, &Editor::onBtnNextClicked);
}

// Every page reset reports for itself, so one call can emit editSettingChanged several times, and
// the Effect page alone can account for two. Listeners must not take one signal for the whole
// reset.
void MxVideoEditorEx::onAllSettingReset()
{
    for (const int code : {EditPage::Stereo3D, EditPage::Crop, EditPage::Effect, EditPage::Watermark, EditPage::Rotate,
                           EditPage::Enhance})
        resetPage(code);
}

void MxVideoEditorEx::resetPage(int code)
{
    // A disabled page keeps its settings: a reset of all pages passes over those that the present
    // entry cannot use.
    if (!isPageEnabled(code))
        return;

    // A code without a case here does nothing, so a new page needs its own case as well as an
    // entry in the list of onAllSettingReset.
    switch (code) {
    case EditPage::Stereo3D:
        on3DSettingReset();
        break;
    case EditPage::Crop:
        onCropSettingReset();
        break;
    // This page holds picture effects and volume, which are stored and sent separately, so each
    // needs its own reset.
    case EditPage::Effect:
        onEffectSettingReset();
        onAudioSettingReset();
        break;
    case EditPage::Watermark:
        onWatermarkSettingReset();
        break;
    case EditPage::Rotate:
        onRotateAndFlipSettingReset();
        break;
    case EditPage::Enhance:
        onEnReset();
        break;
    }
}

void MxVideoEditorEx::connect3DPage()
{
    const Ui::MxVideoEditorEx& form = *m_form;
    connect(form.chk3DEnable, &QCheckBox::stateChanged, this, &Editor::on3DEnableStateChanged);
    // A radio button emits toggled when it goes off as well as when it goes on. Switching from one
    // kind to the other therefore runs the slot twice, which does no harm because it reads the
    // whole page afresh each time.
    for (QRadioButton* kind : {form.radio3DAnaglyph, form.radio3DSplitScreen})
        connect(kind, &QRadioButton::toggled, this, &Editor::on3DOutputTypeChanged);
    for (QRadioButton* layout : {form.radio3DSideHalf, form.radio3DSide, form.radioTopBottomHalf, form.radioTopBottom})
        connect(layout, &QRadioButton::toggled, this, &Editor::on3DSettingChanged);
    connect(form.cmb3DAnaglyph, &QComboBox::currentIndexChanged, this, &Editor::on3DSettingChanged);
    connect(form.chk3DSwitchLR, &QCheckBox::stateChanged, this, &Editor::on3DSettingChanged);
    connect(form.slider3DDepth, &QSlider::valueChanged, this, &Editor::onSlider3DDepthChanged);
    connect(form.spin3DDepth, &QSpinBox::valueChanged, this, &Editor::onSpin3DDepthChanged);
}

void MxVideoEditorEx::on3DOutputTypeChanged()
{
    // This also runs while load3DControls sets the radio buttons. The controls are then brought up
    // to date, but store refuses and nothing is sent.
    m_page3D.update3DControls();
    on3DSettingChanged();
}

void MxVideoEditorEx::onSlider3DDepthChanged(int depth)
{
    // Only the spin box is set, because the depth is read from there. When store later moves the
    // slider to the same number, setValue finds no change and emits nothing, so the two do not
    // call each other forever: a slider moved to 8 sets the box to 8, and the slider is already
    // there.
    m_form->spin3DDepth->setValue(depth);
}

void MxVideoEditorEx::on3DSettingChanged()
{
    // Loading an entry changes these controls one after the other. Stopping here keeps half-loaded
    // values from the preview and keeps an entry that is merely being shown from being reported as
    // edited.
    if (!m_page3D.store(m_copy.m_workingInput))
        return;
    m_preview.send3D();
    m_preview.updateOutput3D();
    fillInfoPanel();
    emit editSettingChanged();
}

// Goes back to the 3D values of the entry's profile, which need not mean that 3D is off. Without
// an entry, a model or a profile there is nothing to go back to, and the page stays as it is.
void MxVideoEditorEx::on3DSettingReset()
{
    const MxProfileModel* profiles = m_editItem && m_videoModel ? m_videoModel->profileModel() : nullptr;
    const MxProfileItem* profile = profiles ? profiles->profileByModelIndex(m_editItem->profileIndex()) : nullptr;
    if (!profile)
        return;
    // While this call fills the page, store refuses every change, so the slot has to be called by
    // hand once it has returned. With a profile whose type is Type3D::Off the page then shows the
    // default depth of 5, but the input gets 0.
    m_page3D.load3DControls(profile->output3DType, profile->depth3D, profile->swapLeftRight);
    on3DSettingChanged();
}

void MxVideoEditorEx::connectCropPage()
{
    const Ui::MxVideoEditorEx& form = *m_form;
    connect(form.spinCropLeft, &QSpinBox::valueChanged, this, &Editor::onSpinCropLeftChanged);
    connect(form.spinCropTop, &QSpinBox::valueChanged, this, &Editor::onSpinCropTopChanged);
    connect(form.spinCropWidth, &QSpinBox::valueChanged, this, &Editor::onSpinCropWidthChanged);
    connect(form.spinCropHeight, &QSpinBox::valueChanged, this, &Editor::onSpinCropHeightChanged);
    connect(form.cmbZoomMode, &QComboBox::currentIndexChanged, this, &Editor::onZoomModeCurrendIndexChanged);
    connect(form.chkKeepAspectRatio, &QCheckBox::stateChanged, this, &Editor::onKeepAspectRatioStateChanged);
    connect(form.cmbAspectRatioMode, &QComboBox::currentIndexChanged, this,
            &Editor::onAspectRatioModeCurrentIndexChanged);
    connect(form.frmOrgVideoViewer, &KvVideoOperationViewer::focusRectChanged, this,
            &Editor::onOrgVideoFocusRectChanged);
    // Of the connections made here, only this one leads to onCropSettingChanged, which updates the
    // preview and reports the edit. A new crop control has to end in CropPage::changed to have the
    // same effect.
    connect(&m_cropPage, &CropPage::changed, this, &Editor::onCropSettingChanged);
}

// Stores nothing itself, unlike the slots for 3D and effects: it only passes on what m_cropPage
// has announced.
void MxVideoEditorEx::onCropSettingChanged()
{
    m_preview.sendCrop();
    emit editSettingChanged();
}

void MxVideoEditorEx::connectEffectPage()
{
    const Ui::MxVideoEditorEx& form = *m_form;
    connect(form.sliderBrightness, &QSlider::valueChanged, this, &Editor::onSliderBrightnessChanged);
    connect(form.spinBrightness, &QSpinBox::valueChanged, this, &Editor::onSpinBrightnessChanged);
    connect(form.sliderContrast, &QSlider::valueChanged, this, &Editor::onSliderContrastChanged);
    connect(form.spinContrast, &QSpinBox::valueChanged, this, &Editor::onSpinContrastChanged);
    connect(form.sliderSaturation, &QSlider::valueChanged, this, &Editor::onSliderSaturationChanged);
    connect(form.spinSaturation, &QSpinBox::valueChanged, this, &Editor::onSpinSaturationChanged);
    connect(form.sliderHue, &QSlider::valueChanged, this, &Editor::onSliderHueChanged);
    connect(form.spinHue, &QSpinBox::valueChanged, this, &Editor::onSpinHueChanged);
    // The check box has no partner to be kept in step with, so it goes directly to the slot that
    // stores the picture effects.
    connect(form.chkDeinterlacing, &QCheckBox::stateChanged, this, &Editor::onEffectSettingChanged);
    connect(form.outputVolume, &QSlider::valueChanged, this, &Editor::onSliderOutputVolumeChanged);
    connect(form.spinOutputVolume, &QSpinBox::valueChanged, this, &Editor::onSpinOutputVolumeChanged);
}

void MxVideoEditorEx::onEffectSettingChanged()
{
    // On false the preview keeps the effect it has and no edit is reported.
    if (!m_effectPage.storeVideoEffect())
        return;
    m_preview.sendVideoEffect();
    emit editSettingChanged();
}

void MxVideoEditorEx::onEffectSettingReset()
{
    m_effectPage.showNeutralVideoEffect();
    // Called by hand because controls that already stand at neutral emit no signal. The input and
    // the preview are brought up to date even then.
    onEffectSettingChanged();
}

// Volume has its own store and its own message to the preview, so moving it does not send the
// picture effects again.
void MxVideoEditorEx::onAudioSettingChanged()
{
    if (!m_effectPage.storeVolume())
        return;
    m_preview.sendVolume();
    emit editSettingChanged();
}

void MxVideoEditorEx::onAudioSettingReset()
{
    m_effectPage.showFullVolume();
    // As with the picture effects, a slider already at full volume would emit nothing, hence the
    // direct call.
    onAudioSettingChanged();
}

void MxVideoEditorEx::connectWatermarkPage()
{
    const Ui::MxVideoEditorEx& form = *m_form;
    connect(form.chkWatermarkEnable, &QCheckBox::stateChanged, this, &Editor::onChkWatermarkEnableStateChanged);
    connect(form.radioWatermarkText, &QRadioButton::toggled, this, &Editor::onRadioWatermarkTextToggled);
    connect(form.radioWatermarkPic, &QRadioButton::toggled, this, &Editor::onRadioWatermarkPicToggled);
    // textEdited is emitted for the user's typing only, not for setText, so filling in the text
    // from code does not come back as an edit.
    connect(form.edtWatermarkText, &QLineEdit::textEdited, this, &Editor::onEdtWatermarkTextEdited);
    connect(form.btnWatermarkTextFont, &QToolButton::clicked, this, &Editor::onBtnWatermarkTextFontClicked);
    connect(form.btnWatermarkTextColor, &QToolButton::clicked, this, &Editor::onBtnWatermarkTextColorClicked);
    connect(form.btnWatermarkPicSel, &QToolButton::clicked, this, &Editor::onBtnWatermarkPicSelClicked);
    connect(form.spinWatermarkLeft, &QSpinBox::valueChanged, this, &Editor::onSpinWatermarkLeftChanged);
    connect(form.spinWatermarkTop, &QSpinBox::valueChanged, this, &Editor::onSpinWatermarkTopChanged);
    connect(form.spinWatermarkWidth, &QSpinBox::valueChanged, this, &Editor::onSpinWatermarkWidthChanged);
    connect(form.spinWatermarkHeight, &QSpinBox::valueChanged, this, &Editor::onSpinWatermarkHeightChanged);
    connect(form.spinWatermarkTransparent, &QSpinBox::valueChanged, this, &Editor::onSpinWatermarkTransparentChanged);
    connect(form.frmOutVideoViewer, &KvVideoOperationViewer::focusRectChanged, this,
            &Editor::onOutVideoFocusRectChanged);
    // The counterpart of CropPage::changed: the one connection here that leads to sending the
    // watermark and reporting the edit.
    connect(&m_watermarkPage, &WatermarkPage::changed, this, &Editor::onWatermarkSettingChanged);
}

void MxVideoEditorEx::onWatermarkSettingChanged()
{
    m_preview.sendWatermark();
    emit editSettingChanged();
}

void MxVideoEditorEx::connectRotateAndEnhancePages()
{
    const Ui::MxVideoEditorEx& form = *m_form;
    connect(form.btnLRotate, &QToolButton::clicked, this, &Editor::onBtnLRotateClicked);
    connect(form.btnRRotate, &QToolButton::clicked, this, &Editor::onBtnRRotateClicked);
    connect(form.btnHFlip, &QToolButton::clicked, this, &Editor::onBtnHFlipClicked);
    connect(form.btnVFlip, &QToolButton::clicked, this, &Editor::onBtnVFlipClicked);

    connect(form.chkEhQuality, &QCheckBox::stateChanged, this, &Editor::onEhQualityChanged);
    connect(form.chkEhBrigtness, &QCheckBox::stateChanged, this, &Editor::onEhBrigtnessChanged);
    connect(form.chkEhRmNoise, &QCheckBox::stateChanged, this, &Editor::onEhRmNoiseChanged);
    connect(form.chkEhDeshaking, &QCheckBox::stateChanged, this, &Editor::onEhDeshakingChanged);
    connect(form.chkEhQuality, &KvHoverCheckBox::boxHovered, this, &Editor::onEhQualityHovered);
    connect(form.chkEhBrigtness, &KvHoverCheckBox::boxHovered, this, &Editor::onEhBrigtnessHovered);
    connect(form.chkEhRmNoise, &KvHoverCheckBox::boxHovered, this, &Editor::onEhRmNoiseHovered);
}

void MxVideoEditorEx::onBtnLRotateClicked()
{
    // The turn is made in place in the working input, so it has to come before the slot that sends
    // it. The two rotate buttons differ only in the sign of the 90 degrees.
    RotateFlip::rotateBy(&m_copy.m_workingInput.rotateFlip, -90);
    onRotateAndFlipSettingChhanged();
}

void MxVideoEditorEx::onBtnRRotateClicked()
{
    RotateFlip::rotateBy(&m_copy.m_workingInput.rotateFlip, 90);
    onRotateAndFlipSettingChhanged();
}

void MxVideoEditorEx::onBtnHFlipClicked()
{
    RotateFlip::flipHorizontal(&m_copy.m_workingInput.rotateFlip);
    onRotateAndFlipSettingChhanged();
}

void MxVideoEditorEx::onBtnVFlipClicked()
{
    RotateFlip::flipVertical(&m_copy.m_workingInput.rotateFlip);
    onRotateAndFlipSettingChhanged();
}

// Shared end of the four buttons and the reset. It expects the working input to be changed
// already.
void MxVideoEditorEx::onRotateAndFlipSettingChhanged()
{
    m_preview.sendRotateFlip();
    emit editSettingChanged();
}

void MxVideoEditorEx::onRotateAndFlipSettingReset()
{
    // Angle and flip are cleared together, and no control needs to be reloaded, since the buttons
    // are wired for their clicks alone and show no state here.
    m_copy.m_workingInput.rotateFlip.angle = 0;
    m_copy.m_workingInput.rotateFlip.flip = Flip::None;
    onRotateAndFlipSettingChhanged();
}

// One body serves any of the enhancement flags, with the member pointer naming the one to set.
void MxVideoEditorEx::setEnhancement(int CIEnhance::*flag, int state)
{
    // The comparison turns a Qt check state into 1 or 0: Qt::Checked, which is 2, is stored as 1,
    // and both an unticked and a partly ticked box are stored as 0.
    m_copy.m_workingInput.enhance.*flag = state == Qt::Checked;
    m_preview.sendEnhance();
    emit editSettingChanged();
}

void MxVideoEditorEx::onEnReset()
{
    // Cleared before load, which fills the page from these very flags; the other way round the
    // boxes would show the old choice.
    m_copy.m_workingInput.enhance = {};
    m_enhancePage.load(m_copy.m_workingInput.enhance);
    // Puts the description back to the Quality entry, whichever one was described last.
    m_enhancePage.describe(EnhancePage::Quality);
    m_preview.sendEnhance();
    emit editSettingChanged();
}
