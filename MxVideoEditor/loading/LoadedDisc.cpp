#include "MxVideoEditor/loading/LoadedDisc.h"

#include "Framework/KvFileUtils.h"
#include "Framework/KvMessageBox.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/loading/DiscLoaderThread.h"
#include "MxVideoEditor/loading/MxAddDVDProcessingDlg.h"

LoadedDisc::LoadedDisc(MxVideoModel* model)
    : m_model(model)
{}

LoadedDisc::~LoadedDisc() = default;

bool LoadedDisc::refuseWhileRowsChange(const QString& title)
{
    if (!m_model->isChangingRows())
        return false;
    // A box waits for the user: it opens once the change has ended, as nothing may wait inside one.
    m_model->whenRowsSettle(m_model, [parent = m_dialogParent, title] {
        KvMessageBox::information(parent, title,
                                  MxVideoModel::tr("The list is being changed, so the disc was not loaded. Please load "
                                                   "it again once the list has been changed."));
    });
    return true;
}

void LoadedDisc::reportRefusedRows(const QString& title)
{
    if (std::exchange(m_rowsRefused, false))
        KvMessageBox::information(m_dialogParent, title,
                                  MxVideoModel::tr("The list was being changed, so some of the disc was not listed. "
                                                   "Please load the disc again."));
}

bool LoadedDisc::confirmReplacing(const QString& question)
{
    using Button = KvMessageBox::Button;
    const QPointer<LoadedDisc> alive(this);
    const Button answer = KvMessageBox::question(m_dialogParent, MxVideoModel::tr("Warning"), question,
                                                 Button::Yes | Button::No, Button::Yes);
    return answer == Button::Yes && alive;
}

bool LoadedDisc::runUntilFinished(MxAddDVDProcessingDlg* dialog)
{
    connect(m_loader.get(), &QThread::finished, dialog, &QDialog::accept);
    connect(m_loader.get(), &QObject::destroyed, dialog, &QDialog::accept);
    connect(dialog, &MxAddDVDProcessingDlg::userCanceled, m_loader.get(), &DiscLoaderThread::userCanceled);
    m_rowsRefused = false;
    m_loader->start();

    const QPointer<LoadedDisc> alive(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->adjustSize();
    dialog->exec();
    if (!alive)
        return false;

    // The loader is still running when the dialog went with its window, or the application is ending.
    m_loader->abandon();
    m_encrypted = m_loader->isEncrypted();
    return true;
}

bool LoadedDisc::noticeEmptyDrive(const QString& path, bool (*holdsDisc)(const QString& path))
{
    if (!KvFileUtils::isCDDriver(path) || holdsDisc(path))
        return false;
    if (m_loader)
        m_loader->disableItemDelivery();
    return true;
}
