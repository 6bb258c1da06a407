/*
 * Runs a preview for a user interface through a worker on another thread. Calls change the state
 * kept here and leave orders in the worker's mailbox; the worker's notices come back as queued
 * calls, which take the report, store its pictures and emit signals. Init() has to succeed before
 * orders have an effect, and it leaves the preview paused at the start of the play range. Slots
 * fetch the stored pictures with the retrieve methods.
 */
#include "FfmpegWrapper/QFFPreviewWrapper.h"

#include "FfmpegWrapper/preview/Worker.h"

#include <utility>

using Preview::Orders;
using Preview::Pictures;
using Preview::Report;

namespace {

int wholeSeconds(double position)
{
    // Timestamps are rounded, so the first frame of a second may lie a hair before it.
    constexpr double Rounding = 0.001;
    // So 4.9995 counts as second 5, while 4.99 is still in second 4.
    return int(position + Rounding);
}

bool handOver(const QImage& picture, QImage& receiver)
{
    // A null picture leaves the receiver untouched, so the last good picture stays available.
    if (!picture.isNull())
        receiver = picture;
    return !picture.isNull();
}

} // namespace

// The side of a preview that lives on the object's thread: it turns calls into orders, and reports into signals.
class QFFPreviewWrapper::Private
{
public:
    explicit Private(QFFPreviewWrapper* face)
        : q(face)
    {}

    template <typename Signal, typename... Arguments>
    void emitLater(Signal signal, Arguments... arguments)
    {
        // Queued, so that a slot runs after the current call has returned and cannot change the
        // preview in the middle of it. The arguments are copied into the call.
        QMetaObject::invokeMethod(
            q, [face = q, signal, arguments...] { emit(face->*signal)(arguments...); }, Qt::QueuedConnection);
    }

    void log(const QString& line) { emitLater(&QFFPreviewWrapper::gotOutputLog, line + '\n'); }

    // Nothing is shown until something is asked for, so the edits that follow Init() are in the first picture.
    void order(const std::function<void(Orders&)>& change)
    {
        if (!worker)
            return;
        worker->mailbox().order([&](Orders& orders) {
            // The first order of a run also seeks to the current position, which gives steps or a
            // snapshot a frame to work on. It is put in before the change, so a change that seeks
            // itself replaces it.
            if (!std::exchange(hasBegun, true))
                orders.seek = Orders::Seek{position, std::nullopt};
            change(orders);
        });
    }

    void seek(double seconds, std::optional<void*> cookie)
    {
        if (!worker)
            return;
        position = worker->range().clampedToSource(seconds);
        // Forgotten so that progress is announced after the seek even if it lands in the same
        // second.
        announcedSecond.reset();
        order([&](Orders& orders) {
            orders.seek = Orders::Seek{position, cookie};
            // Steps asked for before the seek are dropped, as they would otherwise be taken from
            // the new position.
            orders.steps = 0;
        });
    }

    bool sendEdits()
    {
        // Goes to the mailbox directly and not through order(), because edits alone must not begin
        // the preview.
        if (worker)
            worker->mailbox().order([this](Orders& orders) { orders.edits = input; });
        return bool(worker);
    }

    template <typename Block>
    bool edit(Block& block, const Block* wanted)
    {
        if (!worker || !wanted)
            return false;
        // Stores the new value and compares the old one with it. An equal value answers true
        // without troubling the worker.
        return std::exchange(block, *wanted) == *wanted || sendEdits();
    }

    void release()
    {
        // This expires the weak pointers in deliverReport() and deliver(), which then emit nothing
        // more.
        worker.reset();
        state = NeedsInit;
        position = 0;
        hasBegun = false;
        announcedSecond.reset();
        shown = {};
        snapshot = {};
    }

    void deliverReport();
    void deliver(const Pictures& pictures);

    QFFPreviewWrapper* const q;
    // Any slot may stop the preview or delete it. Both end the worker, so a weak pointer tells whether to go on.
    std::shared_ptr<Preview::Worker> worker;
    CIInput input;
    State state = NeedsInit;
    double position = 0;
    bool hasBegun = false;
    std::optional<int> announcedSecond;
    Pictures shown;
    QImage snapshot;
};

void QFFPreviewWrapper::Private::deliverReport()
{
    // A notice queued by a run that has ended since may still arrive.
    if (!worker)
        return;
    // The report and the weak pointer are locals, so they outlive this object if a slot deletes
    // it. After a signal, members may be touched only once the pointer has been checked again.
    const Report report = worker->mailbox().takeReport();
    const std::weak_ptr run = worker;

    if (report.position) {
        position = *report.position;
        // Positions 3.2 and 3.9 in a row announce second 3 only once.
        if (std::exchange(announcedSecond, wholeSeconds(position)) != wholeSeconds(position))
            emit q->progressChanged(wholeSeconds(position));
    }
    if (!run.expired() && !report.log.isEmpty())
        emit q->gotOutputLog(report.log.join('\n') + '\n');
    if (!run.expired() && report.seekDone)
        emit q->hasSeekDone(report.seekDone->cookie);
    if (!run.expired() && report.seekDone)
        deliver(report.seekDone->pictures);
    if (!run.expired())
        deliver(report.pictures);
    if (!run.expired() && handOver(report.snapshot.rendered, snapshot))
        emit q->gotOutputPicture(report.snapshot.position);
    // A Play() that came after the pause makes the confirmation stale, so it is dropped.
    if (!run.expired() && report.pauseConfirmed && state == Paused)
        emit q->priviewAutoPaused();
    if (!run.expired() && report.ending != Report::Ending::None) {
        // Released before the signal, so that a slot may call Init() at once. The other way round,
        // the new run would be the one released.
        release();
        // At once: a stop still on its way would reach the run that a slot may begin before it arrives.
        emit q->previewStopped(report.ending == Report::Ending::Failed);
    }
}

void QFFPreviewWrapper::Private::deliver(const Pictures& pictures)
{
    const std::weak_ptr run = worker;
    // The picture is stored before the signal, so the slot can already retrieve it.
    if (handOver(pictures.source, shown.source))
        emit q->gotOutputOriginal(pictures.position);
    if (!run.expired() && handOver(pictures.rendered, shown.rendered))
        emit q->gotOutputRender(pictures.position);
}

QFFPreviewWrapper::QFFPreviewWrapper(QObject* parent)
    : QObject(parent)
    , m_private(std::make_unique<Private>(this))
{}

QFFPreviewWrapper::~QFFPreviewWrapper() = default;

bool QFFPreviewWrapper::Init(const QSize& sourceSize, const QSize& renderSize, const QSize& frameSize,
                             const QSize& displayAspect, bool /*drawOnWindow*/, WId /*window*/, const CIInput* input)
{
    // The previous run ends even when the new input is then refused.
    m_private->release();
    if (!input || !input->GetMainInput())
        return false;

    // The notice comes on the worker's side and is moved to this object's thread. Qt discards the
    // queued call if this object is destroyed first, so the receiver still exists when it is used.
    auto worker = std::make_shared<Preview::Worker>(*input, [this, receiver = m_private.get()] {
        QMetaObject::invokeMethod(
            this, [receiver] { receiver->deliverReport(); }, Qt::QueuedConnection);
    });
    const bool started = worker->start(*input, {sourceSize, renderSize, {frameSize, displayAspect}});
    m_private->log((started ? "Opened " : "Cannot open ") + input->GetMainInput()->name.toString());
    if (!started)
        return false;

    // Reports that the started worker has already made wait in the event loop, so they find these
    // members set.
    m_private->input = *input;
    m_private->position = worker->range().start;
    m_private->state = Paused;
    m_private->worker = std::move(worker);
    return true;
}

bool QFFPreviewWrapper::Play()
{
    if (m_private->state == NeedsInit) {
        m_private->emitLater(&QFFPreviewWrapper::previewStopped, true);
        return false;
    }
    // Only the change to playing is announced and ordered; a repeated call just answers true.
    if (std::exchange(m_private->state, Playing) != Playing) {
        m_private->emitLater(&QFFPreviewWrapper::previewStarted);
        m_private->order([](Orders& orders) { orders.play = true; });
    }
    return true;
}

void QFFPreviewWrapper::PauseAfterPlay()
{
    Pause();
    // Ordered even when Pause() found nothing to pause.
    m_private->order([](Orders& orders) { orders.confirmPause = true; });
}

void QFFPreviewWrapper::Pause()
{
    if (m_private->state != Playing)
        return;
    m_private->state = Paused;
    m_private->emitLater(&QFFPreviewWrapper::previewPaused);
    m_private->order([](Orders& orders) { orders.play = false; });
}

void QFFPreviewWrapper::Stop()
{
    if (m_private->state == NeedsInit)
        return;
    m_private->release();
    m_private->emitLater(&QFFPreviewWrapper::previewStopped, false);
}

void QFFPreviewWrapper::SeekPos(int seconds)
{
    m_private->seek(seconds, std::nullopt);
}

void QFFPreviewWrapper::SeekPosWithCookie(double seconds, void* cookie)
{
    // A null cookie is still a cookie here, unlike the absent one of SeekPos().
    m_private->seek(seconds, cookie);
}

void QFFPreviewWrapper::SeekNext()
{
    Pause();
    // Steps add up: three calls before the worker looks make it three frames.
    m_private->order([](Orders& orders) { ++orders.steps; });
}

int QFFPreviewWrapper::GetProgress(int* seconds) const
{
    if (seconds)
        *seconds = wholeSeconds(m_private->position);
    return m_private->state;
}

int QFFPreviewWrapper::mxPreviewState() const
{
    return m_private->state;
}

bool QFFPreviewWrapper::SetEffectA(const CIEffectA* effect)
{
    if (!m_private->worker || !effect)
        return false;
    // The volume is no order, so setting it does not begin the preview.
    m_private->worker->setVolume(effect->volume);
    return true;
}

bool QFFPreviewWrapper::SetEffectV(const CIEffectV* effect)
{
    return m_private->edit(m_private->input.effectV, effect);
}

bool QFFPreviewWrapper::SetEffectS(const CIEffectS* effect)
{
    if (!effect)
        return false;
    // Without a worker the choice is stored but false is returned, and the next successful Init()
    // overwrites it.
    m_private->input.EnableSubtitleStream(effect->stream, true);
    m_private->input.forcedSubtitlesOnly = effect->forcedOnly;
    return m_private->sendEdits();
}

bool QFFPreviewWrapper::SetCropAndZoom(const CICropAndZoom* crop)
{
    return m_private->edit(m_private->input.crop, crop);
}

bool QFFPreviewWrapper::SetWaterMark(const AVWaterMark* watermark)
{
    if (!watermark)
        return false;
    // Sent also when it is the same: the picture in the file may have changed.
    m_private->input.watermark = *watermark;
    return m_private->sendEdits();
}

bool QFFPreviewWrapper::SetV3D(const AVVideo3D* video3D)
{
    if (!video3D)
        return false;
    m_private->input.video3D = *video3D;
    // The flag follows the output type, so choosing Off also switches the 3D output off.
    m_private->input.setControlFlag(InputControl::Output3D, video3D->outputType != Type3D::Off);
    return m_private->sendEdits();
}

bool QFFPreviewWrapper::setRotateFlip(const CIRotateAndFlip* rotateFlip)
{
    return m_private->edit(m_private->input.rotateFlip, rotateFlip);
}

bool QFFPreviewWrapper::SetEnhance(const CIEnhance* enhance)
{
    return m_private->edit(m_private->input.enhance, enhance);
}

void QFFPreviewWrapper::Snap()
{
    // The result is announced by gotOutputPicture() and fetched with retrieveOutputPicture().
    m_private->order([](Orders& orders) { orders.snapshot = true; });
}

bool QFFPreviewWrapper::retrieveOutputPicture(QImage& image)
{
    return handOver(m_private->snapshot, image);
}

bool QFFPreviewWrapper::retrieveOutputOriginal(QImage& image)
{
    // False, with the image untouched, until a picture has come. The picture stays here, so it can
    // be fetched more than once.
    return handOver(m_private->shown.source, image);
}

bool QFFPreviewWrapper::retrieveOutputRender(QImage& image)
{
    return handOver(m_private->shown.rendered, image);
}
