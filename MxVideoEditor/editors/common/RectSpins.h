#pragma once

#include <QRect>

class QSpinBox;

// The four spin boxes that show a rectangle inside a frame.
struct RectSpins
{
    enum Field { Left, Top, Width, Height };

    static int valueOf(const QRect& rect, Field field);
    // A new left or top moves the rectangle.
    static QRect withValue(QRect rect, Field field, int value);
    // The largest value of the field with which the rectangle still ends inside the frame.
    static int limitOf(const QRect& rect, Field field, const QSize& frame);

    QSpinBox* spin(Field field) const;
    void setRanges(const QSize& farthestPosition, const QSize& smallestSize, const QSize& largestSize) const;
    void show(const QRect& rect) const;

    QSpinBox* left;
    QSpinBox* top;
    QSpinBox* width;
    QSpinBox* height;
};
