/*
 * Watches the show events of the whole application and answers dialogs while the test's own call
 * is blocked in them. A shown dialog passes from the event filter through a timer to answer(),
 * which looks up the action for its class. The functions at the end build such actions.
 */
#include "support/DialogAnswerer.h"

#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace TestSupport {

DialogAnswerer::DialogAnswerer()
{
    qApp->installEventFilter(this);
}

void DialogAnswerer::on(const QByteArray& className, const Action& action)
{
    m_actions.insert(className, action);
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous events come from the window system, as when a window is restored, and would
    // answer a dialog twice.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (const QPointer<QDialog> dialog = qobject_cast<QDialog*>(watched))
            QTimer::singleShot(0, this, [this, dialog] { answer(dialog); });
    }
    return false;
}

void DialogAnswerer::answer(QDialog* dialog)
{
    if (!dialog || !dialog->isVisible())
        return;
    const QByteArray className = dialog->metaObject()->className();
    const Action action = m_actions.value(className);
    if (!action)
        return;

    // Noted before the action, which may close the dialog.
    ++m_counts[className];
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        m_seenTexts << label->text();
    action(dialog);
}

DialogAnswerer::Action press(QDialogButtonBox::StandardButton button)
{
    return [button](QDialog* dialog) {
        const auto* box = dialog->findChild<QDialogButtonBox*>();
        if (!box || !box->button(button))
            qFatal("%s has no button %#x", dialog->metaObject()->className(), button);
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    };
}

DialogAnswerer::Action press(const QString& buttonName)
{
    return [buttonName](QDialog* dialog) {
        QTest::mouseClick(child<QAbstractButton>(dialog, buttonName), Qt::LeftButton);
    };
}

DialogAnswerer::Action chooseFile(const QString& path)
{
    return [path](QDialog* dialog) {
        child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
        dialog->accept();
    };
}

} // namespace TestSupport
