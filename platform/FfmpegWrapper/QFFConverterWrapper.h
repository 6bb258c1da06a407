#pragma once

#include "FfmpegWrapper/EngineExport.h"

#include <QImage>
#include <QObject>

#include <memory>

class CIInput;
struct COOutput;
struct FileStamp;

// Converts one task at a time, by running the ffmpeg program as a child process, or as two that encode the picture and
// the sound at once.
//
// The target is only touched by the rename that ends a successful task: a failure, a Stop() or the deletion of this
// object leaves nothing behind. The object may be deleted at any moment, also from one of its signals' slots.
class MX_ENGINE_EXPORT QFFConverterWrapper : public QObject
{
    Q_OBJECT

public:
    explicit QFFConverterWrapper(QObject* parent = nullptr);
    ~QFFConverterWrapper() override;

    // False when the ffmpeg program is not installed. Preview pictures have the given size, doubled one way by a full
    // side-by-side or top-and-bottom output. A thread count of 0 leaves the number to the encoder.
    bool Init(const QString& presetDir, bool previewOn, const QSize& previewSize, int threadCount);

    // Both copy their records. They answer false before Init(), and while another task has not stopped.
    bool AddTask(const COOutput* output, const CIInput* input);
    bool AddMergeTask(const COOutput* output, int count, const CIInput* inputs);

    // A task replaces only the file that was at its target when it was added, and fails if it finds another. This names
    // an earlier state instead: the one that the user was asked about. Call it between adding and starting.
    void setReplaceableFile(const FileStamp& file);
    // One bit for each processor that the child may use.
    void setCPUAffinity(int mask);
    // Makes no preview pictures at all, whatever Init() and TogglePreview() say.
    void setOnlyConvertGet();

    // These three emit convertStarted() or convertPaused() before they return, unless the task is stopping.
    void Start();
    void Pause();
    void Continue();
    void Stop();

    void TogglePreview();
    // The picture last announced; false when there is none.
    bool retrieveOutputPicture(QImage& image) const;

signals:
    void convertStarted();
    void convertPaused();
    // Once for each task, from the event loop; a task that was nearly done may end while it is paused. The reason for
    // an error is the last log line.
    void convertStopped(bool error, bool cancelled);
    // Seconds of the output that have been written. They start again when a merge needs a second attempt.
    void progressChanged(double seconds);
    void gotOutputPicture();
    void gotOutputLog(const QString& text);

private:
    class Q_DECL_HIDDEN Private;
    std::unique_ptr<Private> m_private;
};
