#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "MxProfile/MxFileInputFilter.h"
#include "MxProfile/MxProfileItem.h"
#include "MxVideoEditor/loading/LoaderThread.h"
#include "MxVideoEditor/loading/ProbeAhead.h"

#include <QModelIndex>
#include <QPointer>
#include <QSize>

#include <optional>

class MxCUEItem;
class MxCUEMediaItem;
class MxVideoItem;
struct ProbedSource;

// Turns files, folder trees and CUE sheets into rows: one for each file and profile, or the reason why there is none.
// The next few files are probed at once, and handed over in their order.
class MxLoadFilesThread final : public LoaderThread
{
    Q_OBJECT

public:
    explicit MxLoadFilesThread(QObject* parent = nullptr);
    ~MxLoadFilesThread() override;

    // Called once, before start(). A null filter accepts every extension. With expandProfileVariants, a profile gives a
    // row for each combination of its codec variants.
    void setLoadParams(const QStringList& paths, bool requireAudio, const QSize& thumbSize,
                       const MxFileInputFilter* filter, MxVideoModel* model, const QList<QModelIndex>& profiles,
                       bool expandProfileVariants);

    void cancel() override;

    // Whether the path is taken as one file. A reference into a media library is, although no such file exists.
    static bool isSingleSource(const QString& path);
    // What the input filter is asked about.
    static QString extensionOf(const QString& path);

signals:
    void startLoadSingleFile(const QString& path);
    // Once for each row of a file, or once with the reason why it failed.
    void loadFileResult(const QString& path, bool ok, const QString& message, MxVideoItem* item);
    // Once for each track. The row of the sheet is new when first is set.
    void loadedCUEMediaFile(MxCUEItem* cue, MxCUEMediaItem* track, const QString& cuePath, bool first);

protected:
    void run() override;

private:
    struct RowProfile
    {
        QModelIndex index;
        std::optional<MxProfileItem> variant;
    };

    static bool isCueFile(const QString& path);
    static bool isMxfFile(const QString& path);
    static bool isCueSupported();
    static bool isVideoRequired();

    using Steps = ProbeAhead::Steps;

    // On the worker, which walks the sources and hands the files over in their order.
    void loadPaths();
    bool loadFolder(const QString& folder);
    void loadFile(const QString& path);
    void handOverFile(const Steps& steps);

    // On the threads that examine the files, which read only what setLoadParams() stored. Those that answer a text
    // answer the reason of a failure, or an empty one. They add the steps that hand the file over, to be skipped when
    // the user cancelled before the file was announced.
    Steps examineFile(const QString& path);
    Steps refuseFile(const QString& path);
    std::function<void()> announcement(const QString& path);
    std::function<void()> refusal(const QString& path, const QString& reason);
    QString loadMedia(const QString& path, Steps& steps);
    QString loadSheet(const QString& path, Steps& steps);
    bool loadCue(const QString& path, const QModelIndex& profileIndex, Steps& steps);
    QString checkFile(ProbedSource& file) const;
    QList<CIInputFile> companionsOf(const ProbedSource& file) const;
    std::function<void()> ifAnnounced(std::function<void()> step);

    // On the thread of the model.
    void deliverFileRow(const ProbedSource& file, const QList<CIInputFile>& companions, const RowProfile& profile);
    void deliverTrackRow(const QString& cuePath, const ProbedSource& track, const QString& title, double start,
                         const QModelIndex& profileIndex);

    // Fixed while the worker runs.
    QStringList m_paths;
    bool m_requireAudio = false;
    std::optional<MxFileInputFilter> m_filter;
    QSize m_thumbnailSize;
    QList<QModelIndex> m_profileIndexes;
    QList<RowProfile> m_rowProfiles;

    // Only touched by the worker, while it runs.
    ProbeAhead* m_probes = nullptr;

    // Room for the files that the worker has begun and the user has not seen announced yet. The worker takes it, the
    // announcements and a cancel give it back.
    QSemaphore m_unannounced;

    // Only touched on the thread of the model.
    bool m_fileAnnounced = false;
    int m_filesAhead; // How many files the worker may have begun before the user sees them announced.
    QPointer<MxCUEItem> m_cueRow;
};
