#pragma once

#include "FfmpegWrapper/OutputFrame.h"

#include <QRect>
#include <QRectF>
#include <QSize>

class CIInput;
struct CIRotateAndFlip;

namespace Pipeline {

// Which part of the source is shown, and where in the frame.
struct PictureLayout
{
    QRect source; // In pixels of the source, before it is turned.
    QRect target; // In pixels of the canvas, on even coordinates. The rest of the canvas is black.
};

// Applies crop, rotation and zoom mode. The canvas stands for the frame, and has an even size.
PictureLayout layOut(const CIInput& input, const OutputFrame& frame, const QSize& canvas);

// The same for the whole source, neither cropped nor turned.
PictureLayout wholeLayout(const CIInput& input, const OutputFrame& frame, const QSize& canvas);

// The least move that brings the rectangle inside the area; one that is too large is centred on it.
QRectF within(QRectF rect, const QRectF& area);

// Clockwise, from 0 to 3.
int quarterTurns(const CIRotateAndFlip& orientation);

// Colour is stored once for two by two pixels, so filters and encoders want even sizes.
int nearestEven(double value);
QSize evenSize(const QSize& size);

} // namespace Pipeline
