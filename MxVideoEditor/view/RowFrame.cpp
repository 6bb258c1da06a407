#include "MxVideoEditor/view/RowFrame.h"

#include "MxVideoEditor/MxVideoModelItem.h"

RowFrame::RowFrame(MxVideoModelItem* item)
    : m_item(item)
{}

MxVideoModelItem* RowFrame::item() const
{
    return m_item;
}

void RowFrame::setVisible(bool visible)
{
    QFrame::setVisible(visible && (m_inViewport || isWindow()));
}
