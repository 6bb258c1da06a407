#pragma once

#include "MxVideoEditor/MxVideoEditDialog.h"

#include <QObject>

class MediaList;
class QAction;

// Opens either editor for the current row.
class EditActions : public QObject
{
    Q_OBJECT

public:
    explicit EditActions(MediaList* list);

    QAction* const edit;
    QAction* const editClassic;

private:
    void openEditDialog();
    void openClassicEditor();
    void updateEnabled();

    MediaList* m_list;

    // Where the user left off.
    int m_page = EditPage::Rotate;
    bool m_soundOn = true;
    int m_volume = 50;
};
