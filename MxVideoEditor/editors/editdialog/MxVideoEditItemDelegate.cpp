/*
 * Paints a list row through the view's style rather than by hand. paint() fills a style option
 * from the model, swaps in a thumbnail built from the row's item, and hands the option to the
 * style. The thumbnail is scaled anew at each paint, as nothing is kept between calls.
 */
#include "MxVideoEditor/editors/editdialog/MxVideoEditItemDelegate.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoModelItem.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int RowHeight = 24;
constexpr QSize ThumbnailSize(28, 21);
constexpr QRect BadgeRect(14, 0, 14, 10);

QPixmap thumbnailOf(const MxVideoModelItem& item)
{
    QPixmap thumbnail = QPixmap::fromImage(item.decorationThumbnail());
    if (thumbnail.isNull())
        return {};
    thumbnail = thumbnail.scaled(KvResourceMgr::zoomed(ThumbnailSize), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Rows of the trim and merged types get no badge, even when all their input is 3D.
    const MxVideoModelItem::ItemType type = item.itemType();
    if (type != MxVideoModelItem::Type_TrimItem && type != MxVideoModelItem::Type_MergedItem
        && item.isAllInput3DSource()) {
        QPainter painter(&thumbnail);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(BadgeRect, MxVideoModel::imgThumbInput3DEditImage());
    }
    return thumbnail;
}

} // namespace

MxVideoEditItemDelegate::MxVideoEditItemDelegate(QWidget* view, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_view(view)
{}

void MxVideoEditItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    // initStyleOption() sets this flag for an index with a check state, so it has to be cleared
    // after that call.
    row.features &= ~QStyleOptionViewItem::HasCheckIndicator;

    // An index of another model class, or one without an item, is drawn just as initStyleOption()
    // left it.
    const auto* model = qobject_cast<const MxVideoModel*>(index.model());
    if (const MxVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr) {
        const QPixmap thumbnail = thumbnailOf(*item);
        row.features |= QStyleOptionViewItem::HasDecoration;
        row.icon = thumbnail;
        row.decorationSize = thumbnail.size();
    }
    m_view->style()->drawControl(QStyle::CE_ItemViewItem, &row, painter, m_view);
}

QSize MxVideoEditItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), KvResourceMgr::zoomed(RowHeight)};
}

bool MxVideoEditItemDelegate::editorEvent(QEvent* /*event*/, QAbstractItemModel* /*model*/,
                                          const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/)
{
    // The base class would toggle the check state on a click or a key press; returning false
    // leaves the event unhandled.
    return false;
}
