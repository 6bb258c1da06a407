/*
 * Builds a dialog from its form, scales it to the zoom factor, and keeps the caller's title when
 * the language changes.
 */
#include "MxVideoEditor/loading/raichMessageBox.h"

#include "Framework/KvResourceMgr.h"
#include "ui_raichMessageBox.h"

namespace {
constexpr int IconSide = 32;
}

raichMessageBox::raichMessageBox(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::raichMessageBox>())
{
    m_ui->setupUi(this);
    // Reads the width that setupUi() has just set, so it must follow that call, and scale only
    // once.
    setMinimumWidth(KvResourceMgr::zoomed(minimumWidth()));
    postCreateDerivedDialog(true, false, nullptr);
}

// Defined here, where the form's class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
raichMessageBox::~raichMessageBox() = default;

void raichMessageBox::setIcon(const QIcon& icon)
{
    m_ui->lblIcon->setPixmap(icon.pixmap(KvResourceMgr::zoomed(IconSide)));
}

void raichMessageBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QString title = windowTitle(); // The caller's; the form has none.
        m_ui->retranslateUi(this);
        setWindowTitle(title);
    }
    KvDialogBase::changeEvent(event);
}
