#pragma once

#include <QPointer>

#include <functional>

class MxAddFileProcessingDlg;

// Tells the progress dialog of adding files how things go. There may be no dialog, and one that is deleted along with
// its window counts as cancelled.
class AddProgress
{
public:
    explicit AddProgress(MxAddFileProcessingDlg* dialog);

    void showFile(const QString& path) const;
    void showResult(bool succeeded) const;
    void showFinishedCount(int count) const;

    // Lets the dialog paint itself and the user press Cancel. Anything may have been deleted afterwards.
    bool goesOn() const;
    // walkFolder(), for as long as goesOn(). Also false for a folder that does not exist.
    bool walk(const QString& folder, const std::function<void(const QString& path)>& visit) const;

private:
    QPointer<MxAddFileProcessingDlg> m_dialog;
    bool m_hadDialog;
};
