/*
 * Plays one row of the media list and keeps two sets of controls, the player's own and those of
 * the full screen, in step. setCurrentItem() stops what is playing, takes over the row and
 * refreshes range, times and neighbours. A click on play creates the engine if there is none,
 * initializes it from the row's written settings and starts it. The engine's signals come back to
 * the slots here, which update the panels, the row's play state and the host. Stopping by a change
 * of row deletes the engine, so the next play begins with a new one.
 */
#include "MxVideoEditor/MxVideoPlayer.h"

#include "CommonCtrls/KvVideoFullScreenViewer.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/model/MxTrimMediaItem.h"
#include "MxVideoEditor/model/MxWatermarkHelper.h"
#include "MxVideoEditor/model/TimeText.h"
#include "MxVideoEditor/view/MxVideoControlBar.h"
#include "MxVideoEditor/view/PlayerPanel.h"
#include "MxVideoEditor/view/PreviewFrame.h"
#include "ui_MxVideoControlBar.h"
#include "ui_MxVideoPlayer.h"

#include <QEvent>

#include <utility>

namespace {

// The range of a seek bar without a row.
constexpr int IdleRange = 100;

// A segment of a merged trim has no output of its own.
const COOutput* firstOutputOf(const MxVideoModelItem& item)
{
    // Such a segment falls back on its parent's first output; with neither, the answer is null.
    const MxVideoModelItem* owner = item.outputCount(false) > 0 ? &item : item.parentItem();
    return owner ? owner->output(0, false) : nullptr;
}

// Answers the size in which to ask for its frames.
QSize prepareViewer(KvVideoViewer& viewer, const PreviewFrame& frame, int type3D)
{
    const QSize hint = viewer.calcVideoHint(frame.size, frame.aspect.width(), frame.aspect.height());
    const ViewFlags3D flags = viewFlagsOf(type3D);
    viewer.setInputVideo(hint, flags.split, flags.topBottom, flags.half);
    return hint;
}

void selectInView(const MxVideoModelItem* item)
{
    const MxVideoModel* model = item ? item->model() : nullptr;
    if (model && model->view())
        model->view()->selectItem(model->itemIndex(item, 0));
}

} // namespace

MxVideoPlayer::MxVideoPlayer(QWidget* parent)
    : QFrame(parent)
    , m_ui(std::make_unique<Ui::MxVideoPlayer>())
    , m_controlBar(std::make_unique<MxVideoControlBar>())
{
    m_ui->setupUi(this);
    m_ui->wdgSource->hide();
    m_ui->btnThumbnail->hide();
    // The flag is part of the policy's value, so the changed copy has to be set again to take
    // effect.
    QSizePolicy keepShape = m_ui->wdgRender->sizePolicy();
    keepShape.setHeightForWidth(true);
    m_ui->wdgRender->setSizePolicy(keepShape);

    Ui::MxVideoControlBar& bar = m_controlBar->form();
    // The player's own form goes first: m_panels.front() is read as the source of the volume.
    addPanel(*m_ui);
    addPanel(bar);
    connect(m_ui->btnPre, &QToolButton::clicked, this, &MxVideoPlayer::onBtnPreClicked);
    connect(m_ui->btnNext, &QToolButton::clicked, this, &MxVideoPlayer::onBtnNextClicked);
    connect(bar.btnRestore, &QToolButton::clicked, this, &MxVideoPlayer::hideFullScreenViewer);
    // The two sliders set each other. This ends by itself, because a slider that is given the
    // value it already has emits nothing. Only the player's own slider leads on to
    // onPreviewVolumeChanged(), so a move of either is handled once.
    connect(bar.previewVolume, &QSlider::valueChanged, m_ui->previewVolume, &QSlider::setValue);
    connect(m_ui->previewVolume, &QSlider::valueChanged, bar.previewVolume, &QSlider::setValue);
    connect(m_ui->previewVolume, &QSlider::valueChanged, this, &MxVideoPlayer::onPreviewVolumeChanged);
    connect(KvResourceMgr::instance(), &KvResourceMgr::skinChanged, this, &MxVideoPlayer::onSkinchanged);

    // Starts in the state without a row: play disabled and a seek bar from 0 to 100.
    setCurrentItem({});
}

template <typename Form>
void MxVideoPlayer::addPanel(Form& form)
{
    m_panels.emplace_back(form);
    connect(form.btnPlay, &QToolButton::clicked, this, &MxVideoPlayer::onBtnPlayClicked);
    connect(form.btnPause, &QToolButton::clicked, this, &MxVideoPlayer::onBtnPauseClicked);
    connect(form.btnStepFrame, &QToolButton::clicked, this, &MxVideoPlayer::onBtnStepFrameClicked);
    connect(form.btnStop, &QToolButton::clicked, this, &MxVideoPlayer::onBtnStopClicked);
    connect(form.btnSpeakerOn, &QToolButton::clicked, this, &MxVideoPlayer::onBtnSpeakerOnClicked);
    connect(form.btnSpeakerOff, &QToolButton::clicked, this, &MxVideoPlayer::onBtnSpeakerOffClicked);
    connect(form.btnSnapFolder, &QToolButton::clicked, this, &MxVideoPlayer::onBtnOpenSnapshotFolder);
    connect(form.btnSnap, &QToolButton::clicked, this, &MxVideoPlayer::onBtnSnapClicked);
    connect(form.btnThumbnail, &QToolButton::clicked, this, &MxVideoPlayer::onBtnThumbnailClicked);
    connect(form.sliderPlayPos, &QSlider::actionTriggered, this, &MxVideoPlayer::onPlaySeekingBarPlayPosPreChanged);
    connect(form.sliderPlayPos, &QSlider::valueChanged, this, &MxVideoPlayer::onPlaySeekingBarPlayPosChanged);
}

MxVideoPlayer::~MxVideoPlayer()
{
    destroyFullScreenViewer();
    uninitMxPreview();
    // The row may outlive the player, so its state is reset directly; previewStopped() is not
    // emitted during destruction.
    if (m_currentItem && hasStarted())
        m_currentItem->setPlayState(MxVideoModelItem::Play_Stopped);
}

void MxVideoPlayer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // Retranslating puts the form's own texts back into the labels, so the times are written
        // again. The seek bar gives the position only after a start: when stopped it stands at the
        // trim start, while the label shows 0.
        updatePlayPosition(hasStarted() ? m_ui->sliderPlayPos->value() : 0, duration());
    }
    QFrame::changeEvent(event);
}

void MxVideoPlayer::onSkinchanged(const QString& /*name*/)
{
    if (m_ui->wdgRender->hasStaticPicture())
        m_ui->wdgRender->setStaticPicture(KvResourceMgr::previewInitPictruePath());
}

// The current row

bool MxVideoPlayer::setCurrentItem(const QModelIndex& index)
{
    // An invalid index, or one of another kind of model such as a proxy, gives no row and so
    // clears the player.
    const auto* model = qobject_cast<const MxVideoModel*>(index.model());
    // Guarded, because stopPreview() below can emit previewStopped(), and a receiver might delete
    // the item.
    const QPointer<MxVideoModelItem> item = model ? model->itemByModelIndex(index) : nullptr;

    // Must come before m_currentItem changes, so that the old row is the one marked as stopped.
    stopPreview();
    m_currentItem = item;
    m_snapshotAsThumbnail = false;
    watchModel(item ? item->model() : nullptr);

    // A row without an input can be current but not played.
    m_ui->btnPlay->setEnabled(input());
    updatePlayPosition(0, duration());
    updateNeighbours();
    updatePlayRangeState();
    return true;
}

void MxVideoPlayer::watchModel(MxVideoModel* model)
{
    if (model == m_model)
        return;
    // One by one, because a host may have connected the model to this object as well.
    for (const QMetaObject::Connection& connection : std::exchange(m_modelConnections, {}))
        disconnect(connection);
    m_model = model;
    if (!model)
        return;
    // Every signal leads to the same check, whatever happened to the rows.
    const auto watch = [this](auto signal) { return connect(m_model, signal, this, &MxVideoPlayer::onRowsChanged); };
    m_modelConnections = {watch(&MxVideoModel::rowsInserted), watch(&MxVideoModel::rowsRemoved),
                          watch(&MxVideoModel::rowsMoved), watch(&MxVideoModel::modelReset),
                          watch(&MxVideoModel::destroyed)};
}

void MxVideoPlayer::onRowsChanged()
{
    // While the row is still listed, playing goes on and only its neighbours may have changed.
    if (m_currentItem && m_currentItem->isListed())
        updateNeighbours();
    else
        setCurrentItem({});
}

void MxVideoPlayer::updateNeighbours()
{
    // Both stay null without a model, which disables both buttons.
    MxVideoModelItem* previous = nullptr;
    MxVideoModelItem* next = nullptr;
    if (m_model)
        m_model->getPreAndNextPlayItem(m_currentItem, previous, next);
    m_previousItem = previous;
    m_nextItem = next;
    m_ui->btnPre->setEnabled(previous);
    m_ui->btnNext->setEnabled(next);
}

void MxVideoPlayer::onBtnPreClicked()
{
    // Only the selection in the view moves here; the player's own row changes through
    // setCurrentItem().
    selectInView(m_previousItem);
}

void MxVideoPlayer::onBtnNextClicked()
{
    selectInView(m_nextItem);
}

const CIInput* MxVideoPlayer::input() const
{
    return m_currentItem ? m_currentItem->input() : nullptr;
}

int MxVideoPlayer::duration() const
{
    return input() ? int(input()->sourceDuration()) : 0;
}

// Playing

MxVideoPlayer::PlayerState MxVideoPlayer::playerState() const
{
    return m_preview ? PlayerState(m_preview->mxPreviewState()) : NoPreview;
}

// Whether previewStarted() is still waiting for its previewStopped(), also while a host has disabled the whole player.
bool MxVideoPlayer::hasStarted() const
{
    // isEnabledTo() looks no higher than the widgets inside this player, while isEnabled() would
    // be false as soon as a parent is disabled.
    return m_ui->btnStop->isEnabledTo(this);
}

void MxVideoPlayer::startPreview()
{
    // Going by the button makes a call from a host obey the same conditions as a click: nothing
    // happens for a row without an input.
    if (m_ui->btnPlay->isEnabled())
        onBtnPlayClicked();
}

void MxVideoPlayer::pausePreview()
{
    if (m_ui->btnPause->isEnabled())
        onBtnPauseClicked();
}

void MxVideoPlayer::stopPreview()
{
    // A deleted preview reports nothing, so its stop is carried out here.
    uninitMxPreview();
    // Only a preview that had started is reported as stopped; otherwise just the picture is put
    // back.
    if (hasStarted())
        onPreviewStopped(false);
    else
        showStaticPicture(KvResourceMgr::previewInitPictruePath());
}

void MxVideoPlayer::onBtnPlayClicked()
{
    if (!m_currentItem)
        return;
    initFFPreview();
    // Only an engine without a loaded preview is initialized. In another state, such as paused,
    // Play() goes on with what is loaded.
    if (playerState() == NoPreview)
        startFFPreview();
    m_preview->Play();
}

void MxVideoPlayer::onBtnPauseClicked()
{
    if (m_preview)
        m_preview->Pause();
}

void MxVideoPlayer::onBtnStepFrameClicked()
{
    if (m_preview)
        m_preview->SeekNext();
}

void MxVideoPlayer::onBtnStopClicked()
{
    if (m_preview)
        m_preview->Stop();
}

bool MxVideoPlayer::SetEffectS(CIEffectS* effect)
{
    return m_preview && m_preview->SetEffectS(effect);
}

void MxVideoPlayer::initFFPreview()
{
    // One engine serves repeated plays of a row, so its signals are connected only once.
    if (m_preview)
        return;
    m_preview = new QFFPreviewWrapper(this);
    connect(m_preview, &QFFPreviewWrapper::gotOutputPicture, this, &MxVideoPlayer::onGotOutputPicture);
    connect(m_preview, &QFFPreviewWrapper::gotOutputOriginal, this, &MxVideoPlayer::onGotOutputOriginal);
    connect(m_preview, &QFFPreviewWrapper::gotOutputRender, this, &MxVideoPlayer::onGotOutputRender);
    connect(m_preview, &QFFPreviewWrapper::previewStarted, this, &MxVideoPlayer::onPreviewStarted);
    connect(m_preview, &QFFPreviewWrapper::previewPaused, this, &MxVideoPlayer::onPreviewPaused);
    connect(m_preview, &QFFPreviewWrapper::previewStopped, this, &MxVideoPlayer::onPreviewStopped);
    connect(m_preview, &QFFPreviewWrapper::progressChanged, this, &MxVideoPlayer::onProgressChanged);
}

void MxVideoPlayer::uninitMxPreview()
{
    // The member is null before the deletion begins, so a slot that runs meanwhile finds no
    // preview.
    delete std::exchange(m_preview, nullptr);
}

bool MxVideoPlayer::startFFPreview()
{
    const COOutput* output = m_preview && input() ? firstOutputOf(*m_currentItem) : nullptr;
    if (!output)
        return false;

    // A copy, so that the preview volume and the fitted watermark below do not get into the row's
    // settings.
    CIInput played = writtenInputOf(*m_currentItem);
    played.effectA = m_panels.front().volume.scaled(played.effectA);
    const bool hasVideo = played.GetFirstEnabledVideoInfo();
    // Sound alone leaves the frame at its defaults and both hints at 0 by 0.
    const PreviewFrame frame = hasVideo ? outputFrameOf(played, *output) : PreviewFrame();
    // The watermark is fitted to the size of the output frame, so that frame has to be known
    // first.
    if (const MxWatermarkHelper* settings = writtenWatermarkOf(*m_currentItem))
        settings->fitPlace(played.watermark, frame.size);

    // Only rendered frames are shown, so the engine is asked for no others.
    m_sourceVideoHint = m_renderVideoHint = QSize(0, 0);
    if (hasVideo) {
        // The source viewer goes by the input's frame and 3D type, the render viewer by those of
        // the output.
        prepareViewer(*m_ui->wdgSource, sourceFrameOf(played), played.video3D.inputType);
        m_renderVideoHint = prepareViewer(*m_ui->wdgRender, frame, played.output3DType());
    }
    showStaticPicture(hasVideo ? QString() : KvResourceMgr::previewAudioPicturePath());
    // The input is a local copy, so the pointer is good only for the duration of this call.
    return m_preview->Init(m_sourceVideoHint, m_renderVideoHint, frame.size, frame.aspect, false, window()->winId(),
                           &played);
}

void MxVideoPlayer::onPreviewStarted()
{
    // The row can be gone by the time the engine reports its start.
    if (!input())
        return;
    for (PlayerPanel& panel : m_panels)
        panel.showStarted(input()->GetFirstEnabledVideoInfo());
    m_currentItem->setPlayState(MxVideoModelItem::Play_Playing);
    emit previewStarted();
}

void MxVideoPlayer::onPreviewPaused()
{
    for (PlayerPanel& panel : m_panels)
        panel.showPaused();
    if (m_currentItem)
        m_currentItem->setPlayState(MxVideoModelItem::Play_Paused);
    emit previewPaused();
}

void MxVideoPlayer::onPreviewStopped(bool failed)
{
    hideFullScreenViewer();
    // A row deleted while playing has no input any more, but hasStarted() still holds; the stop is
    // then carried through, so that previewStarted() gets its counterpart.
    if (!input() && !hasStarted())
        return;

    for (PlayerPanel& panel : m_panels)
        panel.showStopped();
    updatePlayRangeState();
    updatePlayPosition(0, duration());
    showStaticPicture(KvResourceMgr::previewInitPictruePath());
    if (m_currentItem)
        m_currentItem->setPlayState(MxVideoModelItem::Play_Stopped);
    // Comes last, so a receiver finds the player already at rest and may set another row.
    emit previewStopped(failed);
}

// Position

void MxVideoPlayer::updatePlayRangeState()
{
    // With a duration of 60000, a trim start of 10000 and a trim length of 20000, the bar runs
    // from 0 to 60000, its usable part from 10000 to 30000, and it stands at 10000. A length below
    // 1 means no trimmed length, and the whole duration is used in its place.
    const int total = input() ? duration() : IdleRange;
    const int start = input() ? int(input()->trimStart) : 0;
    const int length = input() ? int(input()->trimLength) : 0;
    for (PlayerPanel& panel : m_panels) {
        // The range goes first, because a slider clamps a new value to the range it has at that
        // moment.
        panel.seekBar->setRange(0, total);
        panel.seekBar->setUsableRange(start, start + (length < 1 ? total : length));
        panel.seekBar->setValue(start);
    }
}

void MxVideoPlayer::updatePlayPosition(int position, int total)
{
    m_ui->labelCurrentTime->setText(clockText(position));
    m_ui->labelTotalTime->setText(clockText(total));
}

void MxVideoPlayer::onPlaySeekingBarPlayPosPreChanged(int /*action*/)
{
    // A slider emits actionTriggered() for the user's actions but not for setValue(). The mark set
    // here thus tells a seek by the user from a bar that merely follows the progress.
    for (PlayerPanel& panel : m_panels)
        panel.seekGesture.begin();
}

void MxVideoPlayer::onPlaySeekingBarPlayPosChanged(int position)
{
    for (PlayerPanel& panel : m_panels) {
        // finish() is asked first, so a gesture is ended even when there is no preview to seek in.
        if (panel.seekGesture.finish() && m_preview)
            m_preview->SeekPos(position);
    }
}

// A gesture begins and finishes within one event, so progress never meets one under way.
void MxVideoPlayer::onProgressChanged(int position)
{
    // This also reaches onPlaySeekingBarPlayPosChanged(), which seeks only after a gesture has
    // begun; otherwise each report of progress would cause a seek.
    for (PlayerPanel& panel : m_panels)
        panel.seekBar->setValue(position);
    updatePlayPosition(position, duration());
}

// Sound

bool MxVideoPlayer::previewVolume(int& value)
{
    // The percentage goes out through the parameter, and the result tells whether the sound is on.
    value = m_panels.front().volume.percent();
    return m_panels.front().volume.isSoundOn();
}

void MxVideoPlayer::setPreviewVolume(bool soundOn, int value)
{
    // A changed value already runs onPreviewVolumeChanged() with the old sound state; setSoundOn()
    // runs it again with the new one.
    m_ui->previewVolume->setValue(value);
    setSoundOn(soundOn);
}

void MxVideoPlayer::onBtnSpeakerOnClicked()
{
    // The button stands for the present state, not for the action: clicking the one for sound on
    // mutes.
    setSoundOn(false);
}

void MxVideoPlayer::onBtnSpeakerOffClicked()
{
    setSoundOn(true);
}

void MxVideoPlayer::setSoundOn(bool on)
{
    for (PlayerPanel& panel : m_panels)
        panel.volume.setSoundOn(on);
    // Called directly, because switching the sound need not move a slider, whose signal is the
    // other way there.
    onPreviewVolumeChanged();
}

void MxVideoPlayer::onPreviewVolumeChanged()
{
    if (m_preview && input()) {
        // Each change starts from the row's written effect and not from the last scaled one, so
        // scalings do not pile up. Without a preview nothing is sent; startFFPreview() applies the
        // volume at the next start.
        const CIEffectA effect = m_panels.front().volume.scaled(writtenInputOf(*m_currentItem).effectA);
        m_preview->SetEffectA(&effect);
    }
    for (PlayerPanel& panel : m_panels)
        panel.volume.updateToolTip();
}
