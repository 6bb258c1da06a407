/*
 * Refits the picture whenever the label is resized or another picture is set, working from the
 * unscaled original so that repeated resizing does not blur it.
 */
#include "MxVideoEditor/editors/sixpage/FittedPicture.h"

#include <QEvent>
#include <QLabel>

FittedPicture::FittedPicture(QLabel* label)
    : QObject(label)
    , m_label(label)
{
    // The picture's width is no least width of the label's; its height follows the width.
    label->setMinimumWidth(1);
    label->installEventFilter(this);
}

void FittedPicture::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    fit();
}

bool FittedPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::Resize)
        fit();
    // The label still has to handle its own resize, so the event is not consumed.
    return false;
}

void FittedPicture::fit()
{
    const int room = m_label->contentsRect().width();
    // A width of 400 in a room of 200 is halved, height included; a label without any room yet
    // gets the picture unscaled.
    const bool fits = m_picture.isNull() || m_picture.width() <= room || room <= 0;
    m_label->setPixmap(fits ? m_picture : m_picture.scaledToWidth(room, Qt::SmoothTransformation));
}
