#pragma once

#include "FfmpegWrapper/CIEffects.h"

#include <QByteArray>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>

namespace Pipeline {

// How a text subtitle's script, whose places are given on the whole picture, is laid on the picture that is kept.
// The script is drawn there in a size of its own, in which one of its units is as many pixels as on the whole picture,
// so that its letters keep their size; a place that the script names has to be moved into that size.
struct ScriptPlacing
{
    QSize scriptSize; // The script's own.
    QSize playSize;   // The size in which it is drawn on the kept picture.
    QRectF area;      // Where the script's size lies on the source, in the source's pixels.
    QRect kept;       // What is kept of the source, before it is turned.
    CIRotateAndFlip orientation;
    // The kept picture, in pixels, on which the script is drawn in playSize. The renderer spreads the script's x over
    // its width and its y over its height, but sizes the letters by the height alone, so that where the two shapes
    // differ, a line's extent is not the same number of units across as on a picture of the script's own shape.
    QSize picture;

    bool operator==(const ScriptPlacing&) const = default;

    // Whether every place holds as the script gives it.
    bool keepsPlaces() const;
    // Where the picture shows a point of the script, in units of playSize; outside it where the point is not kept.
    QPointF map(const QPointF& point) const;
};

// A line of a script as its decoder gives it: its read order, then the fields that the script's format names, less the
// start and the end. The text comes last.
struct ScriptLine
{
    qint64 start = 0;    // Milliseconds.
    qint64 duration = 0; // Milliseconds.
    QByteArray text;
    int fieldsBeforeText = 8;
    // What a line that is placed at a point covers, around that point, in units of the placing's playSize, on its
    // picture. Empty when unknown.
    QRectF extent;
};

// How many fields come before the text in the lines of a script with that header.
int fieldsBeforeText(const QByteArray& header);

// Whether the line names places on the picture: where it is placed, where it moves, the origin of its rotation, or
// the area that it is clipped to.
bool namesPlaces(const ScriptLine& line);

// The point at which a line is placed, or where it starts to move; nothing for a line that its alignment places.
std::optional<QPointF> anchorOf(const ScriptLine& line);

// The line with its places moved. A placed line lands where the picture shows its point, brought inside the picture
// so that its extent lies there whole; its origin and clip follow it.
QByteArray placedLine(const ScriptLine& line, const ScriptPlacing& placing);

// The line placed at that point instead, its other places moved along, and without a clip: what it covers there.
QByteArray lineAt(const ScriptLine& line, const QPointF& point);

} // namespace Pipeline
