/*
 * Shows a scanning page while countFiles() counts what the request names, then hands the paths to
 * the loader thread and keeps the tally that the progress dialog displays. start() has to come
 * first, since it makes the dialog and the AddProgress that the record functions report to.
 * finish() closes that dialog, and ended() follows at once or, after failures, when the result
 * dialog is gone.
 */
#include "MxVideoEditor/loading/AddRun.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/loading/MxAddFileProcessingDlg.h"
#include "MxVideoEditor/loading/MxAddFileResultDlg.h"
#include "MxVideoEditor/loading/MxLoadFilesThread.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"

#include <optional>

namespace {

// Nothing when the user cancels.
std::optional<int> countFiles(const QStringList& paths, const AddProgress& progress)
{
    int count = 0;
    for (const QString& path : paths) {
        if (!progress.goesOn())
            return std::nullopt;
        if (MxLoadFilesThread::isSingleSource(path))
            ++count;
        else
            progress.walk(path, [&count](const QString&) { ++count; });
    }
    // The answer of walk() is no sign of a cancel, being false for a missing folder too. Such a
    // folder adds 0 to the count, and a cancel is found by asking goesOn() again.
    return progress.goesOn() ? std::optional(count) : std::nullopt;
}

} // namespace

AddRun::AddRun(AddRequest request, MxVideoModel* model)
    : QObject(model)
    , m_request(std::move(request))
    , m_model(model)
    , m_fileLoader(new MxLoadFilesThread(this))
{}

AddRun::~AddRun()
{
    delete m_addProgressDialog;
    delete m_resultDialog;
}

void AddRun::start()
{
    m_started = true;
    openProgressDialog();

    // The run may be deleted while it counts, so that works on copies.
    const QPointer<AddRun> alive(this);
    const std::optional<int> count = countFiles(QStringList(m_request.addPaths), AddProgress(m_progress));
    if (!alive)
        return;
    // A cancel during the count has recorded no file, so finish() emits ended(false) before
    // start() returns.
    if (!count) {
        finish();
        return;
    }

    // The dialog still exists here, because a deleted one would have made the last goesOn() answer
    // false.
    m_addProgressDialog->showScanningPage(false);
    m_addProgressDialog->setProgressMaximum(*count);
    // Connected only after the count, which learns of a cancel through goesOn(). From here on a
    // dialog that is destroyed also has to stop the loader's run.
    connect(m_addProgressDialog, &MxAddFileProcessingDlg::userCancelProcess, this, &AddRun::canceled);
    connect(m_addProgressDialog, &QObject::destroyed, this, &AddRun::canceled);

    m_fileLoader->setLoadParams(m_request.addPaths, m_request.addRequireAudio, MxMediaInputItem::ThumbnailSize,
                                m_model->fileInputFilter(), m_model, m_request.addProfileIndexes,
                                m_request.expandProfileVariants);
    m_fileLoader->start();
}

void AddRun::openProgressDialog()
{
    m_addProgressDialog = new MxAddFileProcessingDlg(m_request.dialogParent);
    m_progress = AddProgress(m_addProgressDialog);
    m_addProgressDialog->showScanningPage(true);
    if (m_request.addSingleFile)
        m_addProgressDialog->setWindowTitle(MxVideoModel::tr("Add File"));
    m_addProgressDialog->adjustSize();
    m_addProgressDialog->show();
}

void AddRun::recordStart(const QString& path)
{
    m_progress.showFile(path);
}

void AddRun::recordSuccess()
{
    ++m_addedCount;
    showResult(true);
}

void AddRun::recordFailure(const QString& path, const QString& reason)
{
    m_failedNames.append(path);
    m_failedReasons.append(reason);
    showResult(false);
}

void AddRun::showResult(bool succeeded)
{
    m_progress.showResult(succeeded);
    // Failures count as finished: 3 added and 2 failed files show 5. The callers therefore update
    // their tally before they call this.
    m_progress.showFinishedCount(m_addedCount + int(m_failedNames.size()));
}

void AddRun::finish()
{
    if (m_addProgressDialog)
        m_addProgressDialog->accept();

    const auto end = [this] { emit ended(m_addedCount > 0); };
    if (m_failedNames.isEmpty()) {
        end();
        return;
    }

    m_resultDialog = new MxAddFileResultDlg(m_request.dialogParent);
    // Closing has to destroy this dialog, since its destroyed() signal is what emits ended().
    m_resultDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_resultDialog->setMessageText(MxVideoModel::tr("Failed: %1").arg(m_failedNames.size()));
    m_resultDialog->setFiles(m_failedNames, m_failedReasons);
    // Queued, since the dialog also goes when its window is being destroyed.
    connect(m_resultDialog, &QObject::destroyed, this, end, Qt::QueuedConnection);
    m_resultDialog->show();
}
