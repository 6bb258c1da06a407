#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct CIInputFile;

namespace Engine {

struct DiscTables;

// What FFmpeg opens for a source address, in this process (see Demuxer) or in the ffmpeg program. A plain value that
// needs no file of its own. A disc's subtitle streams come with their palette and their frame size.
struct MediaSource
{
    static constexpr double MpegSeekMargin = 3;

    // Nothing when there is no such source, or none that is safe to open. Callable from any thread. The tables of a
    // disc are those held, where they are of the address's disc; nothing when the disc's table files have changed
    // since, as another disc in the drive makes them do. The disc is read only where no tables of it are held, and
    // that reading stops when canceled answers true. The tables used are answered where asked for.
    static std::optional<MediaSource> resolve(const QString& address,
                                              const std::shared_ptr<const DiscTables>& held = {},
                                              std::shared_ptr<const DiscTables>* used = nullptr,
                                              const std::function<bool()>& canceled = {});
    // With the tables that the file's media info holds, so that a disc is not read again.
    static std::optional<MediaSource> resolve(const CIInputFile& file, const std::function<bool()>& canceled = {});

    // The input options of the ffmpeg program, ending with "-i" and the URL. That many seconds into the source become
    // the input's time 0, exactly, and the pictures and the sound before them are dropped.
    QStringList programArguments(double start = 0) const;
    // What follows the input's number and a colon in "-map" or in a filter graph's label.
    QString streamSelector(const AVStreamInfo& stream) const;

    QString url;
    QString format;
    QMap<QString, QString> options;
    // What the URL of a disc's programme holds. That may be too long for a program's argument, and the URL of a file
    // with this content does as well.
    QByteArray script;

    // On a disc the order of the streams varies between chapters.
    bool streamsById = false;
    // In some formats a seek lands on the next key frame: it has to aim this many seconds early, or more.
    double seekMargin = 0;
    // The timestamp, in seconds, at which the source begins; without one, that of its first packet.
    std::optional<double> origin;
    // Seconds, where a disc's tables give them. The data may run on a little further, so stop there.
    std::optional<double> length;
    // Bits per second of all streams together, where FFmpeg cannot tell.
    std::optional<qint64> bitRate;
};

} // namespace Engine
