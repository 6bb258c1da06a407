#pragma once

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "MxVideoEditor/editors/PreviewLog.h"
#include "MxVideoEditor/editors/PreviewThread.h"

#include <QObject>

#include <memory>

// The trim dialog's preview, which shows the whole source without any of its edits. It is first opened on a thread of
// its own; until ready() every command is dropped, so that callers need not mind that thread.
class TrimPreview : public QObject
{
    Q_OBJECT

public:
    TrimPreview();
    ~TrimPreview() override;

    // For its signals.
    const QFFPreviewWrapper* engine() const { return &m_engine; }

    // Ends paused on the first frame. Only the first call returns before the source is open.
    void open(const CIInput& input, const QSize& renderSize, WId window);
    bool isReady() const { return m_isPreviewReady; }
    bool isStopped() const { return m_isPreviewReady && m_engine.mxPreviewState() == QFFPreviewWrapper::NeedsInit; }

    // Playing, stepping and seeking open a stopped preview again.
    void play();
    void pause();
    void stop();
    void stepFrame();
    void seek(int seconds);
    // The engine's hasSeekDone() carries the cookie.
    void seek(int seconds, void* cookie);
    void setVolume(const CIEffectA& volume);

    // Whole seconds, inside the source.
    int position() const;
    // The frame that the engine has just announced; null when there is none.
    QImage frame();

signals:
    void ready();

private slots:
    void onThreadFinished();
    void onGotOutputLog(const QString& text);

private:
    bool ensureOpen();

    PreviewLog m_log;
    PreviewInitArgs m_initArgs;
    QFFPreviewWrapper m_engine;
    std::unique_ptr<PreviewThread> m_initThread; // After the engine, so that it ends before the engine goes.
    bool m_isPreviewReady = false;
};
