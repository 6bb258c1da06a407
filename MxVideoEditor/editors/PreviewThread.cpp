/*
 * Passes a preview to a worker thread, opens it there and hands it back. An object can only be
 * pushed away by the thread it lives in, so the constructor must run in the preview's thread, and
 * run itself makes the return move.
 */
#include "MxVideoEditor/editors/PreviewThread.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"

#include <utility>

bool PreviewInitArgs::open(QFFPreviewWrapper& preview) const
{
    if (!preview.Init(QSize(0, 0), renderSize, frame.size, frame.aspect, false, window, &input))
        return false;
    preview.PauseAfterPlay();
    return true;
}

PreviewThread::PreviewThread(QFFPreviewWrapper* preview, PreviewInitArgs initArgs, const QObject* homeObject)
    : m_preview(preview)
    , m_initArgs(std::move(initArgs))
    , m_homeObject(homeObject)
{
    m_preview->moveToThread(this);
}

PreviewThread::~PreviewThread()
{
    wait();
}

void PreviewThread::run()
{
    m_initArgs.open(*m_preview);
    m_preview->moveToThread(m_homeObject->thread());
}
