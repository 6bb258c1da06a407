/*
 * Reconciles the streams found by probing a disc source with those that the disc's tables list,
 * matching them by id. probe() has to run before keepStreams(), which trims both sides to the
 * common streams, and describeStreams() then passes the trimmed descriptions to a row.
 */
#include "MxVideoEditor/loading/DiscSource.h"

#include "MxVideoEditor/model/MxMediaInputItem.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Answers the probed twin of each description, and drops the descriptions that have none.
template <typename Stream, typename Description>
QList<Stream> pairUp(const QList<Stream>& probed, QList<Description>& descriptions)
{
    // Both lists end up with the same length and order, so one index means the same stream in
    // each. With probed ids 1, 2 and descriptions 3, 2, only 2 stays in both.
    QList<Stream> twins;
    QList<Description> paired;
    for (const Description& description : std::as_const(descriptions)) {
        const auto twin = std::find_if(probed.begin(), probed.end(),
                                       [&](const Stream& stream) { return stream.id == description.id; });
        if (twin != probed.end()) {
            twins.emplace_back(*twin).language = description.language;
            paired.append(description);
        }
    }
    descriptions = paired;
    return twins;
}

} // namespace

bool DiscSource::probe(bool withThumbnail, const std::function<bool()>& canceled)
{
    return ProbedSource::probe(withThumbnail ? MxMediaInputItem::ThumbnailSize : QSize(), canceled);
}

void DiscSource::keepStreams(const DiscStreams& listed)
{
    // Copied first, because pairUp() shortens the list of descriptions that it is given.
    streams = listed;
    info.replaceAudioStream(pairUp(info.audioStreams, streams.audio));
    info.replaceSubtitleStream(pairUp(info.subtitleStreams, streams.subtitles));
}

void DiscSource::describeStreams(MxVideoModelItem* row) const
{
    // The row hands out a pointer to its map, and insert() replaces an entry that the map already
    // holds under the same id.
    QMap<int, CI_AudioInfo>* audio = nullptr;
    row->getAudioInputsEx(&audio);
    for (const CI_AudioInfo& description : streams.audio)
        audio->insert(description.id, description);

    QMap<int, CI_Subtitle>* subtitles = nullptr;
    row->getSubtitleEx(&subtitles);
    for (const CI_Subtitle& description : streams.subtitles)
        subtitles->insert(description.id, description);
}

QString withForwardSlashes(const QString& path)
{
    return QFileInfo::exists(path) ? path : QString(path).replace('\\', '/');
}
