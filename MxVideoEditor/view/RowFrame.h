#pragma once

#include <QFrame>
#include <QPointer>

class MxVideoModelItem;

// The outer frame of a row widget. Styling and laying out its cells costs far more than making them, so it puts both
// off until its row is in the viewport.
class RowFrame : public QFrame
{
    Q_OBJECT

public:
    explicit RowFrame(MxVideoModelItem* item);

    MxVideoModelItem* item() const;
    void setInViewport(bool inViewport) { m_inViewport = inViewport; }

    // The viewport moves each of its children at every scroll step, hidden ones too, so a frame that has not been in
    // sight yet waits in another parent. It goes back before it is shown, and before one of its cells takes the focus,
    // since a widget that changes its parent loses the focus and so would end an edit.
    void waitIn(QWidget* parent);
    static void comeBack(QWidget* widget);
    void comeBack();

    // The view shows every widget that it is given, and asks each for its size.
    void setVisible(bool visible) override;
    QSize sizeHint() const override { return {0, 0}; }

private:
    QPointer<MxVideoModelItem> m_item;
    QPointer<QWidget> m_home;
    bool m_inViewport = false;
};
