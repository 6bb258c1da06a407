#pragma once

#include "MxVideoEditor/loading/ProbedSource.h"

class MxVideoModelItem;

// The audio and subtitle streams that the tables of a disc name for one source.
struct DiscStreams
{
    QList<CI_AudioInfo> audio;
    QList<CI_Subtitle> subtitles;
};

// Collects the descriptions that read(position, description) answers true for.
template <typename Description, typename Read>
QList<Description> readDescriptions(int count, const Read& read)
{
    QList<Description> descriptions;
    for (int i = 0; i < count; ++i) {
        if (Description description; read(i, description))
            descriptions.append(description);
    }
    return descriptions;
}

// A title, chapter, playlist or stream file of a disc.
struct DiscSource : ProbedSource
{
    bool probe(bool withThumbnail, const std::function<bool()>& canceled);
    // Leaves the streams that both the probe and the disc know, in the disc's order and with its languages.
    void keepStreams(const DiscStreams& listed);
    // Gives the row the disc's descriptions of those streams.
    void describeStreams(MxVideoModelItem* row) const;

    DiscStreams streams = {};
};

// For a path that may be written the Windows way. One that exists stays as it is, since a name can hold a backslash.
QString withForwardSlashes(const QString& path);
