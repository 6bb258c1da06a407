/*
 * Reports the adding of files to a dialog, if there is one, and tells the running loop whether to
 * go on.
 */
#include "MxVideoEditor/loading/AddProgress.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/loading/FolderWalk.h"
#include "MxVideoEditor/loading/MxAddFileProcessingDlg.h"

#include <QCoreApplication>
#include <QFileInfo>

AddProgress::AddProgress(MxAddFileProcessingDlg* dialog)
    : m_dialog(dialog)
    , m_hadDialog(dialog)
{}

void AddProgress::showFile(const QString& path) const
{
    if (m_dialog) {
        m_dialog->setProcessingFilePath(path);
        m_dialog->setProcessingResult(MxVideoModel::tr("Processing"));
    }
}

void AddProgress::showResult(bool succeeded) const
{
    if (m_dialog)
        m_dialog->setProcessingResult(succeeded ? MxVideoModel::tr("Succeeded") : MxVideoModel::tr("Failed"));
}

void AddProgress::showFinishedCount(int count) const
{
    if (m_dialog)
        m_dialog->setProgressValue(count);
}

bool AddProgress::goesOn() const
{
    // Lets a click on cancel be handled while the loop keeps this thread busy. The dialog is
    // looked at only afterwards, since these events may change it.
    QCoreApplication::processEvents();
    // Without a dialog from the start the work goes on; if there was one and it has gone, it
    // stops.
    return m_dialog ? !m_dialog->isCanceled() : !m_hadDialog;
}

bool AddProgress::walk(const QString& folder, const std::function<void(const QString& path)>& visit) const
{
    return QFileInfo(folder).isDir() && walkFolder(folder, visit, [this] { return goesOn(); });
}
