#pragma once

#include <QLabel>

// A plain-text label that leaves out the middle of a text too wide for it, and then offers the whole as its tool tip.
class CAutoScaleTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CAutoScaleTextLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText(), whose text is never elided.
    void setText(const QString& text);
    void setDoubleClickEnabled(bool enabled) { m_doubleClickEnabled = enabled; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleCliked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_fullText;
    bool m_doubleClickEnabled = false;
};

// Shows as much of the text as the label has room for, with the whole text as the tool tip if that is not all of it.
void showElided(QLabel& label, const QString& text);
