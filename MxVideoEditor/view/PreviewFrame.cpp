/*
 * Translates 3D types into viewer flags, and inputs and outputs into the frame that a preview
 * starts with.
 */
#include "MxVideoEditor/view/PreviewFrame.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/OutputFrame.h"

ViewFlags3D viewFlagsOf(int type3D)
{
    switch (type3D) {
    case Type3D::SideBySide:
        return {.split = true};
    case Type3D::SideBySideHalf:
        return {.split = true, .half = true};
    case Type3D::TopBottom:
        return {.split = true, .topBottom = true};
    case Type3D::TopBottomHalf:
        return {.split = true, .topBottom = true, .half = true};
    // A type not listed is shown as one undivided picture.
    default:
        return {};
    }
}

PreviewFrame sourceFrameOf(const CIInput& input)
{
    const AVVideoInfo* video = input.GetFirstEnabledVideoInfo();
    // Without an enabled video, the default frame of 100 x 100 stands in, so callers get a usable
    // size.
    return video ? PreviewFrame{video->size(), video->displayAspect()} : PreviewFrame();
}

PreviewFrame outputFrameOf(const CIInput& input, const COOutput& output)
{
    const OutputFrame frame = OutputFrame::of(input, output);
    return frame.size.isEmpty() ? PreviewFrame() : PreviewFrame{frame.size, frame.displayAspect};
}
