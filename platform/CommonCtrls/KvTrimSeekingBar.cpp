/*
 * Adds two draggable trim handles to the seek bar and paints them as one frame around the section.
 * A press either grips a handle, which then owns the moves until the left button is released, or
 * falls through to the base class and seeks. Dragging stores the new trim value through the slots
 * and then emits the signal, so a receiver already reads the new state.
 */
#include "CommonCtrls/KvTrimSeekingBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

KvTrimSeekingBar::KvTrimSeekingBar(QWidget* parent)
    : KvSeekingBar(parent)
{
    // Without tracking, moves with no button down would not arrive and the cursor could not change
    // over a handle.
    setMouseTracking(true);
}

void KvTrimSeekingBar::setTrimStartEnd(int start, int end, int minLength)
{
    // Stored unchecked; the minimum length is applied only in dragHandleTo().
    m_trimStart = start;
    m_trimEnd = end;
    m_minLength = minLength;
    update();
}

QRectF KvTrimSeekingBar::handleRect(Handle handle) const
{
    const QRectF section = trackRect(m_trimStart, m_trimEnd, trackThickness());
    // Each handle is as wide as the inset, so both still fit in the widget when the section spans
    // the whole range.
    const double left = handle == Handle::Start ? section.left() - trackInset() : section.right();
    return {left, section.top(), trackInset(), section.height()};
}

QSize KvTrimSeekingBar::sizeHint() const
{
    return {KvSeekingBar::sizeHint().width(), qRound(2 * unit())};
}

void KvTrimSeekingBar::onTrimStartChanged(int start)
{
    setTrimStartEnd(start, m_trimEnd, m_minLength);
}

void KvTrimSeekingBar::onTrimEndChanged(int end)
{
    setTrimStartEnd(m_trimStart, end, m_minLength);
}

void KvTrimSeekingBar::onTrimLengthChanged(int length)
{
    onTrimEndChanged(m_trimStart + length);
}

double KvTrimSeekingBar::trackInset() const
{
    return qRound(unit() * 2 / 3);
}

void KvTrimSeekingBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const double radius = unit() / 4;
    const double line = unit() / 8;
    const QRectF start = handleRect(Handle::Start);
    const QRectF end = handleRect(Handle::End);
    fillRounded(painter, QRectF(0, start.top(), width(), start.height()), radius, inkColor(0.1));

    // The two handles are the ends of one frame around the section.
    const QRectF window = QRectF(start.topRight(), end.bottomLeft()).adjusted(0, line, 0, -line);
    QPainterPath frame;
    frame.addRoundedRect(start.united(end), radius, radius);
    // The path fills by the odd-even rule, so this inner rectangle cuts a hole in the frame, which
    // the light tint then fills.
    frame.addRect(window);
    painter.fillPath(frame, accentColor());
    painter.fillRect(window, accentColor(0.22));

    for (const QRectF& handle : {start, end}) {
        QRectF grip(0, 0, line, handle.height() / 2);
        grip.moveCenter(handle.center());
        fillRounded(painter, grip, line / 2, inkColor(0.85));
    }

    const double needleWidth = hasFocus() || isSliderDown() ? 2 * line : 1.5 * line;
    const QRectF needle(positionOf(sliderPosition()) - needleWidth / 2, 0, needleWidth, height());
    fillRounded(painter, needle, needleWidth / 2, inkColor());
}

void KvTrimSeekingBar::mousePressEvent(QMouseEvent* event)
{
    const Handle handle = handleAt(event->position());
    if (event->button() != Qt::LeftButton || handle == Handle::None) {
        KvSeekingBar::mousePressEvent(event);
        return;
    }
    m_draggedHandle = handle;
    // A start handle whose value lies at 100, pressed at 95, gives -5; a pointer at 115 then means
    // position 120.
    m_gripOffset = event->position().x() - positionOf(handle == Handle::Start ? m_trimStart : m_trimEnd);
}

void KvTrimSeekingBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_draggedHandle != Handle::None)
        dragHandleTo(valueAt(event->position().x() - m_gripOffset));
    else if (isSliderDown())
        KvSeekingBar::mouseMoveEvent(event);
    else
        setCursor(handleAt(event->position()) == Handle::None ? Qt::ArrowCursor : Qt::SizeHorCursor);
}

void KvTrimSeekingBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_draggedHandle = Handle::None;
    KvSeekingBar::mouseReleaseEvent(event);
}

double KvTrimSeekingBar::trackThickness() const
{
    return 1.375 * unit();
}

KvTrimSeekingBar::Handle KvTrimSeekingBar::handleAt(const QPointF& point) const
{
    // In an empty section the two handles share an edge, where the start handle wins.
    for (const Handle handle : {Handle::Start, Handle::End}) {
        if (handleRect(handle).contains(point))
            return handle;
    }
    return Handle::None;
}

void KvTrimSeekingBar::dragHandleTo(int value)
{
    if (m_draggedHandle == Handle::Start) {
        // With the end at 50 and a minimum length of 5, dragging to 48 gives 45. The slider's
        // minimum is applied last, so it outranks the length.
        const int start = std::max(minimum(), std::min(value, m_trimEnd - m_minLength));
        if (start != m_trimStart) {
            onTrimStartChanged(start);
            emit trimStartChanged(start);
        }
    } else {
        const int end = std::min(maximum(), std::max(value, m_trimStart + m_minLength));
        if (end != m_trimEnd) {
            onTrimEndChanged(end);
            emit trimEndChanged(end);
        }
    }
}
