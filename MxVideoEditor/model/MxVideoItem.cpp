/*
 * Makes the row of one media file out of an input and an output. Both ways of loading hand the
 * file to the input item first and set up the output only when that succeeds, so a failed load
 * leaves the output as it was. The default output name is the base name of the source, extended by
 * the profile if the row is set to do so.
 */
#include "MxVideoEditor/model/MxVideoItem.h"

#include "MxProfile/MxProfileItem.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/Naming.h"

MxVideoItem::MxVideoItem(MxVideoModel* model, QObject* parent)
    : MxMediaItem(model, parent)
{}

MxVideoModelItem::ItemType MxVideoItem::itemType() const
{
    return Type_VideoItem;
}

QString MxVideoItem::defaultOutputBaseName(const QString& path, const QModelIndex& profileIndex,
                                           const MxProfileItem* profile) const
{
    const QString base = sourceBaseName(path);
    // With the option off, even a profile passed in by the caller is dropped and the plain base
    // name is used.
    profile = m_outputNameWithProfileName ? resolveProfile(profileIndex, profile) : nullptr;
    if (!profile)
        return base;
    // For the base "movie", a profile named "HD" and the codecs "h264" and "aac" this gives
    // "movie-HD(h264-aac)". The four values go in with one call, so a "%1" inside a file name is
    // not taken for a placeholder.
    return QString("%1-%2(%3-%4)").arg(base, profile->name(), profile->videoCodec, profile->audioCodec);
}

bool MxVideoItem::loadFile(const QString& path, QString& error, bool requireAudio, const QModelIndex& profileIndex)
{
    if (!inputItem()->loadFile(path, error, requireAudio))
        return false;
    initOutput(defaultOutputBaseName(path, profileIndex), profileIndex, nullptr);
    return true;
}

bool MxVideoItem::loadFromMediaInfo(const QString& path, const QModelIndex& profileIndex, const AVFileMediaInfo& info,
                                    QImage thumbnail, bool useThumbnail, const MxProfileItem* profile)
{
    if (!inputItem()->loadFromMediaInfo(path, info, thumbnail, useThumbnail))
        return false;
    initOutput(defaultOutputBaseName(path, profileIndex, profile), profileIndex, profile);
    return true;
}
