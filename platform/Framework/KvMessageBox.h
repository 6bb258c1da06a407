#pragma once

#include "Framework/FrameworkExport.h"
#include "Framework/KvDialogBase.h"

#include <QDialogButtonBox>
#include <QStyle>

// Modal messages. Each call answers the button pressed, or escapeButton when the box was left any other way.
// Messages quote file names, so they are plain text unless the caller says otherwise.
class MX_FRAMEWORK_EXPORT KvMessageBox : public KvDialogBase
{
    Q_OBJECT

public:
    using Button = QDialogButtonBox::StandardButton;
    using Buttons = QDialogButtonBox::StandardButtons;

    static Button information(QWidget* parent, const QString& title, const QString& text, Buttons buttons = Button::Ok,
                              Button defaultButton = Button::NoButton, Button escapeButton = Button::Cancel);
    static Button critical(QWidget* parent, const QString& title, const QString& text, Buttons buttons = Button::Ok,
                           Button defaultButton = Button::NoButton, Button escapeButton = Button::Cancel);
    static Button question(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                           Button defaultButton = Button::NoButton, Button escapeButton = Button::Cancel,
                           Qt::TextFormat format = Qt::PlainText);

private:
    KvMessageBox(QWidget* parent, QStyle::StandardPixmap icon, const QString& title, const QString& text,
                 Qt::TextFormat format = Qt::PlainText);

    static Button run(QWidget* parent, QStyle::StandardPixmap icon, const QString& title, const QString& text,
                      Qt::TextFormat format, Buttons buttons, Button defaultButton, Button escapeButton);

    QDialogButtonBox* m_buttonBox;
};
