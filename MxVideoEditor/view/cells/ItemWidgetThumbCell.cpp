/*
 * Paints the picture of a row in one widget: the thumbnail first, then the play button, then the
 * marks of a download on top. setVideoItem() fixes the size, the level and whether there is
 * anything to play; painting reads the rest from the item each time. Mouse moves and data changes
 * therefore store nothing and only ask for a repaint. A left click in the button's area is handed
 * on to the view.
 */
#include "MxVideoEditor/view/cells/ItemWidgetThumbCell.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxDownloadItem.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

constexpr QSize PictureSize(116, 87);
constexpr QSize DeepPictureSize(108, 81); // Below level 3.

// A slice that covers that much of the area, clockwise from twelve o'clock.
QPainterPath sector(const QRectF& area, int percent)
{
    // Width plus height exceeds the distance from the centre to a corner, so the curved edge stays
    // outside the area and only the straight sides cut.
    const double radius = area.width() + area.height();
    const QPointF reach(radius, radius);
    QPainterPath path(area.center());
    // Qt counts angles anticlockwise from three o'clock, so 90 is the top and a negative sweep
    // runs clockwise: 25 percent sweeps -90 degrees, down to three o'clock.
    path.arcTo(QRectF(area.center() - reach, area.center() + reach), 90, -3.6 * qBound(0, percent, 100));
    return path;
}

} // namespace

ItemWidgetThumbCell::ItemWidgetThumbCell()
{
    setObjectName("listThumb");
}

void ItemWidgetThumbCell::setVideoItem(MxVideoModelItem* item)
{
    ItemWidgetCell::setVideoItem(item);
    m_hasInput = item->input() != nullptr;
    // Without tracking, moves arrive only while a mouse button is down, and the play button would
    // not change as the pointer enters it.
    setMouseTracking(m_hasInput);
    m_level = levelOf(item);
    suffixByLevel({this});
    m_pictureSize = KvResourceMgr::zoomed(m_level > 3 ? DeepPictureSize : PictureSize);
    setMinimumWidth(m_pictureSize.width());
    if (item->isDownloadItem())
        connect(item, &MxVideoModelItem::videoItemDataChanged, this, &ItemWidgetThumbCell::onVideoItemDataChanged);
}

// Not only progress: the ring also comes and goes with the state.
void ItemWidgetThumbCell::onVideoItemDataChanged(const char*, int, const QVariant&)
{
    update();
}

QRect ItemWidgetThumbCell::centred(const QSize& size) const
{
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect());
}

QPixmap ItemWidgetThumbCell::playPicture(bool underMouse) const
{
    const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
    const bool playing = item()->playState() == MxVideoModelItem::Play_Playing;
    const size_t slot = underMouse ? 1 : 0;
    // Levels 1 and 3 share the default pictures.
    switch (m_level) {
    case 2:
        return (playing ? skin.itemPauseImageLV2Value() : skin.itemPlayImageLV2Value())[slot];
    case 4:
        return (playing ? skin.itemPauseImageLV4Value() : skin.itemPlayImageLV4Value())[slot];
    default:
        return (playing ? skin.itemPauseImageLV1Value() : skin.itemPlayImageLV1Value())[slot];
    }
}

QRect ItemWidgetThumbCell::playButtonRect() const
{
    // The normal picture sets the area in both states, so painting and clicking agree, and the
    // area does not depend on the hover that it decides.
    return centred(playPicture(false).size());
}

void ItemWidgetThumbCell::paintEvent(QPaintEvent*)
{
    if (!item())
        return;

    QPainter painter(this);
    painter.drawImage(centred(m_pictureSize), item()->thumbnail());
    if (m_hasInput && isRowHovered()) {
        const QRect button = playButtonRect();
        // The pointer is looked up at paint time, since a repaint may come without a mouse event.
        painter.drawPixmap(button, playPicture(button.contains(mapFromGlobal(QCursor::pos()))));
    }
    if (item()->isDownloadItem())
        paintDownload(painter);
}

void ItemWidgetThumbCell::paintDownload(QPainter& painter) const
{
    const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
    const QRect picture = centred(m_pictureSize);
    painter.drawImage(picture.topLeft() + QPoint(1, 1), skin.thumbDownloadFlagImageValue());

    const auto reported = [this](int role) {
        return item()->data(MxVideoModelItem::mxvideo_column_name, role).toInt();
    };
    // The flag above marks any download item; the mask and the ring need a running download.
    if (item()->itemType() == MxVideoModelItem::Type_Download
        && reported(ItemRole::DownloadState) == MxDownloadItem::Download_Downloading) {
        painter.drawImage(picture, skin.thumbDownloadMaskImageValue());
        paintProgress(painter, reported(ItemRole::DownloadProgress));
    }
}

void ItemWidgetThumbCell::paintProgress(QPainter& painter, int percent) const
{
    const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
    const QImage& track = skin.thumbDownloadProgressBgImageValue();
    const QImage& ring = skin.thumbDownloadProgressImageValue();
    painter.drawImage(centred(track.size()), track);

    if (percent > 0) {
        painter.setClipPath(sector(rect(), percent));
        painter.drawImage(centred(ring.size()), ring);
        // The number would otherwise be cut to the slice as well.
        painter.setClipping(false);
    }

    QFont textFont = font();
    if (skin.downloadProgressFontSize() > 0)
        textFont.setPointSize(skin.downloadProgressFontSize());
    painter.setFont(textFont);
    painter.setPen(skin.downloadProgressColor());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(percent) + '%');
}

void ItemWidgetThumbCell::mouseMoveEvent(QMouseEvent* event)
{
    update();
    QWidget::mouseMoveEvent(event);
}

void ItemWidgetThumbCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_hasInput || !item())
        QWidget::mouseReleaseEvent(event);
    else if (playButtonRect().contains(event->position().toPoint()))
        askView(&MxVideoView::triggerItemPlayEvent);
}
