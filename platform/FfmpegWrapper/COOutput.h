#pragma once

#include "FfmpegWrapper/FixedText.h"

#include <QSize>

#include <cstddef>

// The target side of a conversion. A zero or an empty codec name means the source's value or the container's default.
struct COOutput
{
    enum Kind : qint32 { WithVideo = 0, AudioOnly = 1 };
    static constexpr qint32 KeepSourceFrameRate = -1;

    FixedText<512> target; // "ufile:" and the path.
    FixedText<32> formatName;
    qint32 kind = WithVideo;
    FixedText<32> videoCodec;
    qint32 width = 0;
    qint32 height = 0;
    qint32 frameRate = 0;    // Frames per 1000 seconds.
    qint32 videoBitRate = 0; // Bits per second.
    qint32 aspectNum = 0;    // Display aspect ratio.
    qint32 aspectDen = 0;
    FixedText<32> audioCodec;
    qint32 sampleRate = 0;
    qint32 channels = 0;
    qint32 audioBitRate = 0; // Bits per second.
    FixedText<512> options;  // Further output options, separated by blanks.

    bool isAudioOnly() const { return kind == AudioOnly; }
    QSize frameSize() const { return {width, height}; }
    QSize displayAspect() const { return {aspectNum, aspectDen}; }
};

static_assert(sizeof(COOutput) == 1160);
static_assert(offsetof(COOutput, kind) == 544 && offsetof(COOutput, audioCodec) == 604
              && offsetof(COOutput, options) == 648);
