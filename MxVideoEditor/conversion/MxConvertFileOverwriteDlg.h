#pragma once

#include "Framework/KvDialogBase.h"

#include <memory>

class QAbstractButton;

namespace Ui {
class MxConvertFileOverwriteDlg;
}

// Asks whether an existing file may be replaced. The result is a QDialogButtonBox::StandardButton: Yes, YesToAll, No,
// NoToAll or Cancel, and 0 when the dialog was left another way.
class MxConvertFileOverwriteDlg : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxConvertFileOverwriteDlg(QWidget* parent = nullptr);
    ~MxConvertFileOverwriteDlg() override;

    void setMessage(const QString& text);

public slots:
    void onBtnYesClicked();
    void onBtnNoClicked();
    void onBtnCancelClicked();
    void onButtonBoxClicked(QAbstractButton* button);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::MxConvertFileOverwriteDlg> m_ui;
};
