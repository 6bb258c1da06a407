#pragma once

#include "MxVideoEditor/view/cells/TrackCell.h"

// Offers the subtitle streams of a row. It turns subtitles off itself, but leaves turning one on to the host.
class ItemWidgetSubtitleCell : public TrackCell
{
    Q_OBJECT

public:
    ItemWidgetSubtitleCell();

    QString key() const override { return CellKey::Subtitle; }

private slots:
    void onSubtitleSelectChanged(int entry);

private:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value) override;
    void fill() override;
};
