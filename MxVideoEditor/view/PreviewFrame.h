#pragma once

#include <QSize>

class CIInput;
struct COOutput;

// How a viewer lays out the two eyes of a 3D picture.
struct ViewFlags3D
{
    bool split = false;
    bool topBottom = false;
    bool half = false;
};

ViewFlags3D viewFlagsOf(int type3D);

// The frame that a preview is initialised with. As constructed, it is the one for a source without video.
struct PreviewFrame
{
    QSize size = {100, 100};
    QSize aspect = {0, 0}; // Display aspect ratio; 0 x 0 for square pixels.
};

PreviewFrame sourceFrameOf(const CIInput& input);
// The frame that the engine writes the output in; as constructed when there is none.
PreviewFrame outputFrameOf(const CIInput& input, const COOutput& output);
