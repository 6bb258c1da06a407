#pragma once

#include "Framework/FrameworkExport.h"

#include <QDialog>

class QMenuBar;

// The base of every dialog.
class MX_FRAMEWORK_EXPORT KvDialogBase : public QDialog
{
    Q_OBJECT

public:
    explicit KvDialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    // Ends the constructor of a derived dialog, once its form is built.
    void postCreateDerivedDialog(bool modal, bool sizeGrip, QMenuBar* menuBar);
};
