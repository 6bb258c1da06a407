/*
 * Drives playback in the preview and decides when its viewers can be set up. Play creates the
 * engine if there is none, initialises it if needed and starts it; the player bar follows only
 * when the engine reports that it has started or stopped. Frames are shown only while
 * m_isPreviewStopped is false. Setting up the viewers needs both a loaded entry and a first real
 * layout.
 */
#include "MxVideoEditor/editors/sixpage/MxVideoEditorEx.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "MxVideoEditor/view/PlaybackControls.h"
#include "ui_MxVideoEditorEx.h"

namespace {

using Editor = MxVideoEditorEx;

// A viewer that is narrower has not been laid out yet.
constexpr int LaidOutWidth = 300;

} // namespace

void MxVideoEditorEx::connectPreview()
{
    const Ui::MxVideoEditorEx& form = *m_form;
    connect(form.btnPlay, &QToolButton::clicked, this, &Editor::onBtnPlayClicked);
    connect(form.btnPause, &QToolButton::clicked, this, &Editor::onBtnPauseClicked);
    connect(form.btnStepFrame, &QToolButton::clicked, this, &Editor::onBtnStepFrameClicked);
    connect(form.btnStop, &QToolButton::clicked, this, &Editor::onBtnStopClicked);
    connect(form.btnSpeakerOn, &QToolButton::clicked, this, &Editor::onBtnSpeakerOnClicked);
    connect(form.btnSpeakerOff, &QToolButton::clicked, this, &Editor::onBtnSpeakerOffClicked);
    connect(form.previewVolume, &QSlider::valueChanged, this, &Editor::onPreviewVolumeChanged);
    connect(form.playSeekingBar, &QSlider::actionTriggered, this, &Editor::onPlaySeekingBarPlayPosPreChanged);
    connect(form.playSeekingBar, &QSlider::valueChanged, this, &Editor::onPlaySeekingBarPlayPosChanged);
    // Queued, so the slot runs from the event loop after the resize has been dealt with, not in
    // the middle of it.
    connect(form.frmOrgVideoViewer, &KvVideoViewer::widgetSizeChanged, this, &Editor::onOrgWdgSizeChanged,
            Qt::QueuedConnection);
    connect(form.frmOutVideoViewer, &KvVideoViewer::widgetSizeChanged, this, &Editor::onOutWdgSizeChanged,
            Qt::QueuedConnection);
}

void MxVideoEditorEx::stopPreviewAndRelease()
{
    m_preview.release();
    m_preview.clearFrames();
    m_playerBar.showStopped();
}

bool MxVideoEditorEx::previewVolume(int& value) const
{
    value = m_preview.volume().percent();
    return m_preview.volume().isSoundOn();
}

void MxVideoEditorEx::setPreviewVolume(bool on, int value)
{
    m_form->previewVolume->setValue(value);
    // Calls onPreviewVolumeChanged in any case, which matters when the slider already stood at
    // this value and emitted nothing.
    setSoundOn(on);
}

void MxVideoEditorEx::startPreview()
{
    // The button's state serves as the guard. PlayerBar::load disables Play when there is no
    // input, so a call without an entry does nothing.
    if (m_form->btnPlay->isEnabled())
        onBtnPlayClicked();
}

void MxVideoEditorEx::pausePreview()
{
    if (m_form->btnPause->isEnabled())
        onBtnPauseClicked();
}

void MxVideoEditorEx::stopPreview()
{
    if (m_form->btnStop->isEnabled())
        onBtnStopClicked();
}

void MxVideoEditorEx::onBtnPlayClicked()
{
    createPreview();
    if (!m_preview.isInitialised())
        m_preview.init(/*keepTrim=*/true);
    m_preview.play();
}

void MxVideoEditorEx::onPreviewStarted()
{
    // The report can arrive after the entry has gone; the bar must not switch to playing then.
    if (!m_editItem)
        return;
    m_isPreviewStopped = false;
    m_playerBar.showStarted();
}

void MxVideoEditorEx::onPreviewStopped(bool /*failed*/)
{
    // Set before the viewers are cleared, so that a frame reported later is dropped and does not
    // fill them again.
    m_isPreviewStopped = true;
    m_playerBar.showStopped();
    m_preview.clearFrames();
}

void MxVideoEditorEx::onProgressChanged(int seconds)
{
    // While the user drags the handle, the engine's progress would pull it away.
    if (!m_preview.isDragging())
        m_playerBar.updatePlayPosition(seconds);
}

void MxVideoEditorEx::onGotOutputOriginal()
{
    if (!m_isPreviewStopped)
        m_preview.showSourceFrame();
}

void MxVideoEditorEx::onGotOutputRender()
{
    if (!m_isPreviewStopped)
        m_preview.showOutputFrame();
}

void MxVideoEditorEx::onOutWdgSizeChanged(const QSize& size)
{
    // A width of 299 still waits, 300 goes ahead. Once that has happened, later resizes end here.
    if (m_areViewersSetUp || size.width() < LaidOutWidth)
        return;
    // Must precede setupViewers, which returns at once while this is false.
    m_areViewersSetUp = true;
    setupViewers();
    // One that started by itself behind the Enhance page knew no sizes yet, and would go on in a tiny square.
    if (m_preview.isInitialised()) {
        stopPreviewAndRelease();
        startPreview();
    }
    createPreview();
}

void MxVideoEditorEx::refreshViewers()
{
    // A reset leaves the viewers to be set up again, hence the call that follows.
    m_preview.resetViewers();
    setupViewers();
    if (m_isLoaded && !m_copy.video())
        m_preview.showAudioPicture(audioPicturePath("/audiopreview_edit.png"), !rendersPicture());
}

// Only the first layout decides when the viewers can be set up: a dialog that the user makes narrower afterwards must
// still show the next entry, whose crop goes through the source viewer's zone.
void MxVideoEditorEx::setupViewers()
{
    if (!m_isLoaded || !m_areViewersSetUp)
        return;
    if (m_copy.video()) {
        m_preview.setUpSourceViewer();
        onProcKeepAspectRatio(true);
    }
    if (rendersPicture())
        m_preview.setUpOutputViewer();
}

// A part without video still has its stretch of a joined video.
bool MxVideoEditorEx::rendersPicture() const
{
    // An audio part of a joined video gives true, the same audio on its own gives false.
    return m_copy.video() || (isChildMode() && !m_copy.m_outputRecord.isAudioOnly());
}

void MxVideoEditorEx::createPreview()
{
    // Makes repeated calls harmless: the connections below are made once for each engine, and a
    // second set would run every slot twice.
    if (m_preview.exists())
        return;
    const QFFPreviewWrapper* engine = m_preview.create(this);
    connect(engine, &QFFPreviewWrapper::gotOutputOriginal, this, &Editor::onGotOutputOriginal);
    connect(engine, &QFFPreviewWrapper::gotOutputRender, this, &Editor::onGotOutputRender);
    connect(engine, &QFFPreviewWrapper::gotOutputLog, this, &Editor::gotOutputLog);
    connect(engine, &QFFPreviewWrapper::previewStarted, this, &Editor::onPreviewStarted);
    connect(engine, &QFFPreviewWrapper::previewPaused, this, &Editor::onPreviewPaused);
    connect(engine, &QFFPreviewWrapper::previewStopped, this, &Editor::onPreviewStopped);
    connect(engine, &QFFPreviewWrapper::progressChanged, this, &Editor::onProgressChanged);
}

void MxVideoEditorEx::setSoundOn(bool on)
{
    m_preview.volume().setSoundOn(on);
    onPreviewVolumeChanged();
}
