#include "MxVideoEditor/loading/MxAddFileProcessingDlg.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/loading/KeptTitle.h"
#include "ui_MxAddFileProcessingDlg.h"

#include <QCloseEvent>

#include <algorithm>

namespace {

// The first files of a long list would not move the bar visibly.
constexpr int LongList = 34;
constexpr int MinimumVisiblePercent = 4;

} // namespace

MxAddFileProcessingDlg::MxAddFileProcessingDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxAddFileProcessingDlg>())
{
    m_ui->setupUi(this);
    m_formTitle = windowTitle();
    setMinimumSize(size() * KvResourceMgr::getZoomDPI());
    setWindowFlags(windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    m_ui->progressBar->hide();
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &MxAddFileProcessingDlg::onBtnCancelClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

MxAddFileProcessingDlg::~MxAddFileProcessingDlg() = default;

void MxAddFileProcessingDlg::showScanningPage(bool scanning)
{
    m_ui->stackedWidget->setCurrentWidget(scanning ? m_ui->page_2 : m_ui->page);
}

void MxAddFileProcessingDlg::setProgressMaximum(int maximum)
{
    m_ui->loadProgress->setMaximum(maximum);
    m_minVisibleValue = maximum >= LongList ? maximum * MinimumVisiblePercent / 100 : 0;
}

void MxAddFileProcessingDlg::setProgressValue(int value)
{
    if (value > 0)
        value = std::clamp(value, m_minVisibleValue, m_ui->loadProgress->maximum());
    m_ui->loadProgress->setValue(value);
}

void MxAddFileProcessingDlg::setProcessingResult(const QString& text)
{
    m_ui->lblProcessResult->setText(tr("Result:%1").arg(text));
}

void MxAddFileProcessingDlg::setProcessingFilePath(const QString& path)
{
    QLabel* label = m_ui->lblProcessFilePath;
    label->setText(label->fontMetrics().elidedText(tr("Processing:%1").arg(path), Qt::ElideRight, label->width()));
}

void MxAddFileProcessingDlg::onBtnCancelClicked()
{
    reject();
}

void MxAddFileProcessingDlg::reject()
{
    m_canceled = true;
    emit userCancelProcess();
}

void MxAddFileProcessingDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateKeepingTitle(*m_ui, this, m_formTitle);
    }
    KvDialogBase::changeEvent(event);
}

void MxAddFileProcessingDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}
