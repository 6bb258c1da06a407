/*
 * Puts the question whether to replace a file and turns the button that was clicked, together with
 * the check box, into the dialog's result. The clicks on the button box arrive in one slot, which
 * passes them on to the slot of each answer, and that closes the dialog through done().
 */
#include "MxVideoEditor/conversion/MxConvertFileOverwriteDlg.h"

#include "Framework/KvSettings.h"
#include "ui_MxConvertFileOverwriteDlg.h"

#include <QEvent>
#include <QPushButton>

MxConvertFileOverwriteDlg::MxConvertFileOverwriteDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxConvertFileOverwriteDlg>())
{
    m_ui->setupUi(this);
    // Without the customising hint the window system puts its default buttons back.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    // Shown unless the setting says otherwise. While it is hidden the user cannot tick it, and the
    // answers follow the state that the form gave it.
    m_ui->chkApplyToFollowing->setVisible(
        KvSettings::instance()->applicationParam("Edit/OverwriteDlgShowApplyToFollowing", true).toBool());
    m_ui->buttonBox->button(QDialogButtonBox::Yes)->setDefault(true);
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &MxConvertFileOverwriteDlg::onButtonBoxClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

MxConvertFileOverwriteDlg::~MxConvertFileOverwriteDlg() = default;

void MxConvertFileOverwriteDlg::setMessage(const QString& text)
{
    m_ui->labelMessage->setText(text);
}

void MxConvertFileOverwriteDlg::onBtnYesClicked()
{
    // The results are button values and not QDialog::Accepted or Rejected, so a caller has to
    // compare them with the QDialogButtonBox constants.
    done(m_ui->chkApplyToFollowing->isChecked() ? QDialogButtonBox::YesToAll : QDialogButtonBox::Yes);
}

void MxConvertFileOverwriteDlg::onBtnNoClicked()
{
    done(m_ui->chkApplyToFollowing->isChecked() ? QDialogButtonBox::NoToAll : QDialogButtonBox::No);
}

void MxConvertFileOverwriteDlg::onBtnCancelClicked()
{
    done(QDialogButtonBox::Cancel);
}

void MxConvertFileOverwriteDlg::onButtonBoxClicked(QAbstractButton* button)
{
    // Gives NoButton for a button that is not a standard one, and the dialog then stays open.
    const QDialogButtonBox::StandardButton clicked = m_ui->buttonBox->standardButton(button);
    if (clicked == QDialogButtonBox::Yes)
        onBtnYesClicked();
    else if (clicked == QDialogButtonBox::No)
        onBtnNoClicked();
    else if (clicked == QDialogButtonBox::Cancel)
        onBtnCancelClicked();
}

void MxConvertFileOverwriteDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    KvDialogBase::changeEvent(event);
}
