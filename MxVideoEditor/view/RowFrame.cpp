/*
 * Shows a row's frame only while its row is in the viewport or the frame is a window, and moves it
 * between its home and a waiting parent.
 */
#include "MxVideoEditor/view/RowFrame.h"

#include "MxVideoEditor/MxVideoModelItem.h"

#include <utility>

RowFrame::RowFrame(MxVideoModelItem* item)
    : m_item(item)
{}

MxVideoModelItem* RowFrame::item() const
{
    return m_item;
}

void RowFrame::waitIn(QWidget* parent)
{
    m_home = parentWidget();
    setParent(parent);
}

void RowFrame::comeBack(QWidget* widget)
{
    if (auto* frame = qobject_cast<RowFrame*>(widget))
        frame->comeBack();
}

void RowFrame::comeBack()
{
    // m_home is emptied here, so a second call does nothing.
    if (m_home)
        setParent(std::exchange(m_home, nullptr));
}

void RowFrame::setVisible(bool visible)
{
    QFrame::setVisible(visible && (m_inViewport || isWindow()));
}
