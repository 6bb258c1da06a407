/*
 * Feeds a preview engine from an editor's working copy, which it only reads, and puts the frames
 * it retrieves into the source and output viewers. The two set-up methods work out the view sizes
 * and the frame that init() hands to the engine, so they have to run before it, as does create().
 * Later changes reach the engine block by block through the send methods. Volume and watermark are
 * converted on the way, both in init() and when sent alone.
 */
#include "MxVideoEditor/editors/common/EditorPreview.h"

#include "CommonCtrls/KvVideoOperationViewer.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "MxVideoEditor/editors/common/WorkingCopy.h"

namespace {

// Only the width counts, because a viewer's height changes from page to page while the preview plays on.
QSize viewSize(const QWidget* viewer, int eyes, const PreviewFrame& frame)
{
    // Counts device pixels: a viewer 640 wide at a ratio of 1.5 gives 960. For two eyes the next
    // line doubles this to 1920 and doubles the aspect width to match.
    const int width = qRound(viewer->width() * viewer->devicePixelRatioF());
    return KvVideoViewer::calcVideoHint(eyes * width, frame.size, eyes * frame.aspect.width(), frame.aspect.height());
}

} // namespace

// The volume controls are copied, but the working copy is held by reference and has to outlive
// this object.
EditorPreview::EditorPreview(const Viewers& viewers, const VolumeControls& volume, const QAbstractSlider* seekBar,
                             const WorkingCopy& copy)
    : m_viewers(viewers)
    , m_volume(volume)
    , m_seekGesture(seekBar)
    , m_copy(copy)
{
    m_viewers.output->setMaskUnfocusZone(false);
    m_volume.updateToolTip();
}

EditorPreview::~EditorPreview()
{
    // Letting the unique_ptr destroy the engine by itself would skip the disconnecting and
    // stopping that release() does first.
    release();
}

void EditorPreview::resetViewers()
{
    // Both set-up methods have to run again before the next init(), which passes these sizes and
    // the frame on.
    m_sourceViewSize = m_outputViewSize = {0, 0};
    m_frame = {};
    m_viewers.source->reset();
    m_viewers.output->reset();
    m_viewers.source->setShowFocusZone(false);
    m_viewers.output->setShowFocusZone(false);
}

void EditorPreview::setUpSourceViewer()
{
    const PreviewFrame frame = sourceFrameOf(m_copy.m_workingInput);
    // A stereo source of any layout is described to the viewer as side by side here, provided that
    // the viewers split 3D. Otherwise it counts as one picture with its own input type.
    const bool twoEyes = m_viewers.splits3D && m_copy.m_workingInput.isStereoSource();
    const int eyes = twoEyes ? 2 : 1;
    const ViewFlags3D flags = viewFlags(twoEyes ? Type3D::SideBySide : m_copy.m_workingInput.video3D.inputType);

    // The source viewer may be hidden, and then has no width to go by.
    m_sourceViewSize = viewSize(m_viewers.output, eyes, frame);
    KvVideoOperationViewer* viewer = m_viewers.source;
    // The viewer is told the size of one eye, while init() gives the engine the full width: of
    // 1920 for two eyes, 960 goes here.
    viewer->setInputVideo({m_sourceViewSize.width() / eyes, m_sourceViewSize.height()}, flags.split, flags.topBottom,
                          flags.half);
    viewer->setLogicVideo(frame.size, frame.aspect.width(), frame.aspect.height(), m_copy.m_workingInput.crop.rect(),
                          m_viewers.smallestZone);
    viewer->setShowFocusZone(true);
}

void EditorPreview::setUpOutputViewer()
{
    // Kept as a member because init() reports this frame to the engine and scaledWatermark()
    // converts to it, even if the working copy has since moved on to another.
    m_frame = m_copy.watermarkFrame();
    m_outputViewSize = viewSize(m_viewers.output, 1, m_frame);
    KvVideoOperationViewer* viewer = m_viewers.output;
    viewer->setInputVideo(m_outputViewSize, false, false, false);
    // Follows setInputVideo(), whose three false flags would otherwise overwrite the 3D layout set
    // here.
    updateOutput3D();
    viewer->setLogicVideo(m_frame.size, m_frame.aspect.width(), m_frame.aspect.height(),
                          m_copy.m_workingInput.watermark.rect(), m_viewers.smallestZone);
    viewer->setShowFocusZone(m_copy.video() && m_copy.m_watermarkSettings.m_enabled);
}

void EditorPreview::updateOutput3D()
{
    const ViewFlags3D flags = viewFlags(m_copy.m_workingInput.output3DType());
    m_viewers.output->update3DInput(flags.split, flags.topBottom, flags.half);
}

void EditorPreview::showAudioPicture(const QString& path, bool alsoAsOutput)
{
    m_viewers.source->setStaticPicture(path);
    if (alsoAsOutput)
        m_viewers.output->setStaticPicture(path);
}

void EditorPreview::showSourceFrame()
{
    QImage frame;
    // Without an engine, or when it has no frame to give, the viewer is not updated.
    if (m_preview && m_preview->retrieveOutputOriginal(frame))
        m_viewers.source->onUpdateVideo(frame);
}

void EditorPreview::showOutputFrame()
{
    QImage frame;
    if (m_preview && m_preview->retrieveOutputRender(frame))
        m_viewers.output->onUpdateVideo(frame);
}

void EditorPreview::clearFrames()
{
    m_viewers.source->clearVideo();
    m_viewers.output->clearVideo();
}

QFFPreviewWrapper* EditorPreview::create(QObject* parent)
{
    // Ownership stays here; the caller only borrows the pointer. Call release() first if an engine
    // exists, since this assignment destroys the old one without disconnecting or stopping it.
    m_preview = std::make_unique<QFFPreviewWrapper>(parent);
    return m_preview.get();
}

void EditorPreview::release()
{
    if (!m_preview)
        return;
    // Comes before Stop(), so that signals emitted while stopping no longer reach the editor.
    m_preview->disconnect();
    m_preview->Stop();
    m_preview.reset();
}

bool EditorPreview::isInitialised() const
{
    // exists() is true from create() on, this only once the engine has left its NeedsInit state.
    return m_preview && m_preview->mxPreviewState() != QFFPreviewWrapper::NeedsInit;
}

bool EditorPreview::init(bool keepTrim)
{
    if (!m_preview)
        return false;

    // A copy, so that the converted volume and watermark and the cleared trim reach the engine
    // without altering what the user edits.
    CIInput input = m_copy.m_workingInput;
    input.effectA = m_volume.scaled(input.effectA);
    input.watermark = scaledWatermark();
    if (!keepTrim)
        input.trimStart = input.trimLength = 0;
    return m_preview->Init(m_sourceViewSize, m_outputViewSize, m_frame.size, m_frame.aspect, false,
                           m_viewers.output->window()->winId(), &input);
}

void EditorPreview::play()
{
    if (m_preview)
        m_preview->Play();
}

void EditorPreview::pause()
{
    if (m_preview)
        m_preview->Pause();
}

void EditorPreview::stepFrame()
{
    if (m_preview)
        m_preview->SeekNext();
}

void EditorPreview::stop()
{
    if (m_preview)
        m_preview->Stop();
}

int EditorPreview::position() const
{
    // Stays 0 when there is no engine to ask.
    int seconds = 0;
    if (m_preview)
        m_preview->GetProgress(&seconds);
    return seconds;
}

void EditorPreview::seek(int seconds)
{
    if (m_preview)
        m_preview->SeekPos(seconds);
}

void EditorPreview::beginSeek()
{
    if (m_preview)
        m_seekGesture.begin();
}

void EditorPreview::finishSeek(int seconds)
{
    // Runs for value changes of the bar in general, so the gesture decides whether this one ends
    // in a seek.
    if (m_seekGesture.finish())
        seek(seconds);
}

void EditorPreview::sendVolume()
{
    // The tooltip is brought up to date even when there is no engine to receive the volume.
    m_volume.updateToolTip();
    const CIEffectA effect = m_volume.scaled(m_copy.m_workingInput.effectA);
    if (m_preview)
        m_preview->SetEffectA(&effect);
}

void EditorPreview::sendVideoEffect()
{
    if (m_preview)
        m_preview->SetEffectV(&m_copy.m_workingInput.effectV);
}

void EditorPreview::sendCrop()
{
    if (m_preview)
        m_preview->SetCropAndZoom(&m_copy.m_workingInput.crop);
}

void EditorPreview::sendWatermark()
{
    const AVWaterMark watermark = scaledWatermark();
    if (m_preview)
        m_preview->SetWaterMark(&watermark);
}

void EditorPreview::send3D()
{
    if (m_preview)
        m_preview->SetV3D(&m_copy.m_workingInput.video3D);
}

void EditorPreview::sendRotateFlip()
{
    if (m_preview)
        m_preview->setRotateFlip(&m_copy.m_workingInput.rotateFlip);
}

void EditorPreview::sendEnhance()
{
    if (m_preview)
        m_preview->SetEnhance(&m_copy.m_workingInput.enhance);
}

// The two frames differ only as long as the output viewer has not been set up.
AVWaterMark EditorPreview::scaledWatermark() const
{
    // The stored mark is in pixels of the current watermark frame, the engine's in those of
    // m_frame. With 1920 by 1080 here and 960 by 540 in m_frame both factors are 0.5, so an x of
    // 301 becomes 150, the fraction being dropped.
    const QSize from = m_copy.watermarkFrame().size;
    const double watermarkScaleX = double(m_frame.size.width()) / from.width();
    const double watermarkScaleY = double(m_frame.size.height()) / from.height();
    AVWaterMark mark = m_copy.m_workingInput.watermark;
    mark.setRect({int(mark.x * watermarkScaleX), int(mark.y * watermarkScaleY), int(mark.width * watermarkScaleX),
                  int(mark.height * watermarkScaleY)});
    return mark;
}

ViewFlags3D EditorPreview::viewFlags(int type3D) const
{
    // Viewers that do not split 3D get default flags, whatever the type.
    return m_viewers.splits3D ? viewFlagsOf(type3D) : ViewFlags3D();
}
