#pragma once

#include <QStyledItemDelegate>

// Draws an entry in the edit dialog's list: a small thumbnail and the name, without a check box.
class MxVideoEditItemDelegate : public QStyledItemDelegate
{
public:
    MxVideoEditItemDelegate(QWidget* view, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QWidget* m_view;
};
