#pragma once

#include "CommonCtrls/KvSeekingBar.h"

#include <limits>

// A player's seek bar. The user seeks only inside the usable range, which stands out from the rest of the track and is
// the whole range until it is set; setValue() is not bound by it.
class KvPlaySeekingBar : public KvSeekingBar
{
    Q_OBJECT

public:
    explicit KvPlaySeekingBar(QWidget* parent = nullptr);

    void setUsableRange(int from, int to);
    void setMinUsablePos(int from);
    void setMaxUsablePos(int to);
    int minUsablePos() const;
    int maxUsablePos() const;

    // Makes the bar a picture of the usable range: it has no knob and takes neither focus nor input.
    void setTrimRangeShowOnly(bool showOnly);

protected:
    int reachable(int value) const override;
    double trackInset() const override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_minUsablePos = std::numeric_limits<int>::min();
    int m_maxUsablePos = std::numeric_limits<int>::max();
    bool m_showOnly = false;
};
