#pragma once

#include "MxVideoEditor/MxVideoConverterManger.h"

#include <QAbstractTableModel>

// The entries of a conversion job, with the state and the progress of each.
class JobTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, StateColumn, ProgressColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void append(const VideoConverterManger* record);
    // The manager has no signals, so this is called now and then.
    void refresh();

    // The entry's row in the media list.
    QModelIndex listIndex(int row) const { return m_rows.at(row).record->index; }
    ConvertState stateOf(int row) const { return m_rows.at(row).record->state; }
    int count(ConvertState state) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row
    {
        const VideoConverterManger* record;
        QString name;
        QString lastLogLine = {};
        QString failure = {};
    };

    static QString stateText(ConvertState state);

    QList<Row> m_rows;
};
