/*
 * Maps between slider values and pixels, and turns presses and drags into seeks. A press puts the
 * slider down and runs the move code at once, so a click and a drag take the same path through
 * valueAt() and reachable(). Subclasses shape the mapping by overriding trackInset().
 */
#include "CommonCtrls/KvSeekingBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double DisabledOpacity = 0.4;

} // namespace

KvSeekingBar::KvSeekingBar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    // Connected first, so that every other receiver sees a position that can be reached.
    connect(this, &QSlider::actionTriggered, this, [this] { setSliderPosition(reachable(sliderPosition())); });
}

double KvSeekingBar::positionOf(int value) const
{
    // Subtracting as doubles keeps a very wide range from overflowing int.
    const double span = double(maximum()) - minimum();
    const double share = span > 0 ? std::clamp((double(value) - minimum()) / span, 0.0, 1.0) : 0;
    return trackInset() + share * (width() - 2 * trackInset());
}

int KvSeekingBar::valueAt(double x) const
{
    // The floor of 1 avoids dividing by zero or less in a widget narrower than its insets.
    const double share = std::clamp((x - trackInset()) / std::max(1.0, width() - 2 * trackInset()), 0.0, 1.0);
    return qRound(minimum() + share * (double(maximum()) - minimum()));
}

QSize KvSeekingBar::sizeHint() const
{
    return QSizeF(10 * unit(), 1.25 * unit()).toSize();
}

QSize KvSeekingBar::minimumSizeHint() const
{
    // sizeHint() is virtual, so a subclass with a taller hint gets a matching minimum.
    return {qRound(4 * unit()), sizeHint().height()};
}

QRectF KvSeekingBar::trackRect(int from, int to, double thickness) const
{
    return {positionOf(from), (height() - thickness) / 2, std::max(0.0, positionOf(to) - positionOf(from)), thickness};
}

QColor KvSeekingBar::accentColor(double opacity) const
{
    // The active group keeps the colour in an inactive or disabled window, so the disabled look
    // has to come from the opacity.
    QColor color = palette().color(QPalette::Active, QPalette::Highlight);
    color.setAlphaF(float(isEnabled() ? opacity : opacity * DisabledOpacity));
    return color;
}

QColor KvSeekingBar::inkColor(double opacity) const
{
    QColor color = palette().color(QPalette::WindowText);
    color.setAlphaF(float(opacity));
    return color;
}

void KvSeekingBar::fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
}

void KvSeekingBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setSliderDown(true);
    // Works only once the slider is down, and is qualified so that a subclass's override is not
    // run.
    KvSeekingBar::mouseMoveEvent(event);
}

void KvSeekingBar::mouseMoveEvent(QMouseEvent* event)
{
    if (isSliderDown())
        setSliderPosition(reachable(valueAt(event->position().x())));
}

void KvSeekingBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setSliderDown(false);
}
