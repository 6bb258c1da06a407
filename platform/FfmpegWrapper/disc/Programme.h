#pragma once

#include "FfmpegWrapper/source/MediaSource.h"

#include <QList>

class QDataStream;

namespace Engine {

// What a disc plays for one title, chapter, playlist or stream file, and where on the disc that lies.
struct Programme
{
    struct Stream
    {
        int id = 0; // As FFmpeg's demuxer reports it.
        QString language = {};
        QString formatName = {};
    };

    struct Extent
    {
        QString file;
        qint64 begin = 0; // Bytes.
        qint64 end = 0;
    };

    // Data whose timestamps do not restart.
    struct Run
    {
        QList<Extent> extents;
        double firstTimestamp = 0; // Seconds; that of the first picture to be shown.
        double duration = 0;
    };

    double duration() const;
    // Nothing when some of the data is missing from the files.
    std::optional<MediaSource> toMediaSource() const;

    QString format; // FFmpeg's name for the demuxer of the files.
    QList<Run> runs;
    QList<Stream> videoStreams;
    QList<Stream> audioStreams;
    QList<Stream> subtitleStreams;
    QString subtitleCodec;
    QByteArray subtitleHeader; // For the decoder.
};

// For a programme read by the reading program. Reading marks the stream corrupt where a count is out of bounds.
QDataStream& operator<<(QDataStream& stream, const Programme& programme);
QDataStream& operator>>(QDataStream& stream, Programme& programme);

} // namespace Engine
