/*
 * Moves the handle under a press on the groove, then hands QSlider a press on the handle itself so
 * that the drag goes on from there. Presses on the handle and other buttons go straight to
 * QSlider.
 */
#include "CommonCtrls/KvSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

KvSlider::KvSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{}

void KvSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (event->button() != Qt::LeftButton || handle.contains(event->pos())) {
        QSlider::mousePressEvent(event);
        return;
    }

    const auto along = [this](const QPoint& point) { return orientation() == Qt::Horizontal ? point.x() : point.y(); };
    const QPoint handleSpan = handle.bottomRight() - handle.topLeft();
    // The handle's top left corner can travel the groove less the handle: 180 pixels for a groove
    // of 200 and a handle of 20.
    const int travel = along(groove.bottomRight() - groove.topLeft() - handleSpan);
    // Half the handle is taken off so that its centre, not its corner, meets the pointer.
    const int place = along(event->pos() - groove.topLeft() - handleSpan / 2);
    setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), place, travel, option.upsideDown));

    // With few values the handle may land beside the pointer, where a press would page on; so press on the handle.
    initStyleOption(&option);
    const QPoint centre = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).center();
    QMouseEvent grasp(event->type(), centre, mapToGlobal(centre), event->button(), event->buttons(),
                      event->modifiers());
    QSlider::mousePressEvent(&grasp);
}
