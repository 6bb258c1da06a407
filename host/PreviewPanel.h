#pragma once

#include "MxVideoEditor/MxVideoPlayer.h"

#include <QPersistentModelIndex>

class MediaList;

// The library's player, following the selected row of the list and what is done to it.
class PreviewPanel : public MxVideoPlayer
{
    Q_OBJECT

public:
    explicit PreviewPanel(MediaList* list);

protected:
    bool event(QEvent* event) override;

private:
    void followSelection();
    void load();
    void onRowChanged(const QModelIndex& row);
    void onTrackChosen(const QModelIndex& row);
    void sendSubtitleChoice(const MxVideoModelItem* item);

    MediaList* m_list;
    QPersistentModelIndex m_row;
    int m_audioStream = -1; // The one that was chosen when the row was loaded.
};
