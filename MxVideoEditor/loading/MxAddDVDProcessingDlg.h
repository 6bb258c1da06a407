#pragma once

#include "Framework/KvDialogBase.h"

#include <memory>

namespace Ui {
class MxAddDVDProcessingDlg;
}

// Shows how loading a DVD or a Blu-ray disc goes on. Cancelling only asks for the end: whoever runs the dialog closes
// it.
class MxAddDVDProcessingDlg : public KvDialogBase
{
    Q_OBJECT
    // The animation file of the Blu-ray look, for a style sheet to set.
    Q_PROPERTY(QString winMacGif MEMBER m_winMacGif)

public:
    explicit MxAddDVDProcessingDlg(QWidget* parent = nullptr);
    ~MxAddDVDProcessingDlg() override;

public slots:
    void setAddDVDProcessingInfo(const QString& text);
    // Shows the animation in place of the busy bar.
    void setBDMode();
    void setUserCanceled(bool canceled);
    void onBtnCancelClicked();
    void reject() override;

signals:
    void userCanceled();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::MxAddDVDProcessingDlg> m_ui;
    bool m_canceled = false;
    QString m_formTitle; // In the language of the moment.
    QString m_winMacGif;
};
