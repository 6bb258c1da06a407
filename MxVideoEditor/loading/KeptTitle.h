#pragma once

#include <QString>
#include <QWidget>

#include <utility>

// Translates a progress dialog's form again, keeping a window title that its caller gave in place of the form's.
// formTitle is the form's own title in the language of the moment.
template <typename Form, typename Dialog>
void retranslateKeepingTitle(Form& form, Dialog* dialog, QString& formTitle)
{
    const QString title = dialog->windowTitle();
    form.retranslateUi(dialog);
    if (title != std::exchange(formTitle, dialog->windowTitle()))
        dialog->setWindowTitle(title);
}
