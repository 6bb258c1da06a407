#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class MxVideoControlBar;
}

// The player's controls on the full screen. It only holds them; MxVideoPlayer makes them work.
class MxVideoControlBar : public QFrame
{
    Q_OBJECT

public:
    explicit MxVideoControlBar(QWidget* parent = nullptr);
    ~MxVideoControlBar() override;

    Ui::MxVideoControlBar& form() { return *m_ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::MxVideoControlBar> m_ui;
};
