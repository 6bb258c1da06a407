/*
 * Fills the bar from its form and renews the form's texts when the language changes.
 */
#include "MxVideoEditor/view/MxVideoControlBar.h"

#include "ui_MxVideoControlBar.h"

#include <QEvent>

MxVideoControlBar::MxVideoControlBar(QWidget* parent)
    : QFrame(parent)
    , m_ui(std::make_unique<Ui::MxVideoControlBar>())
{
    m_ui->setupUi(this);
}

// Defined here, where the form's type is complete, as std::unique_ptr needs to delete it.
MxVideoControlBar::~MxVideoControlBar() = default;

void MxVideoControlBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
