/*
 * Draws a zone over the video and lets the mouse or the slots change it. The zone is kept in frame
 * pixels, FocusZone decides what a change may do, and screenScale() with firstEyeRect() converts
 * to and from the screen. Mouse drags and ratio changes go through changeZone(), which emits; the
 * slots use setFocusRect(), which does not. setLogicVideo() has to come first, since an empty
 * frame switches the zone off.
 */
#include "CommonCtrls/KvVideoOperationViewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr QColor MaskColor(0, 0, 0, 150);

Qt::CursorShape cursorFor(std::optional<Qt::Edges> grip)
{
    // No grip at all differs from a grip without edges, which moves the whole zone and gets the
    // four-way cursor.
    if (!grip)
        return Qt::ArrowCursor;
    const bool side = grip->testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool level = grip->testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    // Left and top are both set at the top left corner and both clear at the bottom right one;
    // these two share a diagonal.
    if (side && level)
        return grip->testFlag(Qt::LeftEdge) == grip->testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    if (side)
        return Qt::SizeHorCursor;
    return level ? Qt::SizeVerCursor : Qt::SizeAllCursor;
}

// The reach into the zone shrinks with it, so that a small zone keeps a middle to move it by.
Qt::Edges edgeAt(double position, double from, double to, double reach, Qt::Edge near, Qt::Edge far)
{
    // With a reach of 10, a zone 20 wide gives up 5 at each side and keeps 10 in the middle.
    const double inward = std::min(reach, (to - from) / 4);
    if (position <= from + inward)
        return near;
    return position >= to - inward ? far : Qt::Edges();
}

} // namespace

KvVideoOperationViewer::KvVideoOperationViewer(QWidget* parent)
    : KvVideoViewer(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void KvVideoOperationViewer::setLogicVideo(const QSize& frame, int aspectNum, int aspectDen, const QRect& zone,
                                           const QSize& minimumZone)
{
    // The ratio is left alone, so one set earlier still holds for the new video.
    m_rules.frame = frame;
    m_rules.minimum = minimumZone;
    m_logicShape = displayShape(frame, aspectNum, aspectDen);
    setFocusRect(zone);
}

void KvVideoOperationViewer::setFocusRect(const QRect& zone)
{
    m_zone = zone;
    update();
}

void KvVideoOperationViewer::setFocusZoneKeepAspectRatioByLogic(bool keep, int width, int height, bool leaveZone)
{
    keepRatio(keep, height > 0 ? double(width) / height : 0, leaveZone);
}

void KvVideoOperationViewer::setFocusZoneKeepAspectRatioByView(bool keep, int aspectNum, int aspectDen, bool leaveZone)
{
    // Without a frame or a valid ratio this stays 0, which leaves the shape free, so call
    // setLogicVideo() beforehand.
    double ratio = 0;
    if (aspectDen > 0 && !m_rules.frame.isEmpty()) {
        const double pixelWidth = m_logicShape.width() / m_rules.frame.width();
        const double pixelHeight = m_logicShape.height() / m_rules.frame.height();
        // Turns a ratio on the screen into one in frame pixels. If 720x576 is displayed as
        // 1024x576, a pixel is 1.42 wide and 1 high, so 16:9 becomes 1.25, which is 720 / 576.
        ratio = (aspectNum / pixelWidth) / (aspectDen / pixelHeight);
    }
    keepRatio(keep, ratio, leaveZone);
}

void KvVideoOperationViewer::setShowFocusZone(bool show)
{
    m_showZone = show;
    update();
}

void KvVideoOperationViewer::setMaskUnfocusZone(bool mask)
{
    m_maskOutside = mask;
    update();
}

QRectF KvVideoOperationViewer::focusRectOnScreen() const
{
    if (m_rules.frame.isEmpty())
        return {};
    const QSizeF scale = screenScale();
    // At half size, a zone at x 100 lands 50 pixels right of the picture's left edge.
    const QRectF scaled = QTransform::fromScale(scale.width(), scale.height()).mapRect(QRectF(m_zone));
    return scaled.translated(firstEyeRect().topLeft());
}

void KvVideoOperationViewer::reset()
{
    KvVideoViewer::reset();
    // The empty frame is what hides the zone; m_zone itself keeps its value.
    m_rules = {};
    m_logicShape = {};
    // A drag left over would go on from a zone of the old video.
    m_drag.reset();
}

void KvVideoOperationViewer::onFocusLeftChanged(int left)
{
    // Without this test, an empty frame would leave no slack and moved() would send the zone to
    // 0,0.
    if (!m_rules.frame.isEmpty())
        setFocusRect(m_rules.moved(m_zone, {left, m_zone.y()}));
}

void KvVideoOperationViewer::onFocusTopChanged(int top)
{
    if (!m_rules.frame.isEmpty())
        setFocusRect(m_rules.moved(m_zone, {m_zone.x(), top}));
}

void KvVideoOperationViewer::onFocusWidthChanged(int width)
{
    if (!m_rules.frame.isEmpty())
        setFocusRect(m_rules.resized(m_zone, Qt::RightEdge, {width - m_zone.width(), 0}));
}

void KvVideoOperationViewer::onFocusHeightChanged(int height)
{
    if (!m_rules.frame.isEmpty())
        setFocusRect(m_rules.resized(m_zone, Qt::BottomEdge, {0, height - m_zone.height()}));
}

QSizeF KvVideoOperationViewer::fallbackShape() const
{
    return m_logicShape.isEmpty() ? KvVideoViewer::fallbackShape() : m_logicShape;
}

void KvVideoOperationViewer::paintEvent(QPaintEvent* event)
{
    KvVideoViewer::paintEvent(event);
    if (!hasZone())
        return;

    QPainter painter(this);
    const QRectF zone = focusRectOnScreen();
    if (m_maskOutside) {
        QPainterPath outside;
        // Both rectangles go into one odd-even path, so the mask covers the picture but not the
        // zone. Rounding outwards takes in the pixels that the picture covers in part.
        outside.addRect(firstEyeRect().toAlignedRect());
        outside.addRect(zone);
        painter.fillPath(outside, MaskColor);
    }

    // A zone that fills the viewer would have its outline and half of each handle outside it.
    const auto inside = [room = QRectF(contentsRect())](const QPointF& point, double margin) {
        return QPointF(qBound(room.left() + margin, point.x(), room.right() - margin),
                       qBound(room.top() + margin, point.y(), room.bottom() - margin));
    };
    // The discs are half as wide as the reach on both sides of an edge, so a press just beside a
    // disc still grips.
    const double radius = handleSize() / 2;
    const double lineWidth = radius / 3;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), lineWidth));
    painter.drawRect(QRectF(inside(zone.topLeft(), lineWidth / 2), inside(zone.bottomRight(), lineWidth / 2)));

    painter.setBrush(Qt::white);
    const QPointF centre = zone.center();
    for (const QPointF& handle :
         {zone.topLeft(), zone.topRight(), zone.bottomLeft(), zone.bottomRight(), QPointF(centre.x(), zone.top()),
          QPointF(centre.x(), zone.bottom()), QPointF(zone.left(), centre.y()), QPointF(zone.right(), centre.y())})
        painter.drawEllipse(inside(handle, radius), radius, radius);
}

void KvVideoOperationViewer::mousePressEvent(QMouseEvent* event)
{
    const std::optional<Qt::Edges> grip = gripAt(event->position());
    // The zone at the press is kept, as each later move is worked out from it.
    if (event->button() == Qt::LeftButton && grip)
        m_drag = Drag{*grip, event->position(), m_zone};
    else
        KvVideoViewer::mousePressEvent(event);
}

void KvVideoOperationViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag || !hasZone()) {
        setCursor(cursorFor(gripAt(event->position())));
        return;
    }
    const QPointF travel = event->position() - m_drag->origin;
    const QSizeF scale = screenScale();
    // At half size, 30 pixels on the screen are 60 in the frame. Measuring from the press, not
    // from the last move, keeps rounding and clamping from adding up.
    const QPoint offset = QPointF(travel.x() / scale.width(), travel.y() / scale.height()).toPoint();
    changeZone(m_drag->edges ? m_rules.resized(m_drag->zone, m_drag->edges, offset)
                             : m_rules.moved(m_drag->zone, m_drag->zone.topLeft() + offset));
}

void KvVideoOperationViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_drag.reset();
}

bool KvVideoOperationViewer::hasZone() const
{
    // Painting, gripping and dragging share this test. It also keeps the divisions by the scale
    // from running on an empty frame or viewer.
    return m_showZone && !m_rules.frame.isEmpty() && !m_zone.isEmpty() && !contentsRect().isEmpty();
}

double KvVideoOperationViewer::handleSize() const
{
    return fontMetrics().height() / 2.0;
}

QSizeF KvVideoOperationViewer::screenScale() const
{
    const QRectF eye = firstEyeRect();
    // Width and height scale separately, because the pixels of the frame need not be square. The
    // frame must not be empty.
    return {eye.width() / m_rules.frame.width(), eye.height() / m_rules.frame.height()};
}

std::optional<Qt::Edges> KvVideoOperationViewer::gripAt(const QPointF& point) const
{
    const QRectF zone = focusRectOnScreen();
    const double reach = handleSize();
    if (!hasZone() || !zone.adjusted(-reach, -reach, reach, reach).contains(point))
        return std::nullopt;
    // A point near two edges gets both, which makes a corner; one near none gets an empty set,
    // which moves the zone.
    return edgeAt(point.x(), zone.left(), zone.right(), reach, Qt::LeftEdge, Qt::RightEdge)
           | edgeAt(point.y(), zone.top(), zone.bottom(), reach, Qt::TopEdge, Qt::BottomEdge);
}

void KvVideoOperationViewer::keepRatio(bool keep, double ratio, bool leaveZone)
{
    m_rules.ratio = keep ? ratio : 0;
    // With the ratio off, reshaped() returns the zone unchanged and nothing is emitted.
    if (!leaveZone)
        changeZone(m_rules.reshaped(m_zone));
}

void KvVideoOperationViewer::changeZone(const QRect& zone)
{
    if (zone == m_zone)
        return;
    // Stored before the signal, so that a receiver calling focusRect() gets the new zone.
    setFocusRect(zone);
    emit focusRectChanged(zone);
}
