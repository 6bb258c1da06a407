#include "Framework/KvDialogBase.h"

#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace {

// A window's frame is known once the window manager has framed it, and the dialog's frame is like its parent's.
QMargins frameOf(const QWidget* dialog)
{
    for (const QWidget* window = dialog; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
            return handle->frameMargins();
    }
    return {};
}

} // namespace

KvDialogBase::KvDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{}

QSize KvDialogBase::leastSize(QWidget* window)
{
    window->ensurePolished();
    QLayout* layout = window->layout();
    if (!layout)
        return window->minimumSize().expandedTo(window->minimumSizeHint());
    layout->activate();
    return window->minimumSize().expandedTo(layout->totalMinimumSize());
}

void KvDialogBase::postCreateDerivedDialog(bool modal, bool sizeGrip, QMenuBar* menuBar)
{
    setModal(modal);
    setSizeGripEnabled(sizeGrip);
    if (menuBar)
        layout()->setMenuBar(menuBar);
}

void KvDialogBase::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // A least size given in a form or in code is for the designed look: where the skin and the zoom make the
        // controls larger, it would squeeze them.
        setMinimumSize(leastSize(this));

        // The window manager would push what lies beyond the screen out of sight, buttons first. The dialog then
        // places itself over its parent, on the parent's screen, within the screen's free area.
        const QScreen* screen =
            parentWidget() && !testAttribute(Qt::WA_Moved) ? parentWidget()->screen() : this->screen();
        resize(size().boundedTo(screen->availableGeometry().marginsRemoved(frameOf(this)).size()));
    }
    QDialog::showEvent(event);
}
