#pragma once

#include "Framework/KvDialogBase.h"

#include <memory>

namespace Ui {
class raichMessageBox;
}

// Tells what to try after a Blu-ray disc failed to load. Accepted when the user wants to contact support.
class raichMessageBox : public KvDialogBase
{
    Q_OBJECT

public:
    explicit raichMessageBox(QWidget* parent = nullptr);
    ~raichMessageBox() override;

    void setIcon(const QIcon& icon);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::raichMessageBox> m_ui;
};
