#pragma once

#include "CommonCtrls/KvSeekingBar.h"

// A seek bar with two handles that bracket a section. The play position moves over the whole range.
class KvTrimSeekingBar : public KvSeekingBar
{
    Q_OBJECT

public:
    enum class Handle { None, Start, End };

    explicit KvTrimSeekingBar(QWidget* parent = nullptr);

    // The user cannot drag the handles closer than minLength.
    void setTrimStartEnd(int start, int end, int minLength);
    int trimStart() const { return m_trimStart; }
    int trimEnd() const { return m_trimEnd; }

    // The handles lie outside the section, so both can be grasped however short it is.
    QRectF handleRect(Handle handle) const;

    QSize sizeHint() const override;

public slots:
    // These take the value as it is and emit nothing. A new start leaves the end, a new length leaves the start.
    void onTrimStartChanged(int start);
    void onTrimEndChanged(int end);
    void onTrimLengthChanged(int length);

signals:
    // The user dragged a handle.
    void trimStartChanged(int start);
    void trimEndChanged(int end);

protected:
    double trackInset() const override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double trackThickness() const;
    Handle handleAt(const QPointF& point) const;
    void dragHandleTo(int value);

    int m_trimStart = 0;
    int m_trimEnd = 0;
    int m_minLength = 1;

    Handle m_draggedHandle = Handle::None;
    double m_gripOffset = 0; // From the dragged handle's value to the pointer, so that the handle does not jump.
};
