/*
 * Fills a combo box with a row's audio streams and applies the user's choice to the item. The
 * choice is set first, then checked against a profile, and either announced to the model or put
 * back. fill() also decides whether "No Audio" is offered, and a change of profile runs it again
 * when that answer has changed.
 */
#include "MxVideoEditor/view/cells/ItemWidgetAudioTrackCell.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/view/CComboBox.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "MxVideoEditor/view/cells/TrackTexts.h"

ItemWidgetAudioTrackCell::ItemWidgetAudioTrackCell()
    : TrackCell("listAudioCombox", &SpecialSkinWidget::instance()->itemAudioTrackImageValue())
{
    // The signal activated comes only from the user's choice, so showStream() does not set off the
    // slot.
    connect(box(), &QComboBox::activated, this, &ItemWidgetAudioTrackCell::onAudioTrackSelectChanged);
}

void ItemWidgetAudioTrackCell::fill()
{
    const CIInput* input = item()->input();
    m_offersNoAudio = !input || sourceHasVideo();
    setEntries(audioTrackTexts(*item(), tr("Unknown")), m_offersNoAudio ? tr("No Audio") : QString());
    showStream(input ? input->enabledAudioStream() : NoStream);
}

void ItemWidgetAudioTrackCell::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (key == MxVideoModelItem::mxvideo_column_profile && sourceHasVideo() != m_offersNoAudio)
        fill();
}

void ItemWidgetAudioTrackCell::onAudioTrackSelectChanged(int entry)
{
    if (!itemModel() || !item()->input())
        return;

    // The segments of a merged trim are converted with the profile of the trim.
    const MxProfileItem* profile = usableProfileOf(item());
    if (!profile)
        profile = usableProfileOf(item()->parentItem());

    const int acceptedStream = item()->input()->enabledAudioStream();
    // The check takes no track as an argument, so the item has to hold the new one beforehand.
    item()->setAudioTrack(streamAt(entry));

    // A refusal shows a message box, and the row may be removed while that is open.
    const QPointer<ItemWidgetAudioTrackCell> alive(this);
    QString error;
    const bool accepted = item()->checkProfileUsablity(profile, false, true, error);
    // alive is tested first, since item() must not be called on a deleted cell.
    if (!alive || !item())
        return;

    if (accepted) {
        itemModel()->notifyIndexEditDataChanged(itemIndex());
    } else {
        item()->setAudioTrack(acceptedStream);
        showStream(acceptedStream);
    }
}
