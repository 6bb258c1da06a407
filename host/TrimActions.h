#pragma once

#include <QModelIndex>
#include <QObject>

class MediaList;
class MxVideoModelItem;
class QAction;

// Opens the trim dialog and the properties dialog for the current row.
class TrimActions : public QObject
{
    Q_OBJECT

public:
    explicit TrimActions(MediaList* list);

    QAction* const trim;
    QAction* const properties;

private:
    void trimCurrentRow();
    void showProperties();
    QModelIndex profileOf(const MxVideoModelItem* entry) const;
    void updateEnabled();

    MediaList* m_list;
};
