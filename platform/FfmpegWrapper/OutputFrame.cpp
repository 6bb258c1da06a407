/*
 * Works out the frame size and display aspect of an output from its own settings and the source's
 * first enabled video; the aspect methods then derive the shape of the picture and of one pixel
 * from these two sizes.
 */
#include "FfmpegWrapper/OutputFrame.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"

#include <numeric>

double OutputFrame::aspectRatio() const
{
    const QSizeF shape = displayAspect.isEmpty() ? size : displayAspect;
    return shape.width() / shape.height();
}

QSize OutputFrame::pixelAspect() const
{
    if (displayAspect.isEmpty() || size.isEmpty())
        return {1, 1};
    // The pixel's shape is the display aspect divided by the frame's: 16:9 at 720 x 576 gives 9216
    // : 6480, which the divisor 144 reduces to 64 : 45.
    const qint64 width = qint64(displayAspect.width()) * size.height();
    const qint64 height = qint64(displayAspect.height()) * size.width();
    const qint64 divisor = std::gcd(width, height);
    return {int(width / divisor), int(height / divisor)};
}

OutputFrame OutputFrame::of(const CIInput& input, const COOutput& output)
{
    const AVVideoInfo* video = input.GetFirstEnabledVideoInfo();
    if (!video)
        return output.isAudioOnly() ? OutputFrame() : OutputFrame{output.frameSize(), output.displayAspect()};

    // Filters refuse a picture of less than two by two pixels.
    const OutputFrame source = {video->size().expandedTo({2, 2}), video->displayAspect()};
    if (output.isAudioOnly())
        return source;
    if (!output.frameSize().isEmpty())
        return {output.frameSize(), output.displayAspect()};
    return {source.size, output.displayAspect().isEmpty() ? source.displayAspect : output.displayAspect()};
}
