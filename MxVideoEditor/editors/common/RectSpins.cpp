/*
 * Maps a field number to a side of a rectangle and to its spin box, so that callers can treat all
 * four alike. The arrays are indexed by Field and must keep its order.
 */
#include "MxVideoEditor/editors/common/RectSpins.h"

#include "MxVideoEditor/editors/common/FormHelpers.h"

#include <QSpinBox>

#include <array>

int RectSpins::valueOf(const QRect& rect, Field field)
{
    return std::array{rect.x(), rect.y(), rect.width(), rect.height()}[field];
}

QRect RectSpins::withValue(QRect rect, Field field, int value)
{
    constexpr std::array setters{&QRect::moveLeft, &QRect::moveTop, &QRect::setWidth, &QRect::setHeight};
    (rect.*setters[field])(value);
    return rect;
}

int RectSpins::limitOf(const QRect& rect, Field field, const QSize& frame)
{
    // In a frame 1920 wide, a left of 100 and a width of 800 leave room for 1020, so left may
    // reach 1120 or width 1820, each with the other unchanged.
    const int room = field == Left || field == Width ? frame.width() - rect.x() - rect.width()
                                                     : frame.height() - rect.y() - rect.height();
    return valueOf(rect, field) + room;
}

QSpinBox* RectSpins::spin(Field field) const
{
    return std::array{left, top, width, height}[field];
}

void RectSpins::setRanges(const QSize& farthestPosition, const QSize& smallestSize, const QSize& largestSize) const
{
    left->setRange(0, farthestPosition.width());
    top->setRange(0, farthestPosition.height());
    width->setRange(smallestSize.width(), largestSize.width());
    height->setRange(smallestSize.height(), largestSize.height());
}

void RectSpins::show(const QRect& rect) const
{
    // Boxes that change emit their signals, so a caller that listens to them has to guard itself.
    for (const Field field : {Left, Top, Width, Height})
        showValue(spin(field), valueOf(rect, field));
}
