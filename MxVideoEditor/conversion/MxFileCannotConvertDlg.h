#pragma once

#include "Framework/KvDialogBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class MxFileCannotConvertDlg;
}

// Lists the files that cannot be converted, or that took no profile, each with its reason.
class MxFileCannotConvertDlg : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxFileCannotConvertDlg(QWidget* parent = nullptr);
    ~MxFileCannotConvertDlg() override;

    void setMessageText(const QString& text);
    void setFiles(QStringList names, QStringList reasons);

public slots:
    void onExport();

protected:
    void changeEvent(QEvent* event) override;

private:
    void translateHeaders();

    std::unique_ptr<Ui::MxFileCannotConvertDlg> m_ui;
    QStringList m_names;
    QStringList m_reasons;
};
