#include "MxVideoEditor/loading/MxAddFileResultDlg.h"

#include "MxVideoEditor/model/FailureTable.h"
#include "ui_MxAddFileResultDlg.h"

#include <QHeaderView>

namespace {

constexpr int NameColumnWidth = 200;
constexpr int DigitWidth = 10;
constexpr int RowNumberPadding = 8;

} // namespace

MxAddFileResultDlg::MxAddFileResultDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxAddFileResultDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &MxAddFileResultDlg::onExport);
    postCreateDerivedDialog(true, false, nullptr);
}

MxAddFileResultDlg::~MxAddFileResultDlg() = default;

void MxAddFileResultDlg::setMessageText(const QString& text)
{
    m_messageText = text;
    m_ui->lblInfo->setText(text);
}

void MxAddFileResultDlg::setFiles(QStringList names, QStringList reasons)
{
    m_names = std::move(names);
    m_reasons = std::move(reasons);

    QTableWidget* table = m_ui->tblFailedFiles;
    fillFailureTable(table, m_names, m_reasons);
    translateHeaders();
    table->setColumnWidth(0, NameColumnWidth);
    const int digits = int(QString::number(m_names.size()).size());
    table->verticalHeader()->setMinimumWidth(digits * DigitWidth + RowNumberPadding);
}

void MxAddFileResultDlg::onExport()
{
    exportFailures(this, tr("Save"), "loadError.txt", m_names, m_reasons);
}

void MxAddFileResultDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        translateHeaders();
        if (!m_messageText.isNull())
            m_ui->lblInfo->setText(m_messageText);
    }
    KvDialogBase::changeEvent(event);
}

void MxAddFileResultDlg::translateHeaders()
{
    m_ui->tblFailedFiles->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
}
