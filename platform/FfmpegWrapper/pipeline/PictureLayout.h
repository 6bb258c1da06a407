#pragma once

#include <QRect>
#include <QSize>

class CIInput;
struct COOutput;
struct CIRotateAndFlip;

namespace Pipeline {

// The frame that a picture is fitted into: for 3D output, that of one eye.
struct OutputFrame
{
    QSize size;
    QSize displayAspect; // Empty for square pixels.

    double aspectRatio() const;
    // Width to height of one pixel, in lowest terms.
    QSize pixelAspect() const;
};

// The frame that an output asks for, with the source's values where it names none. The input must have video.
OutputFrame outputFrame(const CIInput& input, const COOutput& output);

// Which part of the source is shown, and where in the frame.
struct PictureLayout
{
    QRect source; // In pixels of the source, before it is turned.
    QRect target; // In pixels of the canvas, on even coordinates. The rest of the canvas is black.
};

// Applies crop, rotation and zoom mode. The canvas stands for the frame, and has an even size.
PictureLayout layOut(const CIInput& input, const OutputFrame& frame, const QSize& canvas);

// Clockwise, from 0 to 3.
int quarterTurns(const CIRotateAndFlip& orientation);

// Colour is stored once for two by two pixels, so filters and encoders want even sizes.
int nearestEven(double value);
QSize evenSize(const QSize& size);

} // namespace Pipeline
