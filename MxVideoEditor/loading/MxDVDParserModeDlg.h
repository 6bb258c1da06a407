#pragma once

#include "Framework/KvDialogBase.h"

#include <memory>

class QRadioButton;

namespace Ui {
class MxDVDParserModeDlg;
}

// Lets the user choose how a DVD is read. The product decides which two choices there are, and which modes they mean.
class MxDVDParserModeDlg : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxDVDParserModeDlg(QWidget* parent = nullptr);
    ~MxDVDParserModeDlg() override;

    void setLoadingMode(int mode);
    int loadingMode() const;
    bool showAgain() const { return m_showAgain; }

public slots:
    void onChkBoxHideClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Choice
    {
        QRadioButton* button;
        int mode;
    };

    // The usual choice comes first. A product of an unknown kind has none.
    QList<Choice> choices() const;

    std::unique_ptr<Ui::MxDVDParserModeDlg> m_ui;
    int m_loadingModeType;
    bool m_showAgain = true;
};
