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
