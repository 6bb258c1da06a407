/*
 * Offers the media list's commands as QAction objects, wired up in the constructor and enabled or
 * disabled as the list changes.
 */
#pragma once

#include <QObject>

class MediaList;
class QAction;

// Adding files, and removing and moving rows.
class ListActions : public QObject
{
    Q_OBJECT

public:
    explicit ListActions(MediaList* list);

    // The pointers are fixed for the object's lifetime, which also owns the actions.
    QAction* const addFiles;
    QAction* const addFolder;
    QAction* const remove;
    QAction* const clear;
    QAction* const moveUp;
    QAction* const moveDown;

private:
    void chooseFiles();
    void chooseFolder();
    void removeSelectedRows();
    void removeRequestedRow();
    void moveCurrentRow(int step);
    void updateEnabled();

    MediaList* m_list;
};
