/*
 * Draws text watermarks, finds the size of picture files and fits both into a frame. The functions
 * keep no state. Fitting only ever shrinks: a size is reduced by its own rule first and then cut
 * to the room between its position and the frame's right and bottom edges.
 */
#include "MxVideoEditor/editors/common/WatermarkPicture.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "MxVideoEditor/view/PreviewFrame.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

// In a 1920 x 1080 frame, the position (1800, 1000) leaves 120 x 80. A position past an edge
// leaves 0, not a negative size.
QSize roomAt(const QPoint& position, const QSize& frame)
{
    return (frame - QSize(position.x(), position.y())).expandedTo({0, 0});
}

QSize sizeKnownToEngine(const QString& path)
{
    AVFileMediaInfo info;
    QImage thumbnail;
    bool decoded = false;
    QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info, {16, 16}, thumbnail, decoded);
    return decoded && !info.videoStreams.isEmpty() ? info.videoStreams.first().size() : QSize(0, 0);
}

} // namespace

namespace WatermarkPicture {

QImage renderText(const QString& text, const QFont& font, const QColor& color)
{
    if (text.isEmpty())
        return {};

    // The rectangle is relative to the start of the baseline, so its top is usually negative. With
    // a top left of (2, -15), the text is drawn from (-2, 15).
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    // A text without visible marks may have an empty rectangle, and an image of that size would be
    // null.
    QImage picture(bounds.size().expandedTo({1, 1}), QImage::Format_ARGB32);
    if (picture.isNull())
        return {};

    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(color);
    // Aligning the text in the picture instead would cut off as much on the right as its first letter is indented.
    painter.drawText(-bounds.topLeft(), text);
    painter.end();
    return picture;
}

QSize sizeOfFile(const QString& path)
{
    if (path.isEmpty())
        return {0, 0};
    // Qt reads no JPEG 2000, and only some kinds of TGA.
    if (QStringList{"jp2", "j2k", "tga"}.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return sizeKnownToEngine(path);
    return QImage(path).size();
}

QSize fittedText(const QSize& text, const QPoint& position, const PreviewFrame& frame)
{
    QSize size = text;
    if (!frame.aspect.isEmpty()) {
        // The width of a shown pixel divided by its height. For 720 x 576 shown at 16:9 it is
        // about 1.42, so a text 200 wide becomes 140 wide. Below 1 the height shrinks instead.
        const double pixelShape =
            double(frame.size.height()) * frame.aspect.width() / (double(frame.size.width()) * frame.aspect.height());
        if (pixelShape > 1)
            size.setWidth(int(size.width() / pixelShape));
        else
            size.setHeight(int(size.height() * pixelShape));
    }
    return size.boundedTo(roomAt(position, frame.size));
}

QSize fittedPicture(const QSize& picture, const QPoint& position, const QSize& frame)
{
    // Width and height are limited separately: 1000 x 1000 becomes 480 x 270 in a 1920 x 1080
    // frame.
    return picture.boundedTo({frame.width() / 4, frame.height() / 4}).boundedTo(roomAt(position, frame));
}

} // namespace WatermarkPicture
