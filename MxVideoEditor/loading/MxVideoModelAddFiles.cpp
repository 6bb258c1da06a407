// The model's calls that add files, folders, CUE sheets and downloads, and the placing of the rows that arrive.

#include "MxVideoEditor/MxVideoModel.h"

#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxDownloadItem.h"
#include "MxVideoEditor/loading/AddRun.h"
#include "MxVideoEditor/loading/MxLoadFilesThread.h"
#include "MxVideoEditor/model/MxCUEItem.h"
#include "MxVideoEditor/model/MxCUEMediaItem.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace {
// Even this short delay sends the start through the event loop, so the call that adds files
// returns before the run begins.
constexpr int StartDelayMs = 1;
}

// The last argument marks a run for a single file. It comes from the call used and not from the
// number of paths: appendFiles() with one path still passes false.
bool MxVideoModel::appendFile(const QString& path, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent)
{
    return appendFilesWithProfiles({path}, requireAudio, {profileIndex}, false, false, parent, true);
}

bool MxVideoModel::appendFiles(const QStringList& paths, bool requireAudio, const QModelIndex& profileIndex,
                               QWidget* parent)
{
    return appendFilesWithProfiles(paths, requireAudio, {profileIndex}, false, false, parent, false);
}

bool MxVideoModel::loadFolder(const QString& folder, bool requireAudio, const QModelIndex& profileIndex,
                              QWidget* parent)
{
    return appendFiles({folder}, requireAudio, profileIndex, parent);
}

// Only queues the request, so true means accepted, not loaded. Whether anything was added shows
// later, when endAddRun() emits filesAppended. The model is the parent of the run, and the first
// entry of m_addRuns is the one that is running or next to run.
bool MxVideoModel::appendFilesWithProfiles(const QStringList& paths, bool requireAudio,
                                           const QList<QModelIndex>& profileIndexes, bool outputNameWithProfileName,
                                           bool expandProfileVariants, QWidget* parent, bool singleFile)
{
    m_addRuns.append(new AddRun(
        {paths, requireAudio, profileIndexes, outputNameWithProfileName, expandProfileVariants, parent, singleFile},
        this));
    QTimer::singleShot(StartDelayMs, this, &MxVideoModel::appendFilesImpl);
    return true;
}

void MxVideoModel::appendFilesImpl()
{
    // Each request posts its own call, so this may run more often than there are runs to start.
    // With A and B added in a row, the first call starts A, the second finds A started and
    // returns, and B gets a new call from endAddRun().
    if (m_addRuns.isEmpty() || m_addRuns.first()->isStarted())
        return;
    // The run's modal dialog would open above whatever keeps the change from ending, and wait for rows that wait for
    // that end.
    if (isChangingRows()) {
        // The call starts again from the top, because by then the queue may have been emptied or
        // its first run started by another call.
        whenRowsSettle(this, [this] { appendFilesImpl(); });
        return;
    }

    AddRun* run = m_addRuns.first();
    // This member mirrors the request of the running run alone. It is set before the start, so
    // that rows made during the run can find it, and endAddRun() sets it back to false.
    m_outputNameWithProfileName = run->request().outputNameWithProfileName;
    const MxLoadFilesThread* loader = run->loader();
    // The signals are connected before start(), so that none from the loader or the run is missed.
    // The slots take the run from the front of the queue, which therefore must not change until
    // the run has ended.
    connect(loader, &MxLoadFilesThread::startLoadSingleFile, this, &MxVideoModel::onLoadSingleFileStarted);
    connect(loader, &MxLoadFilesThread::loadFileResult, this, &MxVideoModel::onGotSingleFileInfo);
    connect(loader, &MxLoadFilesThread::loadedCUEMediaFile, this, &MxVideoModel::onLoadedCUEFile);
    connect(loader, &QThread::finished, this, &MxVideoModel::onLoadFileThreadFinished);
    connect(run, &AddRun::canceled, this, &MxVideoModel::onUserCancelAddFileProcess);
    connect(run, &AddRun::ended, this, &MxVideoModel::endAddRun);
    run->start();
}

void MxVideoModel::onLoadSingleFileStarted(const QString& path)
{
    m_addRuns.first()->recordStart(path);
}

// The loader holds its rows back while the list announces a change, so that the list takes them. Should it refuse one
// all the same, the file is listed among those that failed.
void MxVideoModel::onGotSingleFileInfo(const QString& path, bool ok, const QString& message, MxVideoItem* item)
{
    // A failed probe is recorded and the item left alone. Otherwise the item becomes a child of
    // the root before it is inserted, and each file ends in exactly one recorded success or
    // failure.
    AddRun* run = m_addRuns.first();
    if (!ok) {
        run->recordFailure(path, message);
        return;
    }
    item->setParent(rootItem());
    if (m_rootItem->insertItemNotify(item, -1)) {
        run->recordSuccess();
        return;
    }
    // The list did not take the item, so it is deleted here and its path kept for the report.
    delete item;
    run->recordFailure(path, tr("The list was being changed. Please add the file again."));
}

// A sheet's row enters the list with its first track, and again with a later one if the list refused it.
void MxVideoModel::onLoadedCUEFile(MxCUEItem* cue, MxCUEMediaItem* track, const QString& path, bool)
{
    AddRun* run = m_addRuns.first();
    track->setParent(cue);
    bool placed = false;
    // Once the sheet is in the list, further tracks are inserted below it with a notification.
    // Before that, the track is appended silently, and the insertion of the sheet announces both
    // together.
    if (cue->isListed()) {
        placed = cue->insertItemNotify(track, -1);
    } else {
        cue->setParent(nullptr);
        cue->setThumbnail(imgThumbCueImage());
        cue->setDecorationThumbnail(imgThumbCueImageSmall());
        cue->appendItem(track);
        placed = m_rootItem->insertItemNotify(cue, -1);
        if (!placed) {
            // Undoes the attempt: the track leaves the sheet before it is deleted below, so that
            // the sheet keeps no dangling pointer. The sheet goes back to the loader as its
            // parent, and the next track finds it not listed and tries again.
            cue->removeItem(track);
            cue->setParent(run->loader());
        }
    }
    if (placed) {
        run->recordSuccess();
        return;
    }
    delete track;
    run->recordFailure(path, tr("The list was being changed. Please add the file again."));
}

void MxVideoModel::onLoadFileThreadFinished()
{
    // The end of the thread does not take the run off the queue. That is left to the run's ended
    // signal, which leads to endAddRun().
    m_addRuns.first()->finish();
}

void MxVideoModel::onUserCancelAddFileProcess()
{
    // Asks the loader to stop and nothing more. The run stays first in the queue, so that results
    // still arriving find it.
    m_addRuns.first()->loader()->cancel();
}

void MxVideoModel::endAddRun(bool anyAdded)
{
    // The run leaves the queue before anything else happens, so that the next one is first when
    // its delayed start comes.
    AddRun* run = m_addRuns.takeFirst();
    run->disconnect(this);
    // The run is the sender of the signal being handled, so it must outlive this call. Deleting it
    // is left to the event loop.
    run->deleteLater();
    m_outputNameWithProfileName = false;
    if (!m_addRuns.isEmpty())
        QTimer::singleShot(StartDelayMs, this, &MxVideoModel::appendFilesImpl);
    // Emitted last, when the queue and the flag are settled, so that a receiver may add more files
    // at once.
    if (anyAdded)
        emit filesAppended();
}

// Adds to the caller's count without resetting it, so the count must start at a known value.
bool MxVideoModel::scanSubDirFolder(MxAddFileProcessingDlg* dialog, const QString& folder, bool, int& count)
{
    return AddProgress(dialog).walk(folder, [&count](const QString&) { ++count; });
}

// The answer is that of the walk and does not tell whether a file was loaded. The counters and
// lists go on from what the caller passes, and the two lists grow together, so that a name and its
// reason share an index. A file that fails does not end the walk: after three added and one
// failed, the progress shows 4.
bool MxVideoModel::loadSubDirFiles(MxAddFileProcessingDlg* dialog, const QString& folder, bool requireAudio, int& added,
                                   int& failed, QStringList& failedNames, QStringList& failedReasons)
{
    const AddProgress progress(dialog);
    return progress.walk(folder, [&](const QString& path) {
        if (QString error; loadSingleVideoFile(dialog, path, error, requireAudio)) {
            ++added;
        } else {
            ++failed;
            failedNames.append(path);
            failedReasons.append(error);
        }
        progress.showFinishedCount(added + failed);
    });
}

bool MxVideoModel::loadSingleVideoFile(MxAddFileProcessingDlg* dialog, const QString& path, QString& error,
                                       bool requireAudio)
{
    const AddProgress progress(dialog);
    progress.showFile(path);
    // The file is loaded on this very thread, so the dialog gets its chance to draw the name now.
    // Other pending events are handled too, so the model may have changed when this returns.
    QCoreApplication::processEvents();

    // Owned here until the load has succeeded, so that the early return below deletes the row.
    auto row = std::make_unique<MxVideoItem>(this, this);
    bool loaded = false;
    // Without a filter every extension goes on to loadFile(). With one, a file of an unsupported
    // extension is refused before it is opened.
    if (m_fileInputFilter && !m_fileInputFilter->isInputFileExtSupported(MxLoadFilesThread::extensionOf(path)))
        error = tr("Not supported file formats.");
    else
        loaded =
            row->loadFile(path, error, requireAudio, m_profileModel ? m_profileModel->defaultIndex() : QModelIndex());

    progress.showResult(loaded);
    QCoreApplication::processEvents();
    if (!loaded)
        return false;
    // Taken over by the list, unless it refuses the row.
    MxVideoItem* placed = row.release();
    if (m_rootItem->insertItemNotify(placed, -1))
        return true;
    // Ownership was given up for the insertion, so a refused row has to be deleted by hand.
    delete placed;
    error = tr("The list was being changed. Please add the file again.");
    return false;
}

bool MxVideoModel::addDownloadItem(int id)
{
    auto* row = new MxDownloadItem(this, this);
    row->setID(id);
    if (m_rootItem->insertItemNotify(row, -1))
        return true;
    // The list refused the row, so nobody else owns it.
    delete row;
    return false;
}

// Searches only the direct children of the root, in list order, and answers the first match or
// null. The type is tested besides the cast, because the cast would also accept a class derived
// from MxDownloadItem.
MxVideoModelItem* MxVideoModel::getDownloadItem(int id) const
{
    for (MxVideoModelItem* row : m_rootItem->childItems()) {
        const auto* download = qobject_cast<const MxDownloadItem*>(row);
        if (download && download->itemType() == MxVideoModelItem::Type_Download && download->getID() == id)
            return row;
    }
    return nullptr;
}
