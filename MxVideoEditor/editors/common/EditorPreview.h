#pragma once

#include "MxVideoEditor/view/PlaybackControls.h"
#include "MxVideoEditor/view/PreviewFrame.h"

#include <QSize>

#include <memory>

class KvVideoOperationViewer;
class QFFPreviewWrapper;
class QObject;
class WorkingCopy;

// Plays an editor's working copy in its two viewers. Whatever concerns the engine does nothing while there is none.
class EditorPreview
{
public:
    struct Viewers
    {
        KvVideoOperationViewer* source;
        KvVideoOperationViewer* output;
        QSize smallestZone;
        bool splits3D; // The two eyes of a 3D picture are laid out as such.
    };

    EditorPreview(const Viewers& viewers, const VolumeControls& volume, const QAbstractSlider* seekBar,
                  const WorkingCopy& copy);
    ~EditorPreview();

    // The viewers.
    void resetViewers();
    void setUpSourceViewer();
    void setUpOutputViewer();
    void updateOutput3D();
    void showAudioPicture(const QString& path, bool alsoAsOutput);
    void showSourceFrame();
    void showOutputFrame();
    void clearFrames();

    // The engine. The editor connects to its signals; once it is released none of them arrives.
    QFFPreviewWrapper* create(QObject* parent);
    void release();
    bool exists() const { return m_preview != nullptr; }
    bool isInitialised() const;
    // Opens the working copy as it is now: its trim range, or else the whole source.
    bool init(bool keepTrim);

    void play();
    void pause();
    void stepFrame();
    void stop();
    int position() const;
    void seek(int seconds);

    // For the seek bar's actionTriggered() and valueChanged().
    void beginSeek();
    void finishSeek(int seconds);
    bool isDragging() const { return m_seekGesture.isActive(); }

    VolumeControls& volume() { return m_volume; }
    const VolumeControls& volume() const { return m_volume; }

    // Each hands one block of the working copy to the engine.
    void sendVolume();
    void sendVideoEffect();
    void sendCrop();
    void sendWatermark();
    void send3D();
    void sendRotateFlip();
    void sendEnhance();

private:
    AVWaterMark scaledWatermark() const;
    ViewFlags3D viewFlags(int type3D) const;

    Viewers m_viewers;
    VolumeControls m_volume;
    SeekGesture m_seekGesture;
    const WorkingCopy& m_copy;
    std::unique_ptr<QFFPreviewWrapper> m_preview;

    QSize m_sourceViewSize = {0, 0};
    QSize m_outputViewSize = {0, 0};
    PreviewFrame m_frame;
};
