/*
 * Connects the playback controls with a preview engine that exists only from a play command until
 * the preview stops. Playing creates the engine on demand, and its signals come back to slots here
 * that show frames, switch the buttons and move the seeking bar. The bar works in both directions:
 * the user seeks with it and progress moves it, so the two have to be kept apart.
 */
#include "MxVideoEditor/MxVideoEditor.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/editors/classic/ClassicEditorParts.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/model/TimeText.h"
#include "ui_MxVideoEditor.h"

void MxVideoEditor::connectPreview()
{
    const Ui::MxVideoEditor& form = *m_form;
    connect(form.btnShowSource, &QToolButton::clicked, this, &MxVideoEditor::on_showSourceClicked);
    connect(form.btnShowRender, &QToolButton::clicked, this, &MxVideoEditor::on_showRenderClicked);
    connect(form.btnShowAudio, &QToolButton::clicked, this, &MxVideoEditor::on_showAudioClicked);
    connect(form.cmbAspectRatio, &QComboBox::currentIndexChanged, this, &MxVideoEditor::on_aspectRatioChanged);
    connect(form.btnPlay, &QToolButton::clicked, this, &MxVideoEditor::on_play);
    connect(form.btnPause, &QToolButton::clicked, this, &MxVideoEditor::on_pause);
    connect(form.btnStepFrame, &QToolButton::clicked, this, &MxVideoEditor::on_stepFrame);
    connect(form.btnPlayTrim, &QToolButton::clicked, this, &MxVideoEditor::on_playTrim);
    connect(form.btnStop, &QToolButton::clicked, this, &MxVideoEditor::on_stop);
    connect(form.btnSpeakerOn, &QToolButton::clicked, this, &MxVideoEditor::on_speakerOn);
    connect(form.btnSpeakerOff, &QToolButton::clicked, this, &MxVideoEditor::on_speakerOff);
    // Shares the slot of the effect sliders, which sends the picture effects along with the
    // volume.
    connect(form.previewVolume, &QSlider::valueChanged, this, &MxVideoEditor::on_effectChanged);
    // Qt emits actionTriggered() for a user's action before the value changes, so beginSeek() runs
    // ahead of finishSeek(). A value set by code gives valueChanged() alone, so progress updates
    // reach finishSeek() with no beginSeek() before it.
    connect(form.trimSeekingBar, &QSlider::actionTriggered, this, &MxVideoEditor::on_playPosPreChanged);
    connect(form.trimSeekingBar, &QSlider::valueChanged, this, &MxVideoEditor::on_playPosChanged);
}

bool MxVideoEditor::previewVolume(int& value)
{
    // The percentage is filled in even when the sound is off.
    value = m_parts->preview.volume().percent();
    return m_parts->preview.volume().isSoundOn();
}

void MxVideoEditor::setPreviewVolume(bool soundOn, int value)
{
    m_parts->preview.volume().setSoundOn(soundOn);
    m_form->previewVolume->setValue(value);
    // The slider signals only a changed value. Muting at 80 sets 80 again, which emits nothing, so
    // the volume has to be sent here.
    m_parts->preview.sendVolume();
}

void MxVideoEditor::on_showSourceClicked(bool show)
{
    m_form->wdgOrgVideo->setVisible(show);
}

void MxVideoEditor::on_showRenderClicked(bool show)
{
    m_form->wdgOutVideo->setVisible(show);
}

void MxVideoEditor::on_showAudioClicked(bool /*show*/) {}

void MxVideoEditor::on_aspectRatioChanged(int entry)
{
    const int ratio = choiceAt(m_form->cmbAspectRatio, entry);
    m_form->wdgOrgVideo->setAspectRatio(ratio);
    m_form->wdgOutVideo->setAspectRatio(ratio);
}

void MxVideoEditor::on_play()
{
    if (InitFFPreview(false))
        m_parts->preview.play();
}

void MxVideoEditor::on_playTrim()
{
    if (InitFFPreview(true))
        m_parts->preview.play();
}

void MxVideoEditor::on_pause()
{
    m_parts->preview.pause();
}

void MxVideoEditor::on_stepFrame()
{
    m_parts->preview.stepFrame();
}

void MxVideoEditor::on_stop()
{
    m_parts->preview.stop();
}

void MxVideoEditor::on_speakerOn()
{
    // A click on this button turns the sound off, and one on the other turns it on. The slider
    // keeps its value, so the old loudness returns.
    setPreviewVolume(false, m_form->previewVolume->value());
}

void MxVideoEditor::on_speakerOff()
{
    setPreviewVolume(true, m_form->previewVolume->value());
}

void MxVideoEditor::on_playPosPreChanged(int /*action*/)
{
    m_parts->preview.beginSeek();
}

void MxVideoEditor::on_playPosChanged(int seconds)
{
    m_parts->preview.finishSeek(seconds);
}

void MxVideoEditor::onGotOutputOriginal()
{
    m_parts->preview.showSourceFrame();
}

void MxVideoEditor::onGotOutputRender()
{
    m_parts->preview.showOutputFrame();
}

void MxVideoEditor::onPreviewStarted()
{
    // Without a row there is nothing to control, so the buttons stay as they are.
    if (!m_editItem)
        return;
    swapPlayPause(m_form->btnPlay, m_form->btnPause, true);
    m_form->btnStepFrame->setEnabled(m_parts->copy.video() != nullptr);
    // Stays off until the preview stops, since a running engine is not opened again for the trim.
    m_form->btnPlayTrim->setEnabled(false);
    m_form->btnStop->setEnabled(true);
    // Also brings the two trim buttons into line with the position.
    onProgressChanged(m_parts->preview.position());
}

void MxVideoEditor::onPreviewPaused()
{
    swapPlayPause(m_form->btnPlay, m_form->btnPause, false);
}

void MxVideoEditor::onPreviewStopped(bool /*failed*/)
{
    m_parts->preview.release();
    m_parts->preview.clearFrames();
    // Comes before showPreviewStopped(), because it may enable the trim buttons, which have to end
    // up disabled.
    UpdatePlayPos(0, m_parts->trimPage.duration());
    showPreviewStopped();
}

void MxVideoEditor::onProgressChanged(int seconds)
{
    // While the user drags the bar, progress must not pull it back.
    if (!m_parts->preview.isDragging())
        UpdatePlayPos(seconds, m_parts->trimPage.duration());
}

void MxVideoEditor::on3DSettingChanged()
{
    m_parts->preview.send3D();
}

bool MxVideoEditor::InitFFPreview(bool keepTrim)
{
    EditorPreview& preview = m_parts->preview;
    // An engine that exists is used as it is, whatever keepTrim says: play after a paused trim
    // preview goes on with that preview.
    if (preview.exists())
        return true;

    const QFFPreviewWrapper* engine = preview.create(this);
    // Connected before init(), so that no signal sent during the opening is lost.
    connect(engine, &QFFPreviewWrapper::gotOutputOriginal, this, &MxVideoEditor::onGotOutputOriginal);
    connect(engine, &QFFPreviewWrapper::gotOutputRender, this, &MxVideoEditor::onGotOutputRender);
    connect(engine, &QFFPreviewWrapper::gotOutputLog, this, &MxVideoEditor::gotOutputLog);
    connect(engine, &QFFPreviewWrapper::previewStarted, this, &MxVideoEditor::onPreviewStarted);
    connect(engine, &QFFPreviewWrapper::previewPaused, this, &MxVideoEditor::onPreviewPaused);
    connect(engine, &QFFPreviewWrapper::previewStopped, this, &MxVideoEditor::onPreviewStopped);
    connect(engine, &QFFPreviewWrapper::progressChanged, this, &MxVideoEditor::onProgressChanged);

    setUpViewers();
    const bool opened = preview.init(keepTrim);
    // The trim preview begins at the trim's start, so the bar is put there without waiting for the
    // first progress.
    UpdatePlayPos(keepTrim ? m_parts->trimPage.start() : 0, m_parts->trimPage.duration());
    return opened;
}

void MxVideoEditor::UpdatePlayPos(int seconds, int total)
{
    m_form->trimSeekingBar->setValue(seconds);
    m_form->labelCurrentTime->setText(clockText(seconds));
    m_form->labelTotalTime->setText(clockText(total));
    // The start must lie before the end. With a trim from 10 to 25, second 5 can become only the
    // start, second 15 either one, and second 25 only the end.
    m_form->btnTrimStart->setEnabled(seconds < m_parts->trimPage.end());
    m_form->btnTrimEnd->setEnabled(seconds > m_parts->trimPage.start());
}

void MxVideoEditor::setUpViewers()
{
    // A source without video has no frame to lay out.
    if (!m_parts->copy.video())
        return;
    m_parts->preview.setUpSourceViewer();
    m_parts->preview.setUpOutputViewer();
    // The zone is left alone here, as setting up the viewers is no edit of the crop.
    onProcKeepAspectRatio(true);
}

void MxVideoEditor::showPreviewStopped()
{
    swapPlayPause(m_form->btnPlay, m_form->btnPause, false);
    enableAll({m_form->btnStepFrame, m_form->btnStop, m_form->btnTrimStart, m_form->btnTrimEnd}, false);
    m_form->btnPlayTrim->setEnabled(true);
}
