#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <memory>

namespace Engine {
struct DiscTables;
}

struct AVStreamInfo
{
    int index = -1; // Position among all streams of the file.
    int id = 0;     // The container's own identifier: what a disc's tables name, but 0 throughout in some formats.
    QString codecName;
    QString language;    // A code such as "en" or "eng"; empty when unknown.
    double duration = 0; // Seconds; 0 when the container gives no length for the single stream.
};

// Sizes and the aspect ratio are those of the picture as displayed, after the file's own rotation.
struct AVVideoInfo : AVStreamInfo
{
    int width = 0;
    int height = 0;
    int aspectNum = 0; // Display aspect ratio; 0:0 when unknown.
    int aspectDen = 0;
    int frameRateNum = 0;
    int frameRateDen = 0;
    qint64 bitRate = 0;
    bool interlaced = false;

    QSize size() const { return {width, height}; }
    QSize displayAspect() const { return {aspectNum, aspectDen}; }
};

struct AVAudioInfo : AVStreamInfo
{
    int sampleRate = 0;
    int channels = 0;
    QString channelText; // "mono", "stereo", "5.1" and so on.
    qint64 bitRate = 0;
};

struct AVSubtitleInfo : AVStreamInfo
{
    bool bitmap = false; // Pictures, as on discs, rather than text.
};

// What probing a source found.
struct AVFileMediaInfo
{
    enum Flag { Protected = 0x1, Stereo3D = 0x2 };

    double duration = 0;            // Seconds.
    bool durationEstimated = false; // Guessed from the bit rate, so the true length may differ widely.
    int flags = 0;
    QList<AVVideoInfo> videoStreams;
    QList<AVAudioInfo> audioStreams;
    QList<AVSubtitleInfo> subtitleStreams;
    // Those of the disc that the source lies on, as they were when it was probed. The engine takes them from here when
    // the source is opened again, so that a preview or an edit never waits for the disc to be read.
    std::shared_ptr<const Engine::DiscTables> discTables;

    void replaceAudioStream(const QList<AVAudioInfo>& streams) { audioStreams = streams; }
    void replaceSubtitleStream(const QList<AVSubtitleInfo>& streams) { subtitleStreams = streams; }
};

// An audio stream as the tables of its disc describe it.
struct CI_AudioInfo
{
    int id = 0;
    QString formatName;
    QString language;
};

// A subtitle stream as the tables of its disc describe it.
struct CI_Subtitle
{
    int id = 0;
    QString language;
};
