#pragma once

#include "Framework/KvDialogBase.h"

#include <memory>

namespace Ui {
class MxAddFileProcessingDlg;
}

// Shows how adding files goes on. Cancelling only asks for the end: whoever runs the dialog closes it.
class MxAddFileProcessingDlg : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxAddFileProcessingDlg(QWidget* parent = nullptr);
    ~MxAddFileProcessingDlg() override;

    void showScanningPage(bool scanning);
    void setProgressMaximum(int maximum);
    void setProgressValue(int value);
    void setProcessingResult(const QString& text);
    bool isCanceled() const { return m_canceled; }

public slots:
    void setProcessingFilePath(const QString& path);
    void onBtnCancelClicked();
    void reject() override;

signals:
    void userCancelProcess();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::MxAddFileProcessingDlg> m_ui;
    bool m_canceled = false;
    QString m_formTitle; // In the language of the moment.
    int m_minVisibleValue = 0;
};
