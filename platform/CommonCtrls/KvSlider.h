#pragma once

#include <QSlider>

// A slider whose handle jumps to a click, and can be dragged on from there. It starts horizontal.
class KvSlider : public QSlider
{
    Q_OBJECT

public:
    explicit KvSlider(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
