#include "Framework/KvDialogBase.h"

#include <QLayout>
#include <QMenuBar>

KvDialogBase::KvDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{}

void KvDialogBase::postCreateDerivedDialog(bool modal, bool sizeGrip, QMenuBar* menuBar)
{
    setModal(modal);
    setSizeGripEnabled(sizeGrip);
    if (menuBar)
        layout()->setMenuBar(menuBar);
}
