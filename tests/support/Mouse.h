#pragma once

#include "CommonCtrls/KvTrimSeekingBar.h"

#include <QTest>

// Gestures on the common controls, made with the left button.
namespace TestSupport {

inline void drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// The top edge is clear of the trim handles.
inline void clickAt(KvSeekingBar* bar, int value)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(qRound(bar->positionOf(value)), 0));
}

inline void dragHandle(KvTrimSeekingBar* bar, KvTrimSeekingBar::Handle handle, int value)
{
    const int now = handle == KvTrimSeekingBar::Handle::Start ? bar->trimStart() : bar->trimEnd();
    const QPoint grip = bar->handleRect(handle).center().toPoint();
    drag(bar, grip, grip + QPoint(qRound(bar->positionOf(value) - bar->positionOf(now)), 0));
}

} // namespace TestSupport
