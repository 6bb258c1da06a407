/*
 * Shows the records of a conversion job as a flat table with one row per record. A row keeps a
 * pointer to its record, so state and progress are read afresh when a view asks, and refresh() is
 * what prompts views to ask again. The output names are taken once, in append(), while log lines
 * and the reason for a failure arrive later through the converter's signals.
 */
#include "host/JobTable.h"

#include "FfmpegWrapper/COOutput.h"
#include "MxVideoEditor/MxVideoConverter.h"
#include "host/Skin.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString outputNamesOf(MxVideoModelItem& item)
{
    QStringList names;
    for (int i = 0; i < item.outputCount(true); ++i)
        names << QFileInfo(item.output(i, true)->target.toString()).fileName();
    return names.join(", ");
}

} // namespace

// Only the pointer is stored, so the record has to outlive its row. The slots below capture the
// row number, not a reference, because m_rows may move its elements as it grows. The number stays
// right because rows are only added at the end.
void JobTable::append(const VideoConverterManger* record)
{
    const int row = rowCount();
    MxVideoConverter* converter = record->converter;
    beginInsertRows({}, row, row);
    m_rows.append({record, outputNamesOf(*converter->getm_pMxVMItem())});
    endInsertRows();

    // The last line of the log gives the reason for a failure.
    connect(converter, &MxVideoConverter::gotOutputLog, this,
            [this, row](const QString& line) { m_rows[row].lastLogLine = line; });
    // The line is copied here, since lastLogLine changes with further output. While failure is
    // empty, data() gives no tooltip.
    connect(converter, &MxVideoConverter::convertStopped, this, [this, row](bool error) {
        if (error)
            m_rows[row].failure = m_rows[row].lastLogLine.trimmed();
    });
}

void JobTable::refresh()
{
    // Without rows the last index would be for row -1. The name column is left out because names
    // are fixed in append().
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, StateColumn), index(rowCount() - 1, ProgressColumn));
}

int JobTable::count(ConvertState state) const
{
    return int(
        std::count_if(m_rows.begin(), m_rows.end(), [state](const Row& row) { return row.record->state == state; }));
}

int JobTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JobTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JobTable::data(const QModelIndex& index, int role) const
{
    const Row& row = m_rows.at(index.row());
    const ConvertState state = row.record->state;
    if (role == Qt::ToolTipRole && !row.failure.isEmpty())
        return "<qt>" + row.failure.toHtmlEscaped();
    if (role == Qt::DecorationRole && index.column() == StateColumn && state == Convert_Finished)
        return Skin::icon("job-finished");
    if (role == Qt::DecorationRole && index.column() == StateColumn && state == Convert_Failed)
        return Skin::icon("job-failed");
    if (role != Qt::DisplayRole)
        return {};

    switch (index.column()) {
    case NameColumn:
        return row.name;
    case StateColumn:
        return stateText(state);
    default:
        // A finished entry shows 100, whatever progress its record last held.
        return state == Convert_Finished ? 100 : row.record->progress;
    }
}

QVariant JobTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return QStringList{tr("File"), tr("State"), tr("Progress")}.value(section);
}

QString JobTable::stateText(ConvertState state)
{
    // The state's number is the position in this list, so 0 reads "Waiting" and 5 "Failed". The
    // order must match ConvertState; a number outside the list gives an empty text.
    return QStringList{tr("Waiting"), tr("Converting"), tr("Paused"), tr("Finished"), tr("Cancelled"), tr("Failed")}
        .value(state);
}
