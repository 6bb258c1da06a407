#include "MxVideoEditor/loading/MxDVDParserModeDlg.h"

#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/MxDiscModes.h"
#include "ui_MxDVDParserModeDlg.h"

namespace {

// The values of the product parameter "DVDLoadingModeType".
enum LoadingModeType { NavigatorOrParser = 1, DeepOrFast = 2, DeepNavigatorOrParser = 3 };

int loadingModeTypeOfProduct()
{
    const int type = KvProductInfo::extendParam("DVDLoadingModeType").toInt();
    return type == 0 ? NavigatorOrParser : type;
}

} // namespace

MxDVDParserModeDlg::MxDVDParserModeDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxDVDParserModeDlg>())
    , m_loadingModeType(loadingModeTypeOfProduct())
{
    m_ui->setupUi(this);
    m_ui->radNavMode->setChecked(true);
    if (const QList<Choice> offered = choices(); !offered.isEmpty()) {
        for (QRadioButton* button : {m_ui->radNavMode, m_ui->radParserMode, m_ui->rBtnDeepMode, m_ui->rBtnFastMode})
            button->setVisible(button == offered.first().button || button == offered.last().button);
    }
    connect(m_ui->chkBoxHide, &QCheckBox::clicked, this, &MxDVDParserModeDlg::onChkBoxHideClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

MxDVDParserModeDlg::~MxDVDParserModeDlg() = default;

QList<MxDVDParserModeDlg::Choice> MxDVDParserModeDlg::choices() const
{
    switch (m_loadingModeType) {
    case NavigatorOrParser:
        return {{m_ui->radNavMode, DVDLoadingMode::Navigator}, {m_ui->radParserMode, DVDLoadingMode::Parser}};
    case DeepOrFast:
        return {{m_ui->rBtnDeepMode, DVDLoadingMode::Deep}, {m_ui->rBtnFastMode, DVDLoadingMode::Navigator}};
    case DeepNavigatorOrParser:
        return {{m_ui->radNavMode, DVDLoadingMode::Deep}, {m_ui->radParserMode, DVDLoadingMode::Parser}};
    default:
        return {};
    }
}

void MxDVDParserModeDlg::setLoadingMode(int mode)
{
    if (const QList<Choice> offered = choices(); !offered.isEmpty())
        (mode == offered.last().mode ? offered.last() : offered.first()).button->setChecked(true);
}

int MxDVDParserModeDlg::loadingMode() const
{
    const QList<Choice> offered = choices();
    if (offered.isEmpty())
        return DVDLoadingMode::Navigator;
    return (offered.last().button->isChecked() ? offered.last() : offered.first()).mode;
}

void MxDVDParserModeDlg::onChkBoxHideClicked()
{
    m_showAgain = !m_ui->chkBoxHide->isChecked();
}

void MxDVDParserModeDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    KvDialogBase::changeEvent(event);
}
