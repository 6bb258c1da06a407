#include "CommonCtrls/KvVideoFullScreenViewer.h"

#include <QKeyEvent>
#include <QVBoxLayout>

KvVideoFullScreenViewer::KvVideoFullScreenViewer(QWidget* parent)
    : KvVideoViewer(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addStretch(1);
}

void KvVideoFullScreenViewer::setControlBar(QWidget* bar)
{
    if (m_controlBar)
        m_controlBar->setParent(nullptr);
    m_controlBar = bar;
    if (bar) {
        layout()->addWidget(bar);
        bar->show();
    }
}

void KvVideoFullScreenViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        hide();
    else
        KvVideoViewer::keyPressEvent(event);
}
