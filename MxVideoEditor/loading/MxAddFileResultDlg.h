#pragma once

#include "Framework/KvDialogBase.h"

#include <memory>

namespace Ui {
class MxAddFileResultDlg;
}

// Lists the files that could not be added, each with its reason, and saves that list on request.
class MxAddFileResultDlg : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxAddFileResultDlg(QWidget* parent = nullptr);
    ~MxAddFileResultDlg() override;

    void setMessageText(const QString& text);
    void setFiles(QStringList names, QStringList reasons);

public slots:
    void onExport();

protected:
    void changeEvent(QEvent* event) override;

private:
    void translateHeaders();

    std::unique_ptr<Ui::MxAddFileResultDlg> m_ui;
    QString m_messageText;
    QStringList m_names;
    QStringList m_reasons;
};
