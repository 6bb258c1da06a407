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

    // The view shows every widget that it is given, and asks each for its size.
    void setVisible(bool visible) override;
    QSize sizeHint() const override { return {0, 0}; }

private:
    QPointer<MxVideoModelItem> m_item;
    bool m_inViewport = false;
};
