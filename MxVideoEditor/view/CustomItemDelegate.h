#pragma once

#include <QStyledItemDelegate>

class MxVideoView;

// Gives the rows of the media list their heights. It paints nothing, since each row is covered by its widget.
class CustomItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CustomItemDelegate(MxVideoView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    int contentHeight(const QModelIndex& index) const;

    MxVideoView* m_view;
};

// Unlike isExpanded(), which expandAll() makes true of rows without children too.
bool showsChildren(const MxVideoView& view, const QModelIndex& index);
// The last row of a group ends in a strip that closes the group; for any other row the answer is 0.
int groupStripHeight(const MxVideoView& view, const QModelIndex& index);
