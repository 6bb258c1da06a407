/*
 * Limits seeking to a usable range and paints that range over the track. The limits are stored as
 * given and fitted to the slider's range whenever they are read. Seeking passes through
 * reachable(), which the base class calls for both the mouse and slider actions. In the show-only
 * state the same range is painted without a knob, and presses and wheel turns are left to the
 * parent widget.
 */
#include "CommonCtrls/KvPlaySeekingBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

KvPlaySeekingBar::KvPlaySeekingBar(QWidget* parent)
    : KvSeekingBar(parent)
{}

void KvPlaySeekingBar::setUsableRange(int from, int to)
{
    m_minUsablePos = from;
    m_maxUsablePos = to;
    update();
}

void KvPlaySeekingBar::setMinUsablePos(int from)
{
    setUsableRange(from, m_maxUsablePos);
}

void KvPlaySeekingBar::setMaxUsablePos(int to)
{
    setUsableRange(m_minUsablePos, to);
}

int KvPlaySeekingBar::minUsablePos() const
{
    return std::clamp(m_minUsablePos, minimum(), maximum());
}

int KvPlaySeekingBar::maxUsablePos() const
{
    // Starting from minUsablePos() keeps the bounds in order, as std::clamp needs: 80 to 50 in a
    // range of 0 to 100 reads as 80 to 80.
    return std::clamp(m_maxUsablePos, minUsablePos(), maximum());
}

void KvPlaySeekingBar::setTrimRangeShowOnly(bool showOnly)
{
    m_showOnly = showOnly;
    setFocusPolicy(showOnly ? Qt::NoFocus : Qt::StrongFocus);
    update();
}

int KvPlaySeekingBar::reachable(int value) const
{
    return std::clamp(value, minUsablePos(), maxUsablePos());
}

double KvPlaySeekingBar::trackInset() const
{
    // Without a knob, no space is needed at the ends.
    return m_showOnly ? 0 : KvSeekingBar::trackInset();
}

void KvPlaySeekingBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const double thickness = unit() / 4;
    const double radius = thickness / 2;
    fillRounded(painter, trackRect(minimum(), maximum(), thickness), radius, inkColor(0.12));

    QRectF usable = trackRect(minUsablePos(), maxUsablePos(), thickness);
    if (m_showOnly) {
        // A second of a long film would be too thin to see.
        usable.setWidth(std::max(usable.width(), thickness));
        // Widening goes to the right, so a short range at the end of the track is pushed back into
        // the widget.
        usable.moveRight(std::min(usable.right(), double(width())));
        fillRounded(painter, usable, radius, accentColor());
        return;
    }
    fillRounded(painter, usable, radius, inkColor(0.2));
    fillRounded(painter, trackRect(minUsablePos(), sliderPosition(), thickness), radius, accentColor());

    // Relies on fillRounded() having switched the outline off and antialiasing on.
    const auto drawDisc = [&](double discRadius, const QColor& color) {
        painter.setBrush(color);
        painter.drawEllipse(QPointF(positionOf(sliderPosition()), height() / 2.0), discRadius, discRadius);
    };
    if (hasFocus() || isSliderDown())
        drawDisc(unit() / 2, accentColor(0.5));
    drawDisc(unit() * 3 / 8, inkColor());
}

void KvPlaySeekingBar::mousePressEvent(QMouseEvent* event)
{
    if (m_showOnly)
        event->ignore();
    else
        KvSeekingBar::mousePressEvent(event);
}

void KvPlaySeekingBar::wheelEvent(QWheelEvent* event)
{
    if (m_showOnly)
        event->ignore();
    else
        KvSeekingBar::wheelEvent(event);
}
