#pragma once

#include <QDialog>
#include <QDialogButtonBox>

#include <functional>

namespace TestSupport {

// Stands in for the user while a call blocks in a modal dialog. Dialogs that no rule names are left alone.
//
//     DialogAnswerer user;
//     user.on("KvMessageBox", press(QDialogButtonBox::Yes));
//     model.appendDVD(...);
//     QCOMPARE(user.count("KvMessageBox"), 1);
class DialogAnswerer : public QObject
{
public:
    using Action = std::function<void(QDialog*)>;

    DialogAnswerer();

    // From now on, runs the action on each dialog of that class once it is shown.
    void on(const QByteArray& className, const Action& action);
    int count(const QByteArray& className) const { return m_counts.value(className); }
    // The texts of the labels of all answered dialogs, a line each.
    QString seenTexts() const { return m_seenTexts.join('\n'); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QDialog* dialog);

    QHash<QByteArray, Action> m_actions;
    QHash<QByteArray, int> m_counts;
    QStringList m_seenTexts;
};

DialogAnswerer::Action press(QDialogButtonBox::StandardButton button);
DialogAnswerer::Action press(const QString& buttonName);
// For a QFileDialog.
DialogAnswerer::Action chooseFile(const QString& path);

} // namespace TestSupport
