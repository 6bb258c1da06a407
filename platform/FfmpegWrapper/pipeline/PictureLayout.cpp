/*
 * Works out which part of the source is shown and which rectangle of the canvas it fills. Both
 * public layouts go through one calculation in fractions of the frame: the zoom mode gives the
 * picture's size, the part above 1 is cropped from the source, and the part below 1 becomes bars.
 * wholeLayout() ignores crop and rotation, which makes it the reference for subtitle sizes.
 */
#include "FfmpegWrapper/pipeline/PictureLayout.h"

#include "FfmpegWrapper/CIInput.h"

#include <algorithm>

namespace Pipeline {
namespace {

constexpr QSize SmallestSize(2, 2);

double ratioOf(const QSizeF& size)
{
    return size.width() / size.height();
}

OutputFrame sourceFrame(const CIInput& input)
{
    // Needs an input with an enabled video. The smallest size keeps the ratios from dividing by
    // zero.
    const AVVideoInfo* video = input.GetFirstEnabledVideoInfo();
    return {video->size().expandedTo(SmallestSize), video->displayAspect()};
}

QRect clampedCrop(const CICropAndZoom& crop, const QSize& sourceSize)
{
    const QRect whole(QPoint(), sourceSize);
    // A crop that is empty or wholly outside the source counts as no crop.
    const QRect inside = crop.rect().isEmpty() ? QRect() : crop.rect() & whole;
    return inside.isEmpty() ? whole : inside;
}

// The size of the whole picture in fractions of the frame: above 1 where it overflows.
QSizeF zoomedSize(int zoomMode, double pictureRatio, double frameRatio)
{
    // The frame is a unit square here, so a 4:3 picture in a 16:9 frame fits as 0.75 x 1, fills as
    // 1 x 1.33, and takes 0.875 x 1.17 in between.
    const QSizeF frame(1, 1);
    const QSizeF picture(pictureRatio, frameRatio);
    const QSizeF fitting = picture.scaled(frame, Qt::KeepAspectRatio);
    const QSizeF filling = picture.scaled(frame, Qt::KeepAspectRatioByExpanding);
    switch (zoomMode) {
    case ZoomMode::Full:
        return frame;
    case ZoomMode::PanAndScan:
        return filling;
    case ZoomMode::Medium:
        return (fitting + filling) / 2;
    default:
        return fitting;
    }
}

QRect middleOf(const QRect& rect, const QSizeF& share)
{
    const int width = std::max(1, qRound(rect.width() * share.width()));
    const int height = std::max(1, qRound(rect.height() * share.height()));
    return {rect.x() + (rect.width() - width) / 2, rect.y() + (rect.height() - height) / 2, width, height};
}

PictureLayout layOut(const OutputFrame& source, const QRect& crop, int zoomMode, bool sideways,
                     const OutputFrame& frame, const QSize& canvas)
{
    const double cropRatio = ratioOf(crop.size()) * ratioOf(source.pixelAspect());
    const QSizeF zoomed = zoomedSize(zoomMode, sideways ? 1 / cropRatio : cropRatio, frame.aspectRatio());

    // What overflows the frame is cut from the source, so that it is never scaled.
    const QSizeF shown = zoomed.boundedTo({1, 1});
    // Filling in that example keeps 1 / 1.33, the middle 75% of the height. The shares follow the
    // frame's axes, so a sideways picture needs them transposed for the unturned source.
    const QSizeF kept(shown.width() / zoomed.width(), shown.height() / zoomed.height());

    const QSize size = QSize(nearestEven(canvas.width() * shown.width()), nearestEven(canvas.height() * shown.height()))
                           .expandedTo(SmallestSize);
    // Dividing by 4 before doubling keeps the offsets even: bars of 6 pixels put the picture at 2,
    // not 3.
    const QSize bars = canvas - size;
    return {middleOf(crop, sideways ? kept.transposed() : kept),
            QRect(QPoint(bars.width() / 4 * 2, bars.height() / 4 * 2), size)};
}

} // namespace

PictureLayout layOut(const CIInput& input, const OutputFrame& frame, const QSize& canvas)
{
    const OutputFrame source = sourceFrame(input);
    return layOut(source, clampedCrop(input.crop, source.size), input.crop.zoomMode,
                  quarterTurns(input.rotateFlip) % 2 != 0, frame, canvas);
}

PictureLayout wholeLayout(const CIInput& input, const OutputFrame& frame, const QSize& canvas)
{
    const OutputFrame source = sourceFrame(input);
    return layOut(source, QRect(QPoint(), source.size), input.crop.zoomMode, false, frame, canvas);
}

QRectF within(QRectF rect, const QRectF& area)
{
    const auto along = [](double start, double length, double areaStart, double areaLength) {
        // A longer rect is centred, since clamp needs its lower bound not to exceed the upper.
        if (length >= areaLength)
            return areaStart + (areaLength - length) / 2;
        return std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    rect.moveTo(along(rect.x(), rect.width(), area.x(), area.width()),
                along(rect.y(), rect.height(), area.y(), area.height()));
    return rect;
}

int quarterTurns(const CIRotateAndFlip& orientation)
{
    // Adding 4 brings negative angles into 0 to 3: -90 gives 3, and 450 gives 1.
    return (orientation.angle / 90 % 4 + 4) % 4;
}

int nearestEven(double value)
{
    // Halves round up for positive values, so 5 becomes 6, whereas evenSize() rounds down.
    return qRound(value / 2) * 2;
}

QSize evenSize(const QSize& size)
{
    return QSize(size.width() / 2 * 2, size.height() / 2 * 2).expandedTo(SmallestSize);
}

} // namespace Pipeline
