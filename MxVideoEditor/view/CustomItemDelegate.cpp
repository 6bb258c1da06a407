/*
 * Derives the height of a row from its level, its expansion and its place in a group. sizeHint()
 * adds the group strip to contentHeight(), and updateEditorGeometry() lays the row's widget over
 * the rectangle that the view made of it. Nothing is stored here: the view is asked for its
 * present state at each call.
 */
#include "MxVideoEditor/view/CustomItemDelegate.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoView.h"

namespace {

constexpr int TopRowHeight = 114;
constexpr int OpenTopRowHeight = 104;
constexpr int Level2Height = 104;
constexpr int Level3Height = 47;
constexpr int Level4Height = 95;
constexpr int GroupStripHeight = 10;
constexpr int OtherHeight = 100; // The one height that is not zoomed.

} // namespace

bool showsChildren(const MxVideoView& view, const QModelIndex& index)
{
    // Children hang on the first column, so an index in another column is moved there first.
    const QModelIndex row = index.siblingAtColumn(0);
    return view.model()->hasChildren(row) && view.isExpanded(row);
}

int groupStripHeight(const MxVideoView& view, const QModelIndex& index)
{
    return view.isItemVisibleGroupLastItem(index) ? KvResourceMgr::zoomed(GroupStripHeight) : 0;
}

CustomItemDelegate::CustomItemDelegate(MxVideoView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{}

void CustomItemDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}

QSize CustomItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An open row of level 1 that ends its group gets the zoomed 104 plus the zoomed 10.
    return {option.rect.width(), contentHeight(index) + groupStripHeight(*m_view, index)};
}

int CustomItemDelegate::contentHeight(const QModelIndex& index) const
{
    switch (m_view->levelForIndex(index)) {
    case 1:
        return KvResourceMgr::zoomed(showsChildren(*m_view, index) ? OpenTopRowHeight : TopRowHeight);
    case 2:
        return KvResourceMgr::zoomed(Level2Height);
    case 3:
        return KvResourceMgr::zoomed(Level3Height);
    case 4:
        return KvResourceMgr::zoomed(Level4Height);
    default:
        return OtherHeight;
    }
}

void CustomItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const
{
    // The view's rectangle includes the strip, so the widget covers that too.
    if (editor && index.isValid())
        editor->setGeometry(m_view->visualRect(index));
}
