#pragma once

#include <QSlider>

// What the two seek bars share: a horizontal slider that paints itself from the palette, in sizes that follow its font,
// and that jumps to a click.
class KvSeekingBar : public QSlider
{
    Q_OBJECT

public:
    // Where a value is drawn, and the reverse.
    double positionOf(int value) const;
    int valueAt(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    explicit KvSeekingBar(QWidget* parent);

    // The nearest value that the user may seek to.
    virtual int reachable(int value) const { return value; }
    // The free space at each end of the track.
    virtual double trackInset() const { return unit() / 2; }

    double unit() const { return fontMetrics().height(); }
    QRectF trackRect(int from, int to, double thickness) const;
    QColor accentColor(double opacity = 1) const;
    QColor inkColor(double opacity = 1) const;
    static void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
