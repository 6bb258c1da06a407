#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

#include <QWidget>

// The picture of a row. It carries the play button while the row is under the mouse, and a download's progress.
class ItemWidgetThumbCell : public QWidget, public ItemWidgetCell
{
    Q_OBJECT

public:
    ItemWidgetThumbCell();

    QString key() const override { return CellKey::Thumbnail; }
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);

private:
    QRect centred(const QSize& size) const;
    QPixmap playPicture(bool underMouse) const;
    QRect playButtonRect() const;
    void paintDownload(QPainter& painter) const;
    void paintProgress(QPainter& painter, int percent) const;

    bool m_hasInput = false;
    int m_level = 1;
    QSize m_pictureSize;
};
