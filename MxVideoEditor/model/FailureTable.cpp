/*
 * Shows failed files beside their reasons in a table, or writes the same pairs as lines of text.
 * Both go by the list of names, so a missing reason leaves an empty text and surplus reasons are
 * ignored.
 */
#include "MxVideoEditor/model/FailureTable.h"

#include "MxVideoEditor/model/TextExport.h"
#include "MxVideoEditor/view/LiteralToolTip.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

// The flags leave out editing, so a cell can be selected but not changed. The tool tip carries the
// text in full, for when the cell shows it shortened.
QTableWidgetItem* cellFor(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setToolTip(literalToolTip(text));
    return cell;
}

} // namespace

void fillFailureTable(QTableWidget* table, const QStringList& names, const QStringList& reasons)
{
    table->setColumnCount(2);
    table->setRowCount(int(names.size()));
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < names.size(); ++row) {
        table->setItem(row, 0, cellFor(names[row]));
        table->setItem(row, 1, cellFor(reasons.value(row)));
    }

    // A reason is a whole sentence, so a row grows rather than cutting it off. Of a path, the end matters.
    table->setTextElideMode(Qt::ElideMiddle);
    table->resizeRowsToContents();
    // Row heights depend on the column widths, so they are worked out again after each resize. The
    // call is queued to run once the header has finished its change, and unique so that filling
    // the same table again adds no second connection.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, &QTableView::resizeRowsToContents,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void exportFailures(QWidget* parent, const QString& title, const QString& proposedName, const QStringList& names,
                    const QStringList& reasons)
{
    QStringList lines;
    // value() answers an empty text past the end of the reasons, where indexing would be out of
    // range.
    for (int row = 0; row < names.size(); ++row)
        lines.append(names[row] + '\t' + reasons.value(row));
    exportTextLines(parent, title, proposedName, lines);
}
