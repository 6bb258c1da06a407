/*
 * Reports the first selected row whenever the selection changes, once the base class has dealt
 * with the change; an emptied selection is not reported.
 */
#include "MxVideoEditor/MxConvertTableView.h"

MxConvertTableView::MxConvertTableView(QWidget* parent)
    : QTableView(parent)
{}

QModelIndexList MxConvertTableView::selectedItems() const
{
    // Only rows selected in all their columns count.
    return selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
}

void MxConvertTableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    const QModelIndexList rows = selectedItems();
    if (!rows.isEmpty())
        emit selectedItemsChanged(rows.first().row());
}
