/*
 * Creates the shared font dialog on first use, and adjusts a widget's palette.
 */
#include "Framework/Framework.h"

#include "Framework/KvFontDialog.h"

#include <QCoreApplication>
#include <QPointer>

KvFontDialog* Framework::getFontDialog()
{
    static QPointer<KvFontDialog> dialog;
    if (!dialog) {
        dialog = new KvFontDialog;
        // Runs while the application object is being destroyed, since a widget must not outlive
        // it.
        qAddPostRoutine([] { delete dialog.data(); });
    }
    return dialog;
}

void Framework::customStyleNoEtchWin8(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    widget->setPalette(palette);
}
