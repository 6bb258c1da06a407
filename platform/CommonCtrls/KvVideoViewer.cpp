/*
 * Keeps the latest frame and an optional still picture, and paints one of them centred on black.
 * Changes to the pictures or the 3D layout are only stored and followed by update(); paintEvent()
 * later works out the rectangle through videoRect() and fittedRect(). The calcVideoHint()
 * functions leave that state alone and turn a frame size and aspect ratio into a pixel size.
 */
#include "CommonCtrls/KvVideoViewer.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr int PreferredWidth = 320;
constexpr QSize SmallestSize(160, 90);

QSize evenSize(const QSizeF& size)
{
    // Rounds to whole pixels, then down to an even number: 180.6 becomes 181, then 180. The lower
    // bound of 2 keeps a very flat picture from ending at 0.
    const auto even = [](double length) { return std::max(2, qRound(length) / 2 * 2); };
    return {even(size.width()), even(size.height())};
}

} // namespace

KvVideoViewer::KvVideoViewer(QWidget* parent)
    : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize KvVideoViewer::calcVideoHint(const QSize& frame, int aspectNum, int aspectDen) const
{
    if (frame.isEmpty())
        return {0, 0};
    // The room is counted in device pixels, and a viewer not yet laid out still counts as 160 x
    // 90: at a pixel ratio of 2 that gives 320 x 180.
    const QSizeF room = QSizeF(contentsRect().size().expandedTo(SmallestSize)) * devicePixelRatioF();
    return evenSize(displayShape(frame, aspectNum, aspectDen).scaled(room, Qt::KeepAspectRatio));
}

QSize KvVideoViewer::calcVideoHint(int width, const QSize& frame, int aspectNum, int aspectDen)
{
    if (frame.isEmpty())
        return {0, 0};
    const QSizeF shape = displayShape(frame, aspectNum, aspectDen);
    // Only the proportions of the shape matter: for width 320 and 4:3 the factor is 80, which
    // gives 320 x 240.
    return evenSize(shape * (width / shape.width()));
}

void KvVideoViewer::setInputVideo(const QSize& size, bool split, bool topBottom, bool half)
{
    m_inputSize = size;
    update3DInput(split, topBottom, half);
}

void KvVideoViewer::update3DInput(bool split, bool topBottom, bool half)
{
    m_split = split;
    m_topBottom = topBottom;
    m_half = half;
    update();
}

void KvVideoViewer::setStaticPicture(const QString& path)
{
    m_staticPicture = QImage(path);
    // Dropping the frame leaves the viewer blank once the still picture is cleared, or at once
    // when the file can't be loaded; it also schedules the repaint.
    clearVideo();
}

void KvVideoViewer::clearStaticPicture()
{
    m_staticPicture = {};
    update();
}

void KvVideoViewer::reset()
{
    clearVideo();
    clearStaticPicture();
    setInputVideo({}, false, false, false);
}

void KvVideoViewer::setAspectRatio(int ratio)
{
    m_aspectRatio = ratio;
    updateGeometry();
}

int KvVideoViewer::heightForWidth(int width) const
{
    return m_aspectRatio == Standard4x3 ? width * 3 / 4 : width * 9 / 16;
}

QSize KvVideoViewer::sizeHint() const
{
    return {PreferredWidth, heightForWidth(PreferredWidth)};
}

QSize KvVideoViewer::minimumSizeHint() const
{
    return SmallestSize;
}

void KvVideoViewer::onUpdateVideo(const QImage& frame)
{
    m_frame = frame;
    update();
}

void KvVideoViewer::clearVideo()
{
    onUpdateVideo({});
}

QSizeF KvVideoViewer::displayShape(const QSize& frame, int aspectNum, int aspectDen)
{
    return aspectNum > 0 && aspectDen > 0 ? QSizeF(aspectNum, aspectDen) : QSizeF(frame);
}

QRectF KvVideoViewer::firstEyeRect() const
{
    QRectF eye = videoRect();
    if (m_split && m_topBottom)
        eye.setHeight(eye.height() / 2);
    else if (m_split)
        eye.setWidth(eye.width() / 2);
    return eye;
}

QSizeF KvVideoViewer::fallbackShape() const
{
    return m_frame.size();
}

void KvVideoViewer::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);

    QPainter painter(this);
    painter.fillRect(contentsRect(), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hasStaticPicture())
        painter.drawImage(fittedRect(m_staticPicture.size()).toRect(), m_staticPicture);
    else if (!m_frame.isNull())
        painter.drawImage(videoRect().toRect(), m_frame);
}

void KvVideoViewer::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    emit widgetSizeChanged(event->size());
}

QRectF KvVideoViewer::videoRect() const
{
    QSizeF shape = m_inputSize.isEmpty() ? fallbackShape() : QSizeF(m_inputSize);
    // Full-size eyes double the shape: 1920 x 1080 side by side becomes 3840 x 1080, which fills
    // 320 x 90 of a 320 x 180 viewer.
    if (m_split && !m_half)
        (m_topBottom ? shape.rheight() : shape.rwidth()) *= 2;
    return fittedRect(shape);
}

QRectF KvVideoViewer::fittedRect(const QSizeF& shape) const
{
    const QRectF room = contentsRect();
    QRectF fitted(QPointF(), shape.scaled(room.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(room.center());
    return fitted;
}
