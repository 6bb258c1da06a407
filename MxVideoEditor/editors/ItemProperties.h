#pragma once

#include <QStringList>

class CIInput;

// The texts that the properties dialog shows and exports for one input. What the input does not have stays empty.
struct ItemProperties
{
    struct Video
    {
        QString encoder;
        QString resolution;
        QString frameRate;
        QString bitrate;
        QString aspectRatio;
    };

    struct Audio
    {
        QString encoder;
        QString sampleRate;
        QString channels;
        QString bitrate;
    };

    static ItemProperties of(const CIInput& input);

    // Each is a label, a tab and a value. Labels are never translated, so that a program can read the file.
    QStringList exportLines() const;

    Video video;
    QList<Audio> audioStreams;
    QStringList settingLines; // The source's name and the edits, which are only exported.
};
