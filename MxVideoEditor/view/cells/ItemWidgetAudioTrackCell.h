#pragma once

#include "MxVideoEditor/view/cells/TrackCell.h"

// Chooses the audio stream of a row, as far as the row's profile can take it.
class ItemWidgetAudioTrackCell : public TrackCell
{
    Q_OBJECT

public:
    ItemWidgetAudioTrackCell();

    QString key() const override { return CellKey::AudioTrack; }

private slots:
    void onAudioTrackSelectChanged(int entry);

private:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value) override;
    void fill() override;

    bool m_offersNoAudio = true;
};
