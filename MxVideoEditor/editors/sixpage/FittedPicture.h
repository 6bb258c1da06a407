#pragma once

#include <QObject>
#include <QPixmap>

class QLabel;

// Shows a picture in a label at its own size where there is room, and smaller, in proportion, where there is not, so
// that a large picture does not hold the window wider than a small screen.
class FittedPicture : public QObject
{
public:
    // The label owns it.
    explicit FittedPicture(QLabel* label);

    void setPicture(const QPixmap& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QLabel* m_label;
    QPixmap m_picture;
};
