/*
 * Keeps the play, pause, stop, seek, volume and frame controls of one form in step with the state
 * of playback. The owner calls one of the show methods when that state changes; the form owns the
 * widgets and has to outlive the panel.
 */
#pragma once

#include "CommonCtrls/KvPlaySeekingBar.h"
#include "MxVideoEditor/view/PlaybackControls.h"

#include <QToolButton>

#include <utility>

// The controls that the player has twice, on its own form and on its full-screen bar, and that always look alike.
class PlayerPanel
{
public:
    // Takes any form whose widgets bear these names, which is how two different forms can share
    // the class.
    template <typename Form>
    explicit PlayerPanel(Form& form)
        : seekBar(form.sliderPlayPos)
        , seekGesture(form.sliderPlayPos)
        , volume(form.btnSpeakerOn, form.btnSpeakerOff, form.previewVolume)
        , m_play(form.btnPlay)
        , m_pause(form.btnPause)
        , m_stop(form.btnStop)
        , m_frameButtons({form.btnStepFrame, form.btnSnap, form.btnThumbnail})
    {
        showStopped();
    }

    void showStarted(bool hasVideo) { show(true, hasVideo); }
    // Leaves Stop, the seek bar and the frame buttons as they were, since a paused video can still
    // be sought.
    void showPaused() { swapPlayPause(m_play, m_pause, false); }
    void showStopped() { show(false, false); }

    KvPlaySeekingBar* seekBar;
    SeekGesture seekGesture;
    VolumeControls volume;

private:
    void show(bool started, bool hasFrames)
    {
        swapPlayPause(m_play, m_pause, started);
        m_stop->setEnabled(started);
        seekBar->setEnabled(started);
        for (QToolButton* button : std::as_const(m_frameButtons))
            button->setEnabled(hasFrames);
    }

    QToolButton* m_play;
    QToolButton* m_pause;
    QToolButton* m_stop;
    QList<QToolButton*> m_frameButtons;
};
