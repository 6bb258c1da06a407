#pragma once

#include "FfmpegWrapper/EngineExport.h"

#include <QSize>

class CIInput;
struct COOutput;

// The frame that an output's picture is made in: for a full side-by-side or top-and-bottom 3D output, that of one eye.
// Conversion writes it, and a preview that is initialised with it shows what will be written.
struct MX_ENGINE_EXPORT OutputFrame
{
    QSize size;
    QSize displayAspect; // Empty for square pixels.

    double aspectRatio() const;
    // Width to height of one pixel, in lowest terms.
    QSize pixelAspect() const;

    // What the output leaves at zero is the source's. An output of 0 x 0 keeps the source's size, but a display aspect
    // that it names still holds: the picture is fitted into that shape as its zoom mode says, with bars for
    // Letterbox. An audio-only output writes no picture; its frame is the source's. Without video in the source, the
    // frame is the output's own size, empty when it names none.
    static OutputFrame of(const CIInput& input, const COOutput& output);
};
