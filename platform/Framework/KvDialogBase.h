#pragma once

#include "Framework/FrameworkExport.h"

#include <QDialog>

class QMenuBar;

// The base of every dialog. A dialog opens no larger than the free area of its screen, whatever size its form was
// designed at: its layouts give way down to their least size, which has to fit the smallest screen at the zoom factor
// in force.
class MX_FRAMEWORK_EXPORT KvDialogBase : public QDialog
{
    Q_OBJECT

public:
    explicit KvDialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The size below which a window's layouts would squeeze its controls, in the application's style sheet: the
    // larger of the least size that its layouts need and the one that its form or its code gives.
    static QSize leastSize(QWidget* window);

protected:
    // Ends the constructor of a derived dialog, once its form is built.
    void postCreateDerivedDialog(bool modal, bool sizeGrip, QMenuBar* menuBar);

    void showEvent(QShowEvent* event) override;
};
