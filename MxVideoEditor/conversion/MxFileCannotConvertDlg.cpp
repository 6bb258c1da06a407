/*
 * Shows names and reasons side by side in a table and can write the same two lists to a text file.
 * setFiles() keeps the lists as well as filling the table, because the export works from them and
 * not from the cells.
 */
#include "MxVideoEditor/conversion/MxFileCannotConvertDlg.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/model/FailureTable.h"
#include "ui_MxFileCannotConvertDlg.h"

#include <QEvent>
#include <QHeaderView>

namespace {

constexpr int NameColumnWidth = 200;

// The width follows the number of digits in the highest row number, before zooming: 42 rows have
// two digits and get 30, 250 rows have three and get 45.
int rowHeaderWidth(qsizetype rows)
{
    switch (QString::number(rows).size()) {
    case 2:
        return 30;
    case 3:
        return 45;
    default:
        return 20;
    }
}

} // namespace

MxFileCannotConvertDlg::MxFileCannotConvertDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxFileCannotConvertDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &MxFileCannotConvertDlg::onExport);
    postCreateDerivedDialog(true, false, nullptr);
}

MxFileCannotConvertDlg::~MxFileCannotConvertDlg() = default;

void MxFileCannotConvertDlg::setMessageText(const QString& text)
{
    m_ui->label->setText(text);
}

// The lists belong together by position: a name and its reason have the same index.
void MxFileCannotConvertDlg::setFiles(QStringList names, QStringList reasons)
{
    m_names = std::move(names);
    m_reasons = std::move(reasons);

    QTableWidget* table = m_ui->tableErrorFiles;
    fillFailureTable(table, m_names, m_reasons);
    translateHeaders();
    table->setColumnWidth(0, KvResourceMgr::zoomed(NameColumnWidth));
    table->verticalHeader()->setMinimumWidth(KvResourceMgr::zoomed(rowHeaderWidth(m_names.size())));
}

void MxFileCannotConvertDlg::translateHeaders()
{
    m_ui->tableErrorFiles->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
}

void MxFileCannotConvertDlg::onExport()
{
    exportFailures(this, tr("Save"), "CannotConvert.txt", m_names, m_reasons);
}

void MxFileCannotConvertDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // These headers are set in code, so they are translated again after the form has renewed
        // its own texts.
        translateHeaders();
    }
    KvDialogBase::changeEvent(event);
}
