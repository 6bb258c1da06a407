#pragma once

#include "FfmpegWrapper/CIEffects.h"

class QAbstractSlider;
class QString;
class QWidget;

// The controls that the player, the trim dialog and both editors have in common. These classes own no widgets and make
// no connections: the slots of the window call them.

// Play and Pause share one place; shows the one that the user can press next.
void swapPlayPause(QWidget* play, QWidget* pause, bool playing);

// What a viewer shows for a source without video: that picture under the product's resource root, else the framework's.
QString audioPicturePath(const QString& productPicture);

// The two speaker buttons and the slider of the preview's volume, in percent. Sound starts on.
class VolumeControls
{
public:
    VolumeControls(QWidget* mute, QWidget* unmute, QAbstractSlider* slider);

    // Swaps the buttons; the slider is enabled while sound is on.
    void setSoundOn(bool on);
    bool isSoundOn() const { return m_soundOn; }
    int percent() const;
    void updateToolTip();

    // What the preview is to play for an input with that volume.
    CIEffectA scaled(const CIEffectA& effect) const;

private:
    QWidget* m_mute;
    QWidget* m_unmute;
    QAbstractSlider* m_slider;
    bool m_soundOn = true;
};

// Tells the user's moves of a seek bar from those that follow the preview's progress.
class SeekGesture
{
public:
    explicit SeekGesture(const QAbstractSlider* bar);

    // For the bar's actionTriggered().
    void begin();
    // For its valueChanged(): answers whether the user made the change, so that the preview has to seek.
    bool finish();
    // While true, progress must leave the bar alone.
    bool isActive() const;

private:
    const QAbstractSlider* m_bar;
    bool m_begun = false;
};
