/*
 * Builds one text per stream in the order of the opened input, so a text's index is its stream's
 * position. A stream is looked up by id in the disc's table when the item supplies one, and is
 * otherwise described from the probe. Without an input the list is empty.
 */
#include "MxVideoEditor/view/cells/TrackTexts.h"

#include "FfmpegWrapper/CIInput.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModelItem.h"

namespace {

QString languageName(const QString& code, const QString& fallback)
{
    const QString name = KvResourceMgr::longLanguage(code);
    return name.isEmpty() ? fallback : name;
}

// Most files name no language, and it would be noise to say so of each.
QString probedLanguage(const AVStreamInfo& stream, const MxVideoModelItem& item, const QString& unknown)
{
    const bool fromDisc =
        item.itemType() == MxVideoModelItem::Type_BDMediaItem || item.itemType() == MxVideoModelItem::Type_DVDChapter;
    return languageName(stream.language, fromDisc ? unknown : QString());
}

// Some containers give all streams one id, so an id that does not rise is counted on.
QString nextId(int& running, int id)
{
    // Starting from -1, the ids 0, 0, 5, 5 become 0, 1, 5, 6, shown in hexadecimal.
    running = id > running ? id : running + 1;
    return QString::number(running, 16);
}

} // namespace

QStringList audioTrackTexts(MxVideoModelItem& item, const QString& unknown)
{
    const CIInput* input = item.input();
    QMap<int, CI_AudioInfo>* described = nullptr;
    item.getAudioInputsEx(&described);

    QStringList texts;
    // Streams found in the disc's table and the others are counted apart, so that the ids of one
    // kind do not push up those of the other.
    int describedId = -1;
    int probedId = -1;
    for (int position = 0; input && position < input->GetAudioStreamCount(); ++position) {
        const AVAudioInfo& stream = *input->GetAudioInfo(position);
        QString text;
        if (described && described->contains(stream.id)) {
            const CI_AudioInfo onDisc = described->value(stream.id);
            // The language, format and id come from the disc, but the channel count from the
            // probe. All arguments are put in at once, so a percent sign in one is not taken for a
            // placeholder.
            text = QString("%1 %2 %3ch (0x%4)")
                       .arg(languageName(onDisc.language, unknown), onDisc.formatName, QString::number(stream.channels),
                            nextId(describedId, onDisc.id));
        } else {
            text = QString("%1 %2 %3 (0x%4)")
                       .arg(probedLanguage(stream, item, unknown), stream.codecName, stream.channelText,
                            nextId(probedId, stream.id));
        }
        // An empty language leaves a space in front.
        texts << text.trimmed();
    }
    return texts;
}

QStringList subtitleTrackTexts(MxVideoModelItem& item, const QString& unknown)
{
    const CIInput* input = item.input();
    QMap<int, CI_Subtitle>* described = nullptr;
    item.getSubtitleEx(&described);

    QStringList texts;
    for (int position = 0; input && position < input->GetSubStreamCount(); ++position) {
        const AVSubtitleInfo& stream = *input->GetSubtitleInfo(position);
        QString language = probedLanguage(stream, item, unknown);
        int id = stream.id;
        // A stream in the disc's table gets the word for unknown whatever the item's type, unlike
        // a probed one.
        if (described && described->contains(stream.id)) {
            const CI_Subtitle onDisc = described->value(stream.id);
            language = languageName(onDisc.language, unknown);
            id = onDisc.id;
        }
        texts << QString("%1 (0x%2)").arg(language, QString::number(id, 16)).trimmed();
    }
    return texts;
}
