#pragma once

#include <QColor>
#include <QSize>
#include <QStringList>

namespace TestSupport {

// A tiny clip whose content tells where it came from. The file's extension decides the container and the codecs.
struct Clip
{
    double seconds = 2;
    QSize size = {160, 120}; // Empty for no video.
    int frameRate = 10;
    QList<QColor> colours = {Qt::red}; // One per second; the last one stays.
    bool cornerMark = false;           // A white box over the top left quarter of the width and the height.
    QList<int> tones = {440};          // One mono audio stream per pitch in hertz, with an amplitude of 0.125.
    QStringList options = {};          // Further output options of the ffmpeg program.
};

// Makes missing folders, and answers the path.
QString makeClip(const QString& path, const Clip& clip = {});

// A script of subtitles with a line in its top left corner, placed at (2, 2), until that time, and one in its bottom
// right corner, 2 in from it, from then to 3 s. Its header gives its size in those lines, which may give it in part or
// not at all; the size is what the renderer completes of them. Its letters are bold, and that share of its height.
QByteArray cornerScript(const QByteArray& sizeLines, const QSize& size, const QByteArray& change = "0:00:01.50",
                        double letters = 0.125);

// Both answer what the program wrote to its standard output, and end the test program when it fails.
QByteArray runProgram(const QString& program, const QStringList& arguments);
QByteArray runFfmpeg(const QStringList& arguments);

} // namespace TestSupport
