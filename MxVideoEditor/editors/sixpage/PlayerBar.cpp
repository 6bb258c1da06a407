/*
 * Shows the state of playback in the buttons, the seek bar and the position text. The trim start
 * and duration kept by load are used by the later calls, so load comes first for each entry.
 */
#include "MxVideoEditor/editors/sixpage/PlayerBar.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/model/TimeText.h"
#include "MxVideoEditor/view/PlaybackControls.h"
#include "ui_MxVideoEditorEx.h"

PlayerBar::PlayerBar(const Ui::MxVideoEditorEx& form)
    : m_form(form)
{
    showStopped();
}

void PlayerBar::load(const CIInput* input)
{
    m_trimStart = input ? int(input->trimStart) : 0;
    m_duration = input ? int(input->sourceDuration()) : 0;
    m_hasVideo = input && input->GetFirstEnabledVideoInfo();

    m_form.btnPlay->setEnabled(input != nullptr);
    m_form.playSeekingBar->setRange(0, input ? m_duration : 1);
    // A source of 90 seconds, trimmed to 30 from second 10, has a bar from 0 to 90 that is usable
    // from 10 to 40.
    m_form.playSeekingBar->setUsableRange(m_trimStart, input ? int(input->trimStart + input->effectiveLength()) : 0);
    // Comes last because it moves the handle to the new trim start within the new range.
    showStopped();
}

void PlayerBar::showStarted()
{
    swapPlayPause(m_form.btnPlay, m_form.btnPause, true);
    m_form.btnStepFrame->setEnabled(m_hasVideo);
    enableAll({m_form.btnStop, m_form.playSeekingBar}, true);
}

void PlayerBar::showPaused()
{
    swapPlayPause(m_form.btnPlay, m_form.btnPause, false);
}

void PlayerBar::showStopped()
{
    showPaused();
    enableAll({m_form.btnStepFrame, m_form.btnStop, m_form.playSeekingBar}, false);
    updatePlayPosition(m_trimStart);
}

void PlayerBar::updatePlayPosition(int seconds)
{
    m_form.playSeekingBar->setValue(seconds);
    m_form.labelPlayPosition->setText(QString("%1/%2").arg(clockText(seconds), clockText(m_duration)));
}
