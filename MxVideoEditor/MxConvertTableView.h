#pragma once

#include "MxVideoEditor/MxExport.h"

#include <QTableView>

// A table for the host's list of running conversions. Give it any model, and follow selectedItemsChanged() to show the
// page of the selected entry.
class MX_EXPORT MxConvertTableView : public QTableView
{
    Q_OBJECT

public:
    explicit MxConvertTableView(QWidget* parent = nullptr);

    QModelIndexList selectedItems() const;

signals:
    // The first selected row. Nothing is emitted when the selection becomes empty.
    void selectedItemsChanged(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
