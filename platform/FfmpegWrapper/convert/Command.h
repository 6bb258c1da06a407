#pragma once

#include <QSize>
#include <QStringList>

#include <vector>

struct COOutput;

namespace Engine {

struct OutputFormat;
struct Segment;

struct CommandSettings
{
    QSize previewSize;
    bool withoutPreview = false;
    int threadCount = 0;
    // Where it pays, a second run encodes the sound.
    bool mayEncodeSoundApart = true;
};

// What the ffmpeg program is told to do.
struct Command
{
    // The graph of a long merge is too large for an argument, so the caller writes it to a file.
    struct Files
    {
        QString output;
        QString graph;
        QString subtitles; // The start of the paths of subtitleFiles, which end with their number.
    };

    // Joins the segments, of which at least one has a stream, into one output.
    static Command of(const std::vector<Segment>& segments, const COOutput& output, const OutputFormat& format,
                      const CommandSettings& settings, const Files& files);

    // Copies the sound of each segment, in the format that the output will have, to a file whose path begins so.
    static Command copyingSounds(const std::vector<Segment>& segments, const COOutput& output, const QString& prefix);
    // The segments, reading those files.
    static std::vector<Segment> withCopiedSounds(std::vector<Segment> segments, const QString& prefix);

    QStringList arguments;
    // Of a second run that encodes the sound and writes it to the standard input of the first, which muxes it, so
    // that the two encoders work at once. Empty when one run does all.
    QStringList soundArguments;
    QString graph;
    // Copies of text subtitles whose places the graph moves, for the caller to write as well.
    std::vector<QByteArray> subtitleFiles;
    // The kinds of stream that the result holds.
    bool writesPicture = false;
    bool writesSound = false;
    QSize previewSize; // Of the pictures on the standard output; empty for none.
    // Where the program reports how far it has come. Not its log: that quotes the names of the files, and a name may
    // hold a line that reads like a report.
    QString progressPath;
};

} // namespace Engine
