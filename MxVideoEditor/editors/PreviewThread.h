#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/view/PreviewFrame.h"

#include <QThread>
#include <qwindowdefs.h>

class QFFPreviewWrapper;

// Everything that a preview is opened with.
struct PreviewInitArgs
{
    // Opens the preview and has it show its first frame.
    bool open(QFFPreviewWrapper& preview) const;

    QSize renderSize;
    PreviewFrame frame;
    WId window = 0;
    CIInput input;
};

// Opens a preview off the GUI thread, since that can take seconds for a disc. The preview lives in this thread from the
// constructor until the thread has finished, and nothing else may call it meanwhile.
class PreviewThread : public QThread
{
public:
    PreviewThread(QFFPreviewWrapper* preview, PreviewInitArgs initArgs, const QObject* homeObject);
    // Waits for the thread.
    ~PreviewThread() override;

protected:
    void run() override;

private:
    QFFPreviewWrapper* m_preview;
    PreviewInitArgs m_initArgs;
    const QObject* m_homeObject; // Its thread gets the preview back.
};
