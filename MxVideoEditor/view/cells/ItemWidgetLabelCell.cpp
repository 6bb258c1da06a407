/*
 * One label class that serves as a row's name, as a type badge for its source or target, or as the
 * arrow between the two. setVideoItem fixes the level, which selects the picture for that depth of
 * the tree. Badges are pixmaps that change with the item's 3D flags, while the arrow is drawn in
 * paintEvent. With the 3D switch off, badges stay blank and no arrow is drawn, but names still
 * show.
 */
#include "MxVideoEditor/view/cells/ItemWidgetLabelCell.h"

#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/view/CAutoScaleTextLabel.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

namespace {

constexpr int SkinnedLevels = std::tuple_size_v<SkinBadge::Pictures>;

// Every row shows one of a few skin pictures. Each becomes a pixmap once, which the rows then share.
QPixmap sharedPixmap(const QImage& picture)
{
    // Copies of one image share a cacheKey, and a changed image gets a new one, so an outdated
    // pixmap is not found again. If the cache has dropped an entry, it is made anew.
    const QString key = "ItemWidgetLabelCell:" + QString::number(picture.cacheKey());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(picture);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace

ItemWidgetLabelCell::ItemWidgetLabelCell(Mode mode)
    : m_mode(mode)
    , m_showPictures(KvProductInfo::isSwitchOn("enableShow3DSettings"))
{
    setTextFormat(Qt::PlainText);
}

QString ItemWidgetLabelCell::key() const
{
    // Indexed by the mode, so the order must match the Mode enum.
    constexpr std::array keys = {CellKey::Name, CellKey::SourceType, CellKey::TargetType, CellKey::Arrow};
    return keys[m_mode];
}

void ItemWidgetLabelCell::setVideoItem(MxVideoModelItem* item)
{
    ItemWidgetCell::setVideoItem(item);
    m_level = levelOf(item);
    if (m_mode == Name) {
        setText(item->name());
        setMinimumWidth(1); // Or else a long name would squeeze the other cells.
    } else if (m_mode == Arrow) {
        setMinimumWidth(arrowPicture().width());
    } else if (m_showPictures) {
        showTypePicture();
        connect(item, &MxVideoModelItem::videoItemDataChanged, this, &ItemWidgetLabelCell::onVideoItemDataChanged);
    }
}

void ItemWidgetLabelCell::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (key == MxVideoModelItem::mxvideo_column_3dflags)
        showTypePicture();
}

QImage ItemWidgetLabelCell::arrowPicture() const
{
    // A level beyond the pictures takes the first arrow, while typePicture takes the last badge.
    // With two pictures, level 3 would use slot 0 here and slot 1 there.
    return SpecialSkinWidget::instance()->thumbArrowValue()[m_level <= SkinnedLevels ? m_level - 1 : 0];
}

QImage ItemWidgetLabelCell::typePicture() const
{
    bool video = false;
    bool is3D = false;
    if (m_mode == SourceType)
        itemModel()->getInputItemType(item(), video, is3D);
    else
        itemModel()->isOutputItem(itemIndex(), video, is3D);

    const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
    const int slot = qMin(m_level, SkinnedLevels) - 1;
    if (!video)
        return skin.thumbAudioTypeImageValue()[slot];
    return is3D ? skin.thumb3DTypeImageValue()[slot] : skin.thumb2DTypeImageValue()[slot];
}

void ItemWidgetLabelCell::showTypePicture()
{
    if (itemModel())
        setPixmap(sharedPixmap(typePicture()));
}

void ItemWidgetLabelCell::paintEvent(QPaintEvent* event)
{
    if (m_mode == Name && item() && !m_nameFitted) {
        // Waits for the first paint, when the label has its laid-out width. The flag is set first,
        // so a repaint caused by the new text does not repeat the work.
        m_nameFitted = true;
        showElided(*this, item()->name());
    }
    QLabel::paintEvent(event);

    if (m_mode == Arrow && m_showPictures) {
        // Fetched at each paint, so a new arrow picture appears with the next repaint.
        const QImage arrow = arrowPicture();
        QPainter(this).drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, arrow.size(), rect()), arrow);
    }
}
