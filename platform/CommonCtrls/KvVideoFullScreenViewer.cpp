/*
 * Keeps a control bar in a bottom margin of the window, as high as the bar's size hint. Setting a
 * bar and resizing the window both lead to placeControlBar().
 */
#include "CommonCtrls/KvVideoFullScreenViewer.h"

#include <QKeyEvent>

KvVideoFullScreenViewer::KvVideoFullScreenViewer(QWidget* parent)
    : KvVideoViewer(parent)
{
    // Qt::Window gives the viewer its own window even when it has a parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void KvVideoFullScreenViewer::setControlBar(QWidget* bar)
{
    if (m_controlBar)
        m_controlBar->setParent(nullptr);
    m_controlBar = bar;
    if (bar) {
        bar->setParent(this);
        // Changing the parent hides a widget, so it has to be shown again.
        bar->show();
    }
    placeControlBar();
}

void KvVideoFullScreenViewer::resizeEvent(QResizeEvent* event)
{
    KvVideoViewer::resizeEvent(event);
    placeControlBar();
}

// The bar stands in the margin, outside any layout, so that it covers neither the picture nor its subtitles.
void KvVideoFullScreenViewer::placeControlBar()
{
    // A widget without a layout may hint at a height of -1. With no bar the margin goes back to 0.
    const int barHeight = m_controlBar ? qMax(0, m_controlBar->sizeHint().height()) : 0;
    if (contentsMargins().bottom() != barHeight)
        setContentsMargins(0, 0, 0, barHeight);
    if (m_controlBar)
        m_controlBar->setGeometry(0, height() - barHeight, width(), barHeight);
}

void KvVideoFullScreenViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        hide();
    else
        KvVideoViewer::keyPressEvent(event);
}
