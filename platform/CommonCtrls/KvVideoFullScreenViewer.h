#pragma once

#include "CommonCtrls/KvVideoViewer.h"

#include <QPointer>

// A viewer in a frameless window of its own, with a control bar below the picture. Escape hides it.
class KvVideoFullScreenViewer : public KvVideoViewer
{
    Q_OBJECT

public:
    explicit KvVideoFullScreenViewer(QWidget* parent = nullptr);

    // The viewer becomes the bar's parent. The bar it had before goes back to the caller, hidden and without a parent,
    // so null takes the bar back.
    void setControlBar(QWidget* bar);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControlBar();

    QPointer<QWidget> m_controlBar;
};
