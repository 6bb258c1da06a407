/*
 * Drives one preview engine that shows a source with its edits stripped. The first opening runs on
 * a thread, and its end sets the ready flag on which the commands depend. The arguments of the
 * last opening are kept, so that a stopped preview can be opened again by the next play, step or
 * seek.
 */
#include "MxVideoEditor/editors/TrimPreview.h"

#include <algorithm>

namespace {

constexpr int PlainSourceControl = 0x7005E; // Has InputControl::Output3D off.

// Only the chosen streams remain.
CIInput plainSource(const CIInput& input)
{
    const AVVideoInfo* video = input.GetFirstEnabledVideoInfo();
    CIInput plain = input;
    plain.trimStart = 0;
    plain.trimLength = 0;
    plain.effectV = {.deinterlace = video && video->interlaced};
    plain.crop = {};
    plain.crop.setRect(QRect(QPoint(), sourceFrameOf(input).size));
    plain.rotateFlip = {};
    plain.watermark = {};
    plain.video3D = {};
    plain.enhance = {};
    plain.SetInputControl(PlainSourceControl);
    return plain;
}

} // namespace

TrimPreview::TrimPreview()
    : m_log("trim_log.txt")
{
    connect(&m_engine, &QFFPreviewWrapper::gotOutputLog, this, &TrimPreview::onGotOutputLog);
}

TrimPreview::~TrimPreview()
{
    // The thread works on the engine, so it has to go before the engine is touched here.
    m_initThread.reset();
    m_engine.disconnect();
}

void TrimPreview::open(const CIInput& input, const QSize& renderSize, WId window)
{
    // The volume set so far outlives a change of source; without this copy the new input would
    // bring its own.
    const CIEffectA volume = m_initArgs.input.effectA;
    m_initArgs = {
        .renderSize = renderSize, .frame = sourceFrameOf(input), .window = window, .input = plainSource(input)};
    m_initArgs.input.effectA = volume;

    // A call while the thread still runs starts no second one and only replaces the stored
    // arguments.
    if (m_isPreviewReady) {
        m_initArgs.open(m_engine);
    } else if (!m_initThread) {
        m_initThread = std::make_unique<PreviewThread>(&m_engine, m_initArgs, this);
        connect(m_initThread.get(), &QThread::finished, this, &TrimPreview::onThreadFinished);
        m_initThread->start();
    }
}

void TrimPreview::play()
{
    if (ensureOpen())
        m_engine.Play();
}

void TrimPreview::pause()
{
    if (m_isPreviewReady)
        m_engine.Pause();
}

void TrimPreview::stop()
{
    if (m_isPreviewReady)
        m_engine.Stop();
}

void TrimPreview::stepFrame()
{
    if (ensureOpen())
        m_engine.SeekNext();
}

void TrimPreview::seek(int seconds)
{
    if (ensureOpen())
        m_engine.SeekPos(seconds);
}

void TrimPreview::seek(int seconds, void* cookie)
{
    if (ensureOpen())
        m_engine.SeekPosWithCookie(seconds, cookie);
}

void TrimPreview::setVolume(const CIEffectA& volume)
{
    m_initArgs.input.effectA = volume;
    if (m_isPreviewReady)
        m_engine.SetEffectA(&volume);
}

int TrimPreview::position() const
{
    int seconds = 0;
    if (m_isPreviewReady)
        m_engine.GetProgress(&seconds);
    // The length is cut to whole seconds: a progress of 61 in a source of 60.4 s gives 60.
    return std::min(seconds, int(m_initArgs.input.sourceDuration()));
}

QImage TrimPreview::frame()
{
    QImage frame;
    // This need not wait for ready(): the engine announces nothing until it is back from the thread.
    m_engine.retrieveOutputRender(frame);
    return frame;
}

void TrimPreview::onThreadFinished()
{
    m_initThread.reset();
    // Set before the signal goes out, so that a slot of ready() can already play or seek.
    m_isPreviewReady = true;
    emit ready();
}

void TrimPreview::onGotOutputLog(const QString& text)
{
    m_log.append(text);
}

// A source that cannot be opened still gets the command: the engine then reports the failure as a stop.
bool TrimPreview::ensureOpen()
{
    // Before the first opening has ended, isStopped() is false as well, so nothing is opened here
    // and the caller drops its command.
    if (isStopped())
        m_initArgs.open(m_engine);
    return m_isPreviewReady;
}
