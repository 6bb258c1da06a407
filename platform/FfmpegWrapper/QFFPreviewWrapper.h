#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/EngineExport.h"

#include <QImage>
#include <QObject>
#include <qwindowdefs.h>

#include <functional>
#include <memory>

// Probes sources, and plays one input as it will be converted.
//
// Decoding runs on threads of its own; signals come from the event loop of the thread that the object lives in. The
// object may be moved to another thread between calls, and deleted at any moment, also from one of its signals' slots.
// Positions are seconds of the source, counted from the main file's start offset and not from the trim start.
class MX_ENGINE_EXPORT QFFPreviewWrapper : public QObject
{
    Q_OBJECT

public:
    enum State { NeedsInit = 0, Playing = 1, Paused = 2 };

    // Probing, callable from any thread. The thumbnail has exactly the size asked for; taken tells that it is a real
    // frame. For a source on a disc, the tables that the info holds on entry are used where they are of that disc, as
    // a loader passes those that it read; the disc is read only where none are held, and that reading stops when
    // canceled answers true.
    static bool GetFileInfo(const QString& address, AVFileMediaInfo& info, const std::function<bool()>& canceled = {});
    static bool GetFileInfoAndThumbnail(const QString& address, AVFileMediaInfo& info, const QSize& size, QImage& image,
                                        bool& taken, const std::function<bool()>& canceled = {});

    explicit QFFPreviewWrapper(QObject* parent = nullptr);
    ~QFFPreviewWrapper() override;

    // Copies the input and opens it, paused at its trim start; playing ends at the end of its trim range.
    // Source frames are scaled to sourceSize, and not made when that is empty. Rendered frames are the output picture
    // of frameSize and displayAspect (0 x 0 for square pixels), scaled to renderSize; a full side-by-side or
    // top-and-bottom picture is twice as wide or as high as that. The flag and the window are unused: the caller draws
    // the frames.
    bool Init(const QSize& sourceSize, const QSize& renderSize, const QSize& frameSize, const QSize& displayAspect,
              bool drawOnWindow, WId window, const CIInput* input);

    // Answers whether playing started. Without a successful Init() it ends in previewStopped(true).
    bool Play();
    // Shows the first frame, stays paused and emits priviewAutoPaused().
    void PauseAfterPlay();
    void Pause();
    // Ends in one previewStopped() and NeedsInit; does nothing when already stopped.
    void Stop();

    // Exact to the frame. Of a burst of seeks the last one is served.
    void SeekPos(int seconds);
    // hasSeekDone(cookie) comes just before the frame at that position is announced. The cookie is never dereferenced.
    void SeekPosWithCookie(double seconds, void* cookie);
    // Pauses, and goes one frame on.
    void SeekNext();

    // Answers the state, and writes the position in whole seconds.
    int GetProgress(int* seconds) const;
    int mxPreviewState() const;

    // These show at once, also while paused. They answer false before Init().
    bool SetEffectA(const CIEffectA* effect);
    bool SetEffectV(const CIEffectV* effect);
    bool SetEffectS(const CIEffectS* effect);
    bool SetCropAndZoom(const CICropAndZoom* crop);
    bool SetWaterMark(const AVWaterMark* watermark);
    bool SetV3D(const AVVideo3D* video3D); // An output type other than Off turns 3D output on.
    bool setRotateFlip(const CIRotateAndFlip* rotateFlip);
    bool SetEnhance(const CIEnhance* enhance);

    // Renders the current frame at full size; gotOutputPicture() announces it.
    void Snap();

    // The picture last announced; false when there is none.
    bool retrieveOutputPicture(QImage& image);
    bool retrieveOutputOriginal(QImage& image);
    bool retrieveOutputRender(QImage& image);

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool failed);
    void priviewAutoPaused();
    void progressChanged(int seconds);
    void gotOutputPicture(double seconds);
    void gotOutputOriginal(double seconds);
    void gotOutputRender(double seconds);
    void hasSeekDone(void* cookie);
    void gotOutputLog(const QString& text);

private:
    class Q_DECL_HIDDEN Private;
    std::unique_ptr<Private> m_private;
};
