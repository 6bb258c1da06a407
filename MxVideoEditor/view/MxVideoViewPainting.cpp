/*
 * Paints the tree with the skin's pictures. paintEvent() fills the ground and leaves the rest to
 * the base class, which calls drawRow() for the rows to be shown. drawRow() chooses a background
 * by level, openness and RowState, and drawColumns() then has the delegate paint the cells, with
 * the branch picture on top in column 0. Selection and hover are looked up afresh at each painting
 * and not stored, so a change of either shows once the row is painted again.
 */
#include "MxVideoEditor/MxVideoView.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/view/CustomItemDelegate.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"

#include <QHeaderView>
#include <QPainter>

#include <array>

namespace {

// The position in the skin's lists of pictures.
enum RowState { Normal, Hovered, Selected };

// As constructed, the picture is null, and paintItemBackground() then draws nothing.
struct Background
{
    QPixmap picture;
    QMargins border;
};

bool isHovered(const MxVideoView& view, const QModelIndex& index)
{
    return view.hoverIndex().siblingAtColumn(0) == index.siblingAtColumn(0);
}

// Selection wins over hover: a selected row under the cursor takes the picture at position 2, not
// 1.
RowState stateOf(const MxVideoView& view, const QModelIndex& index)
{
    if (view.isItemSelected(index))
        return Selected;
    return isHovered(view, index) ? Hovered : Normal;
}

Background backgroundOf(const MxVideoView& view, const QModelIndex& index)
{
    const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
    const RowState state = stateOf(view, index);
    const bool open = showsChildren(view, index);

    switch (view.levelForIndex(index)) {
    case 1:
        if (open)
            return {skin.openItemBgImageLV1Value()[state], skin.openItemBgImageLV1BorderValue()};
        return {skin.itemBgImageLV1Value()[state], skin.itemBgImageLV1BorderValue()};
    case 2:
        // Tested before openness, so the first child has the same picture whether it is open or
        // closed.
        if (index.row() == 0)
            return {skin.itemBgImageLV2FirstValue()[state], skin.itemBgImageLV2FirstBorderValue()};
        if (open)
            return {skin.openItemBgImageLV2Value()[state], skin.openItemBgImageLV2BorderValue()};
        return {skin.itemBgImageLV2Value()[state], skin.itemBgImageLV2BorderValue()};
    case 3:
        return {skin.openItemBgImageLV3Value()[state], skin.openItemBgImageLV3BorderValue()};
    case 4:
        return {skin.itemBgImageLV4Value()[state], skin.itemBgImageLV4BorderValue()};
    // Deeper levels, and the -1 of an invalid index, have no background.
    default:
        return {};
    }
}

// A rectangle cut along the inner edges of a border, row by row.
std::array<QRect, 9> patchesOf(const QRect& whole, const QMargins& border)
{
    // A picture of 100 x 40 with margins of 10 at the sides and 5 above and below gives x = 0, 10,
    // 90, 100 and y = 0, 5, 35, 40, so the middle patch is 80 x 30. The + 1 is needed because
    // QRect::right() and bottom() name the last pixel inside.
    const QRect inner = whole.marginsRemoved(border);
    const std::array x = {whole.left(), inner.left(), inner.right() + 1, whole.right() + 1};
    const std::array y = {whole.top(), inner.top(), inner.bottom() + 1, whole.bottom() + 1};

    std::array<QRect, 9> patches;
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column)
            patches[row * 3 + column] = QRect(x[column], y[row], x[column + 1] - x[column], y[row + 1] - y[row]);
    }
    return patches;
}

// The part of the area at which lines of text begin, or that at which they end.
QRect edgeOf(const QRect& area, int width, Qt::Alignment side, Qt::LayoutDirection direction)
{
    // Follows the direction of the text: for a width of 20 in an area from 0 to 200, the leading
    // edge starts at 0, but at 180 from right to left.
    return QStyle::alignedRect(direction, side, QSize(width, area.height()), area);
}

} // namespace

void MxVideoView::paintEvent(QPaintEvent* event)
{
    const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
    QPainter painter(viewport());
    if (!skin.viewBgImageValue().isNull())
        painter.drawPixmap(viewport()->rect(), skin.viewBgImageValue());
    if (!skin.viewBgBrushValue().isNull())
        painter.fillRect(viewport()->rect(), skin.viewBgBrushValue());
    // Has to end here, because the base class opens its own painter on the viewport and a device
    // takes one at a time.
    painter.end();

    QTreeView::paintEvent(event);
}

void MxVideoView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row's height includes the strip below its group. Of a row 60 high with a strip of 8, the
    // background and cells get the upper 52 and the strip the rest.
    const int stripHeight = groupStripHeight(*this, index);
    QStyleOptionViewItem rowOption = option;
    rowOption.rect.adjust(0, 0, 0, -stripHeight);

    const Background background = backgroundOf(*this, index);
    paintItemBackground(painter, rowOption.rect, background.picture, background.border);
    if (stripHeight > 0) {
        const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
        paintItemBackground(painter, option.rect.adjusted(0, rowOption.rect.height(), 0, 0),
                            skin.itemBgBottomImageValue()[Normal], skin.itemBgBottomImageBorderValue());
    }
    drawColumns(painter, rowOption, index);
}

void MxVideoView::drawColumns(QPainter* painter, const QStyleOptionViewItem& rowOption, const QModelIndex& index) const
{
    QStyleOptionViewItem option = rowOption;
    // Set from the view's own lookups, so that the delegate sees the same state as the one that
    // chose the background.
    option.state.setFlag(QStyle::State_Selected, isItemSelected(index));
    option.state.setFlag(QStyle::State_MouseOver, isHovered(*this, index));

    for (int column = 0; column < header()->count(); ++column) {
        if (isColumnHidden(column))
            continue;
        const QModelIndex cell = index.siblingAtColumn(column);
        const QRect area(columnViewportPosition(column), rowOption.rect.top(), columnWidth(column),
                         rowOption.rect.height());
        // visualRect() leaves out the indentation but includes the strip; the intersection with
        // the area cuts the strip off.
        option.rect = visualRect(cell) & area;

        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
        itemDelegateForIndex(cell)->paint(painter, option, cell);
        if (column == 0) {
            // At level 2 with an indentation of 20, the branch area is 40 wide, and drawBranches()
            // uses the 20 nearest the content.
            const int branchWidth = indentation() * levelForIndex(index);
            drawBranches(painter, edgeOf(area, branchWidth, Qt::AlignLeading, layoutDirection()), cell);
        }
        painter->restore();
    }
}

void MxVideoView::drawBranches(QPainter* painter, const QRect& area, const QModelIndex& index) const
{
    MxVideoModelItem* item = itemAt(index);
    if (!item || item->itemCount() == 0)
        return;

    const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
    const auto& pictures = isExpanded(index) ? skin.itemBranchOpenImageValue() : skin.itemBranchCloseImageValue();
    const QPixmap& picture = pictures[stateOf(*this, index)];
    const QRect place = edgeOf(area, indentation(), Qt::AlignTrailing, layoutDirection());

    // Stays in place if the item reports no check box, and the picture is then centred: in a place
    // 50 high that starts at 100, a picture 10 high goes to 120. A positive value is used as the
    // top itself, and any other one hides the picture.
    constexpr int NoCheckBox = -2;
    int top = NoCheckBox;
    item->getCheckBoxTop(top);
    if (top == NoCheckBox)
        top = place.top() + (place.height() - picture.height()) / 2;
    else if (top <= 0)
        return;

    painter->save();
    painter->setClipRect(place, Qt::IntersectClip);
    painter->drawPixmap(place.left() + (place.width() - picture.width()) / 2, top, picture);
    painter->restore();
}

// Stretches the picture in nine patches: the corners keep their size, the edges stretch in one
// direction and the middle in both.
void MxVideoView::paintItemBackground(QPainter* painter, const QRect& target, const QPixmap& picture,
                                      const QMargins& border)
{
    if (picture.isNull())
        return;
    // With no margins, the middle patch is the whole picture and the other eight are empty, so the
    // picture is simply stretched.
    const QMargins cut = border == SkinBorder::None ? QMargins() : border;
    const std::array sources = patchesOf(picture.rect(), cut);
    const std::array targets = patchesOf(target, cut);
    for (size_t patch = 0; patch < sources.size(); ++patch) {
        // A target smaller than its margins yields patches of negative size, which count as empty
        // too.
        if (!sources[patch].isEmpty() && !targets[patch].isEmpty())
            painter->drawPixmap(targets[patch], picture, sources[patch]);
    }
}
