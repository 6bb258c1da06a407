#include "MxVideoEditor/view/PlaybackControls.h"

#include "Framework/KvResourceMgr.h"

#include <QAbstractSlider>
#include <QFile>

#include <utility>

namespace {

// Hiding a widget sends the focus onwards, so a second press of the space bar would hit some other button.
void replaceButton(QWidget* leaving, QWidget* coming)
{
    const bool hadFocus = leaving->hasFocus();
    leaving->hide();
    coming->show();
    if (hadFocus)
        coming->setFocus();
}

} // namespace

void swapPlayPause(QWidget* play, QWidget* pause, bool playing)
{
    replaceButton(playing ? play : pause, playing ? pause : play);
}

QString audioPicturePath(const QString& productPicture)
{
    const QString own = KvResourceMgr::productResourceRoot() + productPicture;
    return QFile::exists(own) ? own : KvResourceMgr::previewAudioPicturePath();
}

VolumeControls::VolumeControls(QWidget* mute, QWidget* unmute, QAbstractSlider* slider)
    : m_mute(mute)
    , m_unmute(unmute)
    , m_slider(slider)
{
    setSoundOn(true);
}

void VolumeControls::setSoundOn(bool on)
{
    m_soundOn = on;
    replaceButton(on ? m_unmute : m_mute, on ? m_mute : m_unmute);
    m_slider->setEnabled(on);
}

int VolumeControls::percent() const
{
    return m_slider->value();
}

void VolumeControls::updateToolTip()
{
    m_slider->setToolTip(QStringLiteral("%1%").arg(percent()));
}

CIEffectA VolumeControls::scaled(const CIEffectA& effect) const
{
    return {m_soundOn ? effect.volume * percent() / 100 : 0};
}

SeekGesture::SeekGesture(const QAbstractSlider* bar)
    : m_bar(bar)
{}

void SeekGesture::begin()
{
    // An action that moves nothing, such as a step back at the start, has no valueChanged() to end the gesture.
    m_begun = m_bar->sliderPosition() != m_bar->value();
}

bool SeekGesture::finish()
{
    return std::exchange(m_begun, false);
}

bool SeekGesture::isActive() const
{
    return m_begun;
}
