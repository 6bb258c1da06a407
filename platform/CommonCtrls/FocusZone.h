#pragma once

#include <QRect>

// The rules for a rectangle inside a video frame, all in pixels of that frame: it stays inside, keeps a least size and,
// when a ratio is set, its shape. A change that cannot meet them all leaves the rectangle as it was.
struct FocusZone
{
    QSize frame;
    QSize minimum;
    double ratio = 0; // Width over height; 0 leaves the shape free.

    QRect moved(const QRect& zone, const QPoint& topLeft) const;

    // Pulls one edge, or the two of a corner, by the offset. The opposite edges stay; where the ratio changes the other
    // side too, the top or left edge stays.
    QRect resized(const QRect& zone, Qt::Edges edges, const QPoint& offset) const;

    // The zone in the shape of the ratio, around the same centre and spanning the same share of the frame, so that
    // going from ratio to ratio does not wear it down.
    QRect reshaped(const QRect& zone) const;

private:
    QSize shapedSize(const QSizeF& wanted, const QSize& room) const;
};
