#pragma once

#include <QImage>

struct PreviewFrame;

// The picture of a watermark, and the size that it gets in the frame.
namespace WatermarkPicture {

// The text on a transparent ground just large enough for it; null for an empty text.
QImage renderText(const QString& text, const QFont& font, const QColor& color);

// Empty when the file is no picture that can be decoded.
QSize sizeOfFile(const QString& path);

// The size at which a rendered text looks undistorted in a frame whose pixels may not be square, cut off at the frame's
// edges.
QSize fittedText(const QSize& text, const QPoint& position, const PreviewFrame& frame);

// At most a quarter of the frame's width and of its height, and cut off at its edges.
QSize fittedPicture(const QSize& picture, const QPoint& position, const QSize& frame);

} // namespace WatermarkPicture
