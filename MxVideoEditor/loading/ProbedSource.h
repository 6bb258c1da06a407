#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"

#include <QImage>

#include <functional>

// What a loader has found out about one file or disc address: all that it takes to make its row.
struct ProbedSource
{
    // An empty size asks for no thumbnail. Also fails for an address that is too long for a row to hold. The tables of
    // a disc that the info holds are kept, and used; canceled stops a reading of the disc where none are held.
    bool probe(const QSize& thumbnailSize, const std::function<bool()>& canceled = {});

    bool hasVideo() const { return !info.videoStreams.isEmpty(); }
    bool hasAudio() const { return !info.audioStreams.isEmpty(); }
    bool isProtected() const { return info.flags & AVFileMediaInfo::Protected; }

    QString address;
    AVFileMediaInfo info = {};
    QImage thumbnail = {};
    bool thumbnailTaken = false;
};
