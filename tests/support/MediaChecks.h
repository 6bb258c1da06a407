#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>

// What a viewer would see and hear in a file, found with the ffmpeg programs rather than with the code under test.
namespace TestSupport {

double durationOf(const QString& path);
// What ffprobe says of each stream of one type: "video", "audio" or "subtitle".
QList<QJsonObject> streamsOf(const QString& path, const QString& type);
// How the container labels each stream, in the file's order, as its header tells before any packet is read: the type,
// the codec and the tag, such as "audio ac3 AC-3". A player that trusts the container goes by these. A container
// without a header, such as an MPEG program stream, names its streams only in their packets, and gives nothing here.
QStringList labelsOf(const QString& path);

// What ffmpeg reports while it decodes every stream of the file from its start to its end: empty where a player would
// find nothing wrong.
QString decodingProblems(const QString& path);

// The first frame at or after that time; null past the end.
QImage frameAt(const QString& path, double seconds);
// Starting the program costs more than decoding a small file, so this and tonesAt() ask for several times at once.
QList<QImage> framesAt(const QString& path, const QList<double>& times);
// The place is given in fractions of the width and the height.
QColor colourAt(const QImage& frame, double x = 0.5, double y = 0.5);
bool looksLike(const QColor& actual, const QColor& expected, int tolerance = 40);
// The smallest rectangle around all pixels of that colour.
QRect areaOf(const QImage& frame, const QColor& colour);
// The smallest rectangle around all pixels that are not black: the frame without its bars.
QRect pictureAreaOf(const QImage& frame);
// An area in fractions of the frame's width and height, so that pictures of different sizes compare.
QRectF shareOf(const QRect& area, const QSize& frame);
// How far two pictures of one scene differ: the mean absolute difference per channel, from 0 to 255. The second
// picture is first scaled to the size of the first, whatever the shape of its pixels.
double meanDifference(const QImage& picture, const QImage& other);

struct Tone
{
    double pitch = 0;     // Hertz.
    double amplitude = 0; // Of full scale.
};

Tone toneOf(const QList<qint16>& monoSamples, int sampleRate);
// The first channel of the first audio stream.
Tone toneAt(const QString& path, double seconds, double length = 0.4);
QList<Tone> tonesAt(const QString& path, const QList<double>& times, double length = 0.4);

} // namespace TestSupport

#define MX_COMPARE_COLOUR(actual, expected)                                                                            \
    do {                                                                                                               \
        const QColor seenColour = (actual);                                                                            \
        QVERIFY2(TestSupport::looksLike(seenColour, expected), qPrintable("The colour is " + seenColour.name()));      \
    } while (false)

#define MX_COMPARE_NEAR(actual, expected, tolerance)                                                                   \
    do {                                                                                                               \
        const double seenValue = (actual);                                                                             \
        QVERIFY2(qAbs(seenValue - (expected)) <= (tolerance),                                                          \
                 qPrintable(QString(#actual " is %1, not %2").arg(seenValue).arg(expected)));                          \
    } while (false)
