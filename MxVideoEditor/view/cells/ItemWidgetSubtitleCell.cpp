/*
 * Lists a row's subtitle tracks with an entry for none, and handles the user's choice. A chosen
 * stream is only announced to the window, while choosing none is written to the item here.
 */
#include "MxVideoEditor/view/cells/ItemWidgetSubtitleCell.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/view/CComboBox.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "MxVideoEditor/view/cells/TrackTexts.h"

ItemWidgetSubtitleCell::ItemWidgetSubtitleCell()
    : TrackCell("listSubtitleCombox", &SpecialSkinWidget::instance()->itemSubTrackImageValue())
{
    connect(box(), &QComboBox::activated, this, &ItemWidgetSubtitleCell::onSubtitleSelectChanged);
}

void ItemWidgetSubtitleCell::fill()
{
    // A row without an input shows the entry for no subtitle.
    const CIInput* input = item()->input();
    setEntries(subtitleTrackTexts(*item(), tr("Unknown")), tr("No Subtitle"));
    showStream(input ? input->enabledSubtitleStream() : NoStream);
}

void ItemWidgetSubtitleCell::onVideoItemDataChanged(const char* key, int role, const QVariant& value)
{
    // Only the switch to no subtitle is followed here; other stream numbers leave the box as it
    // is.
    if (key == MxVideoModelItem::mxvideo_column_name && role == ItemRole::Subtitle && value.toInt() == NoStream)
        showStream(NoStream);
}

void ItemWidgetSubtitleCell::onSubtitleSelectChanged(int entry)
{
    if (!itemModel() || entry < 0)
        return;

    if (const int stream = streamAt(entry); stream != NoStream) {
        itemModel()->notifyDataChangedToWindow(itemIndex(), ItemRole::Subtitle, stream);
    } else if (item()->setSubtitleTrack(NoStream)) {
        // Without a subtitle track there is nothing to force, so that setting is cleared too.
        item()->setForceSubtitle(false, false);
        itemModel()->notifyIndexEditDataChanged(itemIndex());
    }
}
