#include "host/PreviewPanel.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/MediaList.h"

#include <QEvent>

namespace {

int audioStreamOf(const MxVideoModelItem* item)
{
    return item && item->input() ? item->input()->enabledAudioStream() : -1;
}

} // namespace

PreviewPanel::PreviewPanel(MediaList* list)
    : m_list(list)
{
    const MxVideoView* view = list->view();
    connect(view, &MxVideoView::selectedItemsChanged, this, &PreviewPanel::followSelection);
    connect(view, &MxVideoView::triggerCurItemPlay, this, &PreviewPanel::startPreview);
    connect(view, &MxVideoView::triggerCurItemPause, this, &PreviewPanel::pausePreview);
    connect(view, &MxVideoView::itemTypeChanged, this, &PreviewPanel::onRowChanged);
    connect(list->model(), &MxVideoModel::dataChanged, this, &PreviewPanel::onRowChanged);
    connect(list->model(), &MxVideoModel::editDataChanged, this, &PreviewPanel::onTrackChosen);
    connect(list, &MediaList::subtitleChoiceChanged, this, &PreviewPanel::sendSubtitleChoice);
}

bool PreviewPanel::event(QEvent* event)
{
    // A modal dialog puts Pause out of reach, and may have a preview of its own.
    if (event->type() == QEvent::WindowBlocked)
        pausePreview();
    return MxVideoPlayer::event(event);
}

void PreviewPanel::followSelection()
{
    if (m_row != m_list->currentRow())
        load();
}

void PreviewPanel::load()
{
    m_row = m_list->currentRow();
    m_audioStream = audioStreamOf(m_list->currentItem());
    setCurrentItem(m_row);
}

// A running preview plays a copy of the row, which another profile or an edit has made outdated.
void PreviewPanel::onRowChanged(const QModelIndex& row)
{
    if (m_row != row)
        return;
    const bool wasPlaying = playerState() == Playing;
    load();
    if (wasPlaying)
        startPreview();
}

// The choice was another audio stream, or no subtitle.
void PreviewPanel::onTrackChosen(const QModelIndex& row)
{
    if (audioStreamOf(m_list->currentItem()) != m_audioStream)
        onRowChanged(row);
    else
        sendSubtitleChoice(m_list->model()->itemByModelIndex(row));
}

void PreviewPanel::sendSubtitleChoice(const MxVideoModelItem* item)
{
    if (!item || item != m_list->currentItem() || !item->input())
        return;
    CIEffectS choice = {item->input()->enabledSubtitleStream(), item->input()->forcedSubtitlesOnly};
    SetEffectS(&choice);
}
