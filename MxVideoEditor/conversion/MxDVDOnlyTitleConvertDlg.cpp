/*
 * Offers two ways of converting a title and a check box for not being asked again, and leaves it
 * to the caller to read the answers once the dialog has closed.
 */
#include "MxVideoEditor/conversion/MxDVDOnlyTitleConvertDlg.h"

#include "ui_MxDVDOnlyTitleConvertDlg.h"

#include <QEvent>

MxDVDOnlyTitleConvertDlg::MxDVDOnlyTitleConvertDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxDVDOnlyTitleConvertDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

MxDVDOnlyTitleConvertDlg::~MxDVDOnlyTitleConvertDlg() = default;

// Checks the control of the wanted choice and never unchecks the other. As isOnlyTitle() reads
// chkonlytitleout alone, the form has to keep the two exclusive.
void MxDVDOnlyTitleConvertDlg::setOnlyTitle(bool onlyTitle)
{
    (onlyTitle ? m_ui->chkonlytitleout : m_ui->chknottitleout)->setChecked(true);
}

bool MxDVDOnlyTitleConvertDlg::isOnlyTitle() const
{
    return m_ui->chkonlytitleout->isChecked();
}

bool MxDVDOnlyTitleConvertDlg::showAgain() const
{
    return !m_ui->chkBoxHide->isChecked();
}

void MxDVDOnlyTitleConvertDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    KvDialogBase::changeEvent(event);
}
