#pragma once

#include "Framework/KvDialogBase.h"

#include <memory>

namespace Ui {
class MxDVDOnlyTitleConvertDlg;
}

// Asks whether fully checked DVD titles are converted whole or chapter by chapter.
class MxDVDOnlyTitleConvertDlg : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxDVDOnlyTitleConvertDlg(QWidget* parent = nullptr);
    ~MxDVDOnlyTitleConvertDlg() override;

    void setOnlyTitle(bool onlyTitle);
    bool isOnlyTitle() const;
    bool showAgain() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::MxDVDOnlyTitleConvertDlg> m_ui;
};
