/*
 * Connects the controls of the four tabs and passes each change to the page object that keeps the
 * matching part of the working copy. Effect changes are stored and then sent to the preview by one
 * common slot. Crop and watermark pages instead announce changes with a signal of their own, and
 * that signal leads to the sending. Trim changes reach only the trim page, except that dragging a
 * trim handle on the seeking bar also moves the preview there.
 */
#include "MxVideoEditor/MxVideoEditor.h"

#include "MxVideoEditor/editors/classic/ClassicEditorParts.h"
#include "MxVideoEditor/model/TimeText.h"
#include "ui_MxVideoEditor.h"

void MxVideoEditor::connectEffectAndTrimTabs()
{
    const Ui::MxVideoEditor& form = *m_form;
    for (QSlider* slider :
         {form.sliderBrightness, form.sliderContrast, form.sliderSaturation, form.sliderHue, form.outputVolume})
        connect(slider, &QSlider::valueChanged, this, &MxVideoEditor::on_effectChanged);
    connect(form.chkDeinterlacing, &QCheckBox::stateChanged, this, &MxVideoEditor::on_effectChanged);
    // The number boxes do not store anything themselves. They move their slider, and its signal
    // leads to on_effectChanged().
    connect(form.spxHue, &QSpinBox::valueChanged, this, &MxVideoEditor::on_hueChanged);
    connect(form.spxContrast, &QSpinBox::valueChanged, this, &MxVideoEditor::on_contrastChanged);
    connect(form.spxBrightness, &QSpinBox::valueChanged, this, &MxVideoEditor::on_brightnessChanged);
    connect(form.spxSaturation, &QSpinBox::valueChanged, this, &MxVideoEditor::on_saturationChanged);
    connect(form.spxOutputVolume, &QSpinBox::valueChanged, this, &MxVideoEditor::on_volumeChanged);

    // timeChanged() is emitted for times set by code as well, not just for typed ones.
    connect(form.tmTrimStart, &QTimeEdit::timeChanged, this, &MxVideoEditor::on_trimStartChanged);
    connect(form.tmTrimEnd, &QTimeEdit::timeChanged, this, &MxVideoEditor::on_trimEndChanged);
    connect(form.tmTrimLength, &QTimeEdit::timeChanged, this, &MxVideoEditor::on_trimLengthChanged);
    // These differ from the slots of the time boxes above, despite the similar names: they take
    // seconds rather than a QTime, and they seek.
    connect(form.trimSeekingBar, &KvTrimSeekingBar::trimStartChanged, this, &MxVideoEditor::onTrimStartChanged);
    connect(form.trimSeekingBar, &KvTrimSeekingBar::trimEndChanged, this, &MxVideoEditor::onTrimEndChanged);
    connect(form.btnTrimStart, &QToolButton::clicked, this, &MxVideoEditor::on_trimStart);
    connect(form.btnTrimEnd, &QToolButton::clicked, this, &MxVideoEditor::on_trimEnd);
}

void MxVideoEditor::on_effectChanged()
{
    // When the video effect is not stored, storeVolume() is not even called. Nothing is sent
    // unless both have succeeded.
    if (!m_parts->effectPage.storeVideoEffect() || !m_parts->effectPage.storeVolume())
        return;
    // The slot does not know which control has changed, so both groups are sent each time.
    m_parts->preview.sendVideoEffect();
    m_parts->preview.sendVolume();
}

void MxVideoEditor::on_hueChanged(int value)
{
    m_parts->effectPage.moveSlider(EffectPage::Hue, value);
}

void MxVideoEditor::on_contrastChanged(int value)
{
    m_parts->effectPage.moveSlider(EffectPage::Contrast, value);
}

void MxVideoEditor::on_brightnessChanged(int value)
{
    m_parts->effectPage.moveSlider(EffectPage::Brightness, value);
}

void MxVideoEditor::on_saturationChanged(int value)
{
    m_parts->effectPage.moveSlider(EffectPage::Saturation, value);
}

void MxVideoEditor::on_volumeChanged(int value)
{
    m_parts->effectPage.moveSlider(EffectPage::Volume, value);
}

void MxVideoEditor::on_effectReset()
{
    m_parts->effectPage.showNeutralVideoEffect();
    m_parts->effectPage.showFullVolume();
    // The box lies outside the effect values but is cleared with them, so resetAll() clears it
    // too.
    m_form->chkApplyToAll->setChecked(false);
    // Controls that already stood at their neutral values emit nothing, so the storing and sending
    // is asked for outright.
    on_effectChanged();
}

void MxVideoEditor::on_trimStartChanged(const QTime& time)
{
    m_parts->trimPage.setStart(clockSeconds(time));
}

void MxVideoEditor::on_trimEndChanged(const QTime& time)
{
    m_parts->trimPage.setEnd(clockSeconds(time));
}

void MxVideoEditor::on_trimLengthChanged(const QTime& time)
{
    m_parts->trimPage.setLength(clockSeconds(time));
}

void MxVideoEditor::onTrimStartChanged(int seconds)
{
    m_parts->trimPage.setStart(seconds);
    // Shows the frame at the handle. The preview gets the second that the bar reported, not one
    // read back from the page.
    m_parts->preview.seek(seconds);
}

void MxVideoEditor::onTrimEndChanged(int seconds)
{
    m_parts->trimPage.setEnd(seconds);
    m_parts->preview.seek(seconds);
}

void MxVideoEditor::on_trimStart()
{
    // Without an initialised preview there is no position to take over, and the click changes
    // nothing.
    if (m_parts->preview.isInitialised())
        m_parts->trimPage.setStart(m_parts->preview.position());
}

void MxVideoEditor::on_trimEnd()
{
    if (m_parts->preview.isInitialised())
        m_parts->trimPage.setEnd(m_parts->preview.position());
}

void MxVideoEditor::on_trimChanged()
{
    m_parts->trimPage.UpdateTrimRange();
}

void MxVideoEditor::on_trimReset()
{
    m_parts->trimPage.reset();
}

void MxVideoEditor::connectCropTab()
{
    const Ui::MxVideoEditor& form = *m_form;
    connect(form.spinCropLeft, &QSpinBox::valueChanged, this, &MxVideoEditor::on_cropLeftChanged);
    connect(form.spinCropTop, &QSpinBox::valueChanged, this, &MxVideoEditor::on_cropTopChanged);
    connect(form.spinCropWidth, &QSpinBox::valueChanged, this, &MxVideoEditor::on_cropWidthChanged);
    connect(form.spinCropHeight, &QSpinBox::valueChanged, this, &MxVideoEditor::on_cropHeightChanged);
    connect(form.cmbZoomMode, &QComboBox::currentIndexChanged, this, &MxVideoEditor::on_cropChanged);
    connect(form.chkKeepAspectRatio, &QCheckBox::stateChanged, this, &MxVideoEditor::onKeepAspectRatioStateChanged);
    connect(form.cmbAspectRatioMode, &QComboBox::currentIndexChanged, this,
            &MxVideoEditor::onAspectRatioModeCurrentIndexChanged);
    connect(form.wdgOrgVideo, &KvVideoOperationViewer::focusRectChanged, this,
            &MxVideoEditor::onOrgVideoFocusRectChanged);
    // The crop slots below do not send anything themselves; whatever the page reports as changed
    // is sent from this one place. With the editor as context, the connection ends when the editor
    // goes.
    connect(&m_parts->cropPage, &CropPage::changed, this, [this] { m_parts->preview.sendCrop(); });
}

void MxVideoEditor::on_cropLeftChanged(int value)
{
    // The four number boxes share one method and differ only in the side they name, so the page
    // can treat the rectangle as a whole.
    m_parts->cropPage.editRect(RectSpins::Left, value);
}

void MxVideoEditor::on_cropTopChanged(int value)
{
    m_parts->cropPage.editRect(RectSpins::Top, value);
}

void MxVideoEditor::on_cropWidthChanged(int value)
{
    m_parts->cropPage.editRect(RectSpins::Width, value);
}

void MxVideoEditor::on_cropHeightChanged(int value)
{
    m_parts->cropPage.editRect(RectSpins::Height, value);
}

void MxVideoEditor::on_cropChanged()
{
    // The entry is read from the box, so the slot does not need the index that the signal carries.
    m_parts->cropPage.chooseZoomMode(m_form->cmbZoomMode->currentIndex());
}

void MxVideoEditor::onKeepAspectRatioStateChanged(int state)
{
    // Only a full check counts; a partly checked box would be taken as off.
    m_parts->cropPage.keepAspectRatio(state == Qt::Checked);
}

void MxVideoEditor::onAspectRatioModeCurrentIndexChanged(int entry)
{
    m_parts->cropPage.chooseRatioMode(entry);
}

void MxVideoEditor::onProcKeepAspectRatio(bool leaveZone)
{
    // Also called by setUpViewers(), with true, each time the viewers have been set up for a
    // source with video.
    m_parts->cropPage.applyAspectRatio(leaveZone);
}

void MxVideoEditor::onOrgVideoFocusRectChanged(const QRect& zone)
{
    // The box in the source viewer is the second way to set the crop, next to the number boxes,
    // and ends in the same page.
    m_parts->cropPage.takeZone(zone);
}

void MxVideoEditor::on_cropReset()
{
    m_parts->cropPage.reset();
}

void MxVideoEditor::connectWatermarkTab()
{
    const Ui::MxVideoEditor& form = *m_form;
    connect(form.chkWatermarkEnable, &QCheckBox::stateChanged, this, &MxVideoEditor::on_chkWatermarkEnableStateChanged);
    // Both radio buttons are connected, and a switch between them toggles both. Going from text to
    // picture gives false from the first and true from the second, which is inverted below, so
    // switchMode() gets false twice.
    connect(form.radioWatermarkText, &QRadioButton::toggled, this, &MxVideoEditor::on_radioWatermarkTextToggled);
    connect(form.radioWatermarkPic, &QRadioButton::toggled, this, &MxVideoEditor::on_radioWatermarkPicToggled);
    // textEdited() is emitted for the user's typing only, so text that is put into the box by code
    // does not count as an edit.
    connect(form.edtWatermarkText, &QLineEdit::textEdited, this, &MxVideoEditor::on_edtWatermarkTextEdited);
    connect(form.btnWatermarkTextFont, &QToolButton::clicked, this, &MxVideoEditor::on_btnWatermarkTextFontClicked);
    connect(form.btnWatermarkTextColor, &QToolButton::clicked, this, &MxVideoEditor::on_btnWatermarkTextColorClicked);
    connect(form.btnWatermarkPicSel, &QToolButton::clicked, this, &MxVideoEditor::on_btnWatermarkPicSelClicked);
    connect(form.spinWatermarkLeft, &QSpinBox::valueChanged, this, &MxVideoEditor::on_spinWatermarkLeftChanged);
    connect(form.spinWatermarkTop, &QSpinBox::valueChanged, this, &MxVideoEditor::on_spinWatermarkTopChanged);
    connect(form.spinWatermarkWidth, &QSpinBox::valueChanged, this, &MxVideoEditor::on_spinWatermarkWidthChanged);
    connect(form.spinWatermarkHeight, &QSpinBox::valueChanged, this, &MxVideoEditor::on_spinWatermarkHeightChanged);
    connect(form.spinWatermarkTransparent, &QSpinBox::valueChanged, this,
            &MxVideoEditor::on_spinWatermarkTransparentChanged);
    // The watermark is placed in the output viewer, whereas the crop box belongs to the source
    // viewer.
    connect(form.wdgOutVideo, &KvVideoOperationViewer::focusRectChanged, this,
            &MxVideoEditor::onOutVideoFocusRectChanged);
    // The single way from this tab to the preview: the slots below only tell the page what was
    // entered or chosen.
    connect(&m_parts->watermarkPage, &WatermarkPage::changed, this, &MxVideoEditor::on_watermarkChanged);
}

void MxVideoEditor::on_chkWatermarkEnableStateChanged(int state)
{
    m_parts->watermarkPage.enable(state == Qt::Checked);
}

void MxVideoEditor::on_radioWatermarkTextToggled(bool checked)
{
    m_parts->watermarkPage.switchMode(checked);
}

void MxVideoEditor::on_radioWatermarkPicToggled(bool checked)
{
    // Inverted because switchMode() expects true for text.
    m_parts->watermarkPage.switchMode(!checked);
}

void MxVideoEditor::on_edtWatermarkTextEdited(const QString& text)
{
    m_parts->watermarkPage.editText(text);
}

void MxVideoEditor::on_btnWatermarkTextFontClicked()
{
    m_parts->watermarkPage.chooseFont();
}

void MxVideoEditor::on_btnWatermarkTextColorClicked()
{
    m_parts->watermarkPage.chooseColor();
}

void MxVideoEditor::on_btnWatermarkPicSelClicked()
{
    m_parts->watermarkPage.choosePicture();
}

void MxVideoEditor::on_spinWatermarkLeftChanged(int value)
{
    // As with the crop, the number boxes change one side each through a common method.
    m_parts->watermarkPage.editRect(RectSpins::Left, value);
}

void MxVideoEditor::on_spinWatermarkTopChanged(int value)
{
    m_parts->watermarkPage.editRect(RectSpins::Top, value);
}

void MxVideoEditor::on_spinWatermarkWidthChanged(int value)
{
    m_parts->watermarkPage.editRect(RectSpins::Width, value);
}

void MxVideoEditor::on_spinWatermarkHeightChanged(int value)
{
    m_parts->watermarkPage.editRect(RectSpins::Height, value);
}

void MxVideoEditor::on_spinWatermarkTransparentChanged(int percent)
{
    m_parts->watermarkPage.editTransparency(percent);
}

void MxVideoEditor::onOutVideoFocusRectChanged(const QRect& zone)
{
    m_parts->watermarkPage.takeZone(zone);
}

void MxVideoEditor::on_watermarkChanged()
{
    // Runs only on the page's own signal, after the page has dealt with the change.
    m_parts->preview.sendWatermark();
}

void MxVideoEditor::on_watermarkReset()
{
    // Nothing is sent from here; the preview hears of the reset through the page's changed().
    m_parts->watermarkPage.reset();
}
