#pragma once

#include <QStringList>

#include <optional>

struct AVCodec;
struct COOutput;

namespace Engine {

// The container and the encoders of an output, with the defaults filled in.
struct OutputFormat
{
    // Nothing when FFmpeg has no such container, or one that does not write a single file.
    static std::optional<OutputFormat> of(const COOutput& output, const QString& targetPath);

    QString muxer;
    // The kinds of stream that the result holds of a source that has them. Subtitles are drawn on the picture.
    bool takesVideo = false;
    bool takesAudio = false;
    bool takesSubtitles = true;
    // A profile that asks for a stream to be copied as it is, which cannot be, since every stream is made by the edits.
    bool copiesAStream = false;
    // Options of the ffmpeg program.
    QStringList videoOptions;
    QStringList audioOptions;
    // The encoders that the program takes for the result's streams, the profile's options included. Null where FFmpeg
    // has none of that name, or where an option names a codec for streams that it picks in another way.
    const AVCodec* pictureEncoder = nullptr;
    const AVCodec* soundEncoder = nullptr;
    // The last filter of the sound, or empty.
    QString soundFilter;
};

// Frames per 1000 seconds as a fraction, in which 29970 and its like are the exact television rates.
QString frameRateText(int framesPer1000Seconds);

} // namespace Engine
