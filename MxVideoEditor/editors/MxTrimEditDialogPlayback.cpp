// The trim dialog's play controls, and how they follow the preview.

#include "MxVideoEditor/MxTrimEditDialog.h"
#include "ui_MxTrimEditDialog.h"

#include "MxVideoEditor/editors/TrimEntry.h"
#include "MxVideoEditor/editors/TrimPictures.h"
#include "MxVideoEditor/editors/TrimPreview.h"
#include "MxVideoEditor/model/TimeText.h"
#include "MxVideoEditor/view/PlaybackControls.h"

#include <QTimer>

void MxTrimEditDialog::connectPlayback()
{
    using Self = MxTrimEditDialog;
    connect(m_ui->stackedWidget, &QStackedWidget::currentChanged, this, &Self::onstackedWidgetCurrentidxchanged);
    connect(m_ui->btnPlay, &QToolButton::clicked, this, &Self::onBtnPlayClicked);
    connect(m_ui->btnPause, &QToolButton::clicked, this, &Self::onBtnPauseClicked);
    connect(m_ui->btnStepFrame, &QToolButton::clicked, this, &Self::onBtnStepFrameClicked);
    connect(m_ui->btnPlayTrim, &QToolButton::clicked, this, &Self::onBtnPlayTrimClicked);
    connect(m_ui->btnStop, &QToolButton::clicked, this, &Self::onBtnStopClicked);
    connect(m_ui->btnSpeakerOn, &QToolButton::clicked, this, &Self::onBtnSpeakerOnClicked);
    connect(m_ui->btnSpeakerOff, &QToolButton::clicked, this, &Self::onBtnSpeakerOffClicked);
    connect(m_ui->previewVolume, &QSlider::valueChanged, this, &Self::onPreviewVolumeChanged);
    // The slider emits actionTriggered before its value changes, so a user's move begins the
    // gesture that valueChanged then finishes with a seek. A setValue() from onProgressChanged()
    // emits no such action, which keeps normal progress from seeking.
    connect(m_ui->trimSeekingBar, &QSlider::actionTriggered, this, &Self::onTrimSeekingBarPlayPosPreChanged);
    connect(m_ui->trimSeekingBar, &QSlider::valueChanged, this, &Self::onTrimSeekingBarPlayPosChanged);
}

// Connects the engine's signals and opens the source. It runs once, from postDialogInit();
// reopening after a stop calls only initPlayer(), as connecting again would run each slot twice.
void MxTrimEditDialog::initMxPreview()
{
    using Self = MxTrimEditDialog;
    const QFFPreviewWrapper* engine = m_preview->engine();
    connect(engine, &QFFPreviewWrapper::gotOutputRender, this, &Self::onGotOutputOriginal);
    connect(engine, &QFFPreviewWrapper::hasSeekDone, this, &Self::onSeekDone);
    connect(engine, &QFFPreviewWrapper::previewStarted, this, &Self::onPreviewStarted);
    connect(engine, &QFFPreviewWrapper::previewPaused, this, &Self::onPreviewPaused);
    connect(engine, &QFFPreviewWrapper::priviewAutoPaused, this, &Self::onPreviewAutoPaused);
    connect(engine, &QFFPreviewWrapper::previewStopped, this, &Self::onPreviewStopped);
    connect(engine, &QFFPreviewWrapper::progressChanged, this, &Self::onProgressChanged);
    connect(m_preview.get(), &TrimPreview::ready, this, &Self::onThreadFinished);
    initPlayer();
}

void MxTrimEditDialog::initPlayer()
{
    // Stays 0 by 0 when the input has no enabled video. Otherwise the viewer works out the size,
    // which is why the dialog must be laid out first.
    QSize hint(0, 0);
    if (const AVVideoInfo* video = m_entry->input().GetFirstEnabledVideoInfo()) {
        hint = m_ui->wdgOrgVideo->calcVideoHint(video->size(), video->aspectNum, video->aspectDen);
        m_ui->wdgOrgVideo->setInputVideo(hint, false, false, false);
    }
    m_preview->open(m_entry->input(), hint, window()->winId());
}

bool MxTrimEditDialog::previewVolume(int& value) const
{
    // The value is filled in even when the sound is off; the return value tells whether it is on.
    value = m_volume->percent();
    return m_volume->isSoundOn();
}

void MxTrimEditDialog::setPreviewVolume(bool soundOn, int value)
{
    m_ui->previewVolume->setValue(value);
    m_volume->setSoundOn(soundOn);
    // Needed although the slider is connected to the same slot: setValue() emits nothing when the
    // value is unchanged, as when a speaker button only switches the sound.
    onPreviewVolumeChanged();
}

void MxTrimEditDialog::onstackedWidgetCurrentidxchanged(int page)
{
    m_ui->trimSeekingBar->setEnabled(m_ui->stackedWidget->widget(page) == m_ui->page_2);
}

void MxTrimEditDialog::onBtnPlayClicked()
{
    // Ordinary playback must not end at the current segment, so the section flag is cleared before
    // playing.
    setPlayingSection(false);
    m_preview->play();
}

void MxTrimEditDialog::onBtnPauseClicked()
{
    m_preview->pause();
}

void MxTrimEditDialog::onBtnStepFrameClicked()
{
    m_preview->stepFrame();
}

void MxTrimEditDialog::onBtnPlayTrimClicked()
{
    if (!m_currentPiece)
        return;
    // Set before the position moves, so that the segment buttons are locked from here on and
    // onProgressChanged() watches for the segment's end.
    setPlayingSection(true);
    m_preview->seek(m_currentPiece->trimStart());
    onProgressChanged(m_currentPiece->trimStart());
    QTimer::singleShot(1, this, &MxTrimEditDialog::postBtnPlayTrimClicked);
}

void MxTrimEditDialog::postBtnPlayTrimClicked()
{
    // The section may have been given up before the timer fired, for example by a stop, which
    // clears the flag. Playing then would start something that has just been ended.
    if (m_isPlayingSection)
        m_preview->play();
}

void MxTrimEditDialog::onBtnStopClicked()
{
    m_preview->stop();
}

void MxTrimEditDialog::onBtnSpeakerOnClicked()
{
    // The speaker buttons show the present state, so clicking the one for "on" turns the sound
    // off, and the other way round. The percentage is kept for when it comes back.
    setPreviewVolume(false, m_volume->percent());
}

void MxTrimEditDialog::onBtnSpeakerOffClicked()
{
    setPreviewVolume(true, m_volume->percent());
}

void MxTrimEditDialog::onPreviewVolumeChanged()
{
    m_volume->updateToolTip();
    // Scaled with a default CIEffectA, not with the audio effect of the entry's input.
    m_preview->setVolume(m_volume->scaled(CIEffectA()));
}

void MxTrimEditDialog::onTrimSeekingBarPlayPosPreChanged(int /*action*/)
{
    m_seekGesture->begin();
}

void MxTrimEditDialog::onTrimSeekingBarPlayPosChanged(int position)
{
    if (m_seekGesture->finish())
        m_preview->seek(position);
}

void MxTrimEditDialog::onPreviewStarted()
{
    swapPlayPause(m_ui->btnPlay, m_ui->btnPause, true);
    m_ui->btnPlayTrim->setEnabled(false);
    m_ui->btnStop->setEnabled(true);
}

void MxTrimEditDialog::onPreviewPaused()
{
    swapPlayPause(m_ui->btnPlay, m_ui->btnPause, false);
    m_ui->btnPlayTrim->setEnabled(true);
}

// Brings back the buttons that onPreviewStopped() disabled after a normal stop, once the reopened
// source has its first frame.
void MxTrimEditDialog::onPreviewAutoPaused()
{
    m_ui->btnPlay->setEnabled(true);
    m_ui->btnPlayTrim->setEnabled(true);
}

void MxTrimEditDialog::onPreviewStopped(bool failed)
{
    swapPlayPause(m_ui->btnPlay, m_ui->btnPause, false);
    m_ui->btnStop->setEnabled(false);
    setPlayingSection(false);

    // A damaged source would fail again and again, so it is only opened anew when the user asks for something.
    m_ui->btnPlay->setEnabled(failed);
    m_ui->btnPlayTrim->setEnabled(failed);
    // After a failure the source stays closed and only the display returns to 0. After a normal
    // stop it is reopened from the event loop, outside the engine's own signal.
    if (failed)
        onProgressChanged(0);
    else
        QTimer::singleShot(1, this, &MxTrimEditDialog::postPreviewStopped);
}

void MxTrimEditDialog::postPreviewStopped()
{
    // A seek may have opened it already.
    if (!m_preview->isStopped())
        return;
    initPlayer();
    onProgressChanged(0);
    // The source has gone since it was last opened, and no first frame will come to enable these.
    if (m_preview->isStopped())
        onPreviewAutoPaused();
}

void MxTrimEditDialog::onProgressChanged(int position)
{
    const int total = m_entry->totalLength();
    // While the user is moving the bar, progress must not pull it away. The time label and the
    // trim buttons follow the bar's value, not the reported position, so they fit what the user
    // sees.
    if (!m_seekGesture->isActive())
        m_ui->trimSeekingBar->setValue(position);
    updatePlayPosition(m_ui->trimSeekingBar->value(), total);
    updateBtnTrimStartEndState(m_ui->trimSeekingBar->value());

    // A section that ends with the source also holds the last part of a second, and ends by itself.
    const int end = m_currentPiece ? m_currentPiece->trimEnd() : total;
    // With a source of 120, a segment that ends at 30 is stopped when progress reaches 30. One
    // that ends at 120 fails the last test and plays out.
    if (m_isPlayingSection && position >= end && end < total)
        m_preview->stop();
}

void MxTrimEditDialog::onGotOutputOriginal(double seconds)
{
    const QImage frame = m_preview->frame();
    // Without an image there is nothing to show, and an empty picture must not reach the rows.
    if (frame.isNull())
        return;
    m_ui->wdgOrgVideo->onUpdateVideo(frame);
    // The frame shown in the viewer is also offered to the rows, together with its time, so one
    // seek serves both.
    m_pictures->addFrame(frame, seconds);
}

void MxTrimEditDialog::onSeekDone(void* cookie)
{
    // For a seek made by requestPicture() the cookie is the row that wants the picture.
    m_pictures->waitForFrame(cookie);
}

void MxTrimEditDialog::setPlaybackEnabled(bool enabled)
{
    // The pause and stop buttons are left out, since onPreviewStarted() and its counterparts
    // handle them. Stepping also needs video, and the volume slider needs the sound to be on.
    for (QToolButton* button : {m_ui->btnPlay, m_ui->btnPlayTrim, m_ui->btnSpeakerOn, m_ui->btnSpeakerOff})
        button->setEnabled(enabled);
    m_ui->btnStepFrame->setEnabled(enabled && m_entry->hasVideo());
    m_ui->trimSeekingBar->setEnabled(enabled);
    m_ui->previewVolume->setEnabled(enabled && m_volume->isSoundOn());
}

void MxTrimEditDialog::setPlayingSection(bool playing)
{
    m_isPlayingSection = playing;
    // Both refreshes depend on the flag: adding, splitting and the rows' own buttons are locked
    // while a section plays.
    updatePieceCtrlButtonState();
    updateBtnTrimStartEndState(m_preview->position());
}

void MxTrimEditDialog::updatePlayPosition(int position, int total)
{
    m_ui->labelCurrentTime->setText(clockText(position));
    m_ui->labelTotalTime->setText(clockText(total));
}
