/*
 * Works out where a rectangle in a video frame ends up when it is moved, pulled by its edges or
 * given a new ratio. The methods change no state: each takes the old zone and returns the new one.
 * With a ratio set, resized() and reshaped() both get their size from shapedSize(), whose invalid
 * result makes them return the old zone.
 */
#include "CommonCtrls/FocusZone.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Qt::Edges SideEdges = Qt::LeftEdge | Qt::RightEdge;
constexpr Qt::Edges LevelEdges = Qt::TopEdge | Qt::BottomEdge;

int growth(Qt::Edges edges, Qt::Edge near, Qt::Edge far, int offset)
{
    if (edges.testFlag(near))
        return -offset;
    return edges.testFlag(far) ? offset : 0;
}

} // namespace

QRect FocusZone::moved(const QRect& zone, const QPoint& topLeft) const
{
    const QSize slack = (frame - zone.size()).expandedTo({0, 0});
    return {QPoint(std::clamp(topLeft.x(), 0, slack.width()), std::clamp(topLeft.y(), 0, slack.height())), zone.size()};
}

QRect FocusZone::resized(const QRect& zone, Qt::Edges edges, const QPoint& offset) const
{
    const bool pullsLeft = edges.testFlag(Qt::LeftEdge);
    const bool pullsTop = edges.testFlag(Qt::TopEdge);
    // One past the last pixel, unlike QRect::right(), so that end minus size gives the new corner
    // without a correction.
    const QPoint end(zone.x() + zone.width(), zone.y() + zone.height());
    // The pulled side can go as far as the frame's border, measured from the side that stays.
    const QSize room(pullsLeft ? end.x() : frame.width() - zone.x(), pullsTop ? end.y() : frame.height() - zone.y());
    const QSize least = minimum.boundedTo(frame);
    if (room.width() < least.width() || room.height() < least.height())
        return zone;

    QSize size = zone.size()
                 + QSize(growth(edges, Qt::LeftEdge, Qt::RightEdge, offset.x()),
                         growth(edges, Qt::TopEdge, Qt::BottomEdge, offset.y()));
    // With ratio 2, a 200x100 zone pulled right by 40 asks for 240x0 and gets 240x120.
    if (ratio > 0) {
        // Only a pulled side has a say in the size.
        size = shapedSize(QSizeF(edges & SideEdges ? size.width() : 0, edges & LevelEdges ? size.height() : 0), room);
        if (!size.isValid())
            return zone;
    } else {
        size = size.expandedTo(least).boundedTo(room);
    }
    return {QPoint(pullsLeft ? end.x() - size.width() : zone.x(), pullsTop ? end.y() - size.height() : zone.y()), size};
}

QRect FocusZone::reshaped(const QRect& zone) const
{
    // Half a pixel of rounding in the height is worth ratio / 2 in the width, so a rounded zone
    // still counts as shaped.
    const bool hasShape = std::abs(zone.width() - zone.height() * ratio) <= std::max(1.0, ratio) / 2;
    if (ratio <= 0 || frame.isEmpty() || hasShape)
        return zone;

    // In a 1920x1080 frame, 960x540 has share 0.5, so ratio 1 gives 540x540, and 16:9 then gives
    // 960x540 again.
    const double share = std::max(double(zone.width()) / frame.width(), double(zone.height()) / frame.height());
    const QSize size = shapedSize(QSizeF(ratio, 1).scaled(frame, Qt::KeepAspectRatio) * share, frame);
    if (!size.isValid())
        return zone;
    const QSize shift = (zone.size() - size) / 2;
    return moved(QRect(QPoint(), size), zone.topLeft() + QPoint(shift.width(), shift.height()));
}

// The smallest size of the ratio that covers the wanted one and the minimum, cut down to the room; invalid when the
// room is too small for the minimum.
QSize FocusZone::shapedSize(const QSizeF& wanted, const QSize& room) const
{
    const QSizeF shape(ratio, 1);
    const QSize least = minimum.boundedTo(frame);
    const QSizeF covering = shape.scaled(wanted.expandedTo(least), Qt::KeepAspectRatioByExpanding);
    const QSize size = covering.boundedTo(shape.scaled(room, Qt::KeepAspectRatio)).toSize();
    return size.width() < least.width() || size.height() < least.height() ? QSize() : size;
}
