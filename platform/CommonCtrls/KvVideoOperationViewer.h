#pragma once

#include "CommonCtrls/FocusZone.h"
#include "CommonCtrls/KvVideoViewer.h"

#include <optional>

// A viewer with a zone that the user moves, and resizes by its edges and corners: a crop area or a watermark's place.
// The zone is measured in pixels of the logic video, whatever size the frames are shown in. On a split 3D picture it
// lies on the first eye.
class KvVideoOperationViewer : public KvVideoViewer
{
    Q_OBJECT

public:
    explicit KvVideoOperationViewer(QWidget* parent = nullptr);

    // Until this is called there is no zone to show or to change.
    void setLogicVideo(const QSize& frame, int aspectNum, int aspectDen, const QRect& zone, const QSize& minimumZone);

    QRect focusRect() const { return m_zone; }
    // Taken as it is, whatever the minimum and the ratio.
    void setFocusRect(const QRect& zone);

    // The ratio that resizing keeps, in pixels of the logic video or as seen on the screen. Unless leaveZone is set,
    // the zone takes that shape at once, which focusRectChanged() reports.
    void setFocusZoneKeepAspectRatioByLogic(bool keep, int width, int height, bool leaveZone);
    void setFocusZoneKeepAspectRatioByView(bool keep, int aspectNum, int aspectDen, bool leaveZone);

    // Both start on.
    void setShowFocusZone(bool show);
    void setMaskUnfocusZone(bool mask);
    bool isFocusZoneShown() const { return m_showZone; }

    // Where the zone is drawn, in the viewer's coordinates.
    QRectF focusRectOnScreen() const;

    // Also forgets the logic video and the ratio.
    void reset() override;

public slots:
    // These go as far as the frame, the minimum and the ratio allow and emit nothing; focusRect() has the result.
    void onFocusLeftChanged(int left);
    void onFocusTopChanged(int top);
    void onFocusWidthChanged(int width);
    void onFocusHeightChanged(int height);

signals:
    void focusRectChanged(const QRect& zone);

protected:
    QSizeF fallbackShape() const override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Drag
    {
        Qt::Edges edges; // None when the zone moves as a whole.
        QPointF origin;
        QRect zone;
    };

    bool hasZone() const;
    double handleSize() const;
    QSizeF screenScale() const;
    std::optional<Qt::Edges> gripAt(const QPointF& point) const;
    void keepRatio(bool keep, double ratio, bool leaveZone);
    void changeZone(const QRect& zone);

    FocusZone m_rules;
    QSizeF m_logicShape;
    QRect m_zone;
    bool m_showZone = true;
    bool m_maskOutside = true;
    std::optional<Drag> m_drag;
};
