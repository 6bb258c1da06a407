#include "MxVideoEditor/loading/MxAddDVDProcessingDlg.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/loading/KeptTitle.h"
#include "ui_MxAddDVDProcessingDlg.h"

#include <QCloseEvent>
#include <QMovie>

namespace {
constexpr QSize AnimationSize(77, 71);
}

MxAddDVDProcessingDlg::MxAddDVDProcessingDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxAddDVDProcessingDlg>())
{
    m_ui->setupUi(this);
    m_formTitle = windowTitle();
    setMinimumSize(size() * KvResourceMgr::getZoomDPI());
    m_ui->labelIcon->hide();
    m_ui->progressBar->hide();
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &MxAddDVDProcessingDlg::onBtnCancelClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

MxAddDVDProcessingDlg::~MxAddDVDProcessingDlg() = default;

void MxAddDVDProcessingDlg::setAddDVDProcessingInfo(const QString& text)
{
    m_ui->labelInfo->setText(text);
}

void MxAddDVDProcessingDlg::setBDMode()
{
    m_ui->progressBar->hide();
    m_ui->lblScan->hide();
    m_ui->labelIcon->show();
    if (m_winMacGif.isEmpty())
        return;

    auto* animation = new QMovie(m_winMacGif, {}, this);
    animation->setScaledSize(AnimationSize);
    m_ui->labelIcon->setMovie(animation);
    animation->start();
}

void MxAddDVDProcessingDlg::setUserCanceled(bool canceled)
{
    m_canceled = canceled;
    if (canceled)
        emit userCanceled();
}

void MxAddDVDProcessingDlg::onBtnCancelClicked()
{
    reject();
}

void MxAddDVDProcessingDlg::reject()
{
    setUserCanceled(true);
}

void MxAddDVDProcessingDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateKeepingTitle(*m_ui, this, m_formTitle);
    }
    KvDialogBase::changeEvent(event);
}

void MxAddDVDProcessingDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_canceled)
        reject();
}
