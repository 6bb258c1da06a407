/*
 * Measures media files by running ffprobe and ffmpeg and reducing their output to durations,
 * streams, pictures and tones. The stream facts come from ffprobe's JSON. Pictures and sound both
 * go through decodeAt(), which writes one temporary file for each time in a single run; framesAt()
 * turns these into images and tonesAt() into pitch and amplitude. The remaining functions compare
 * colours, areas and whole pictures in memory.
 */
#include "support/MediaChecks.h"

#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace TestSupport {

namespace {

QJsonDocument describe(const QString& path)
{
    // The file: prefix keeps a colon in the path from being taken for the end of a protocol name.
    return QJsonDocument::fromJson(
        runProgram("ffprobe", {"-v", "error", "-of", "json", "-show_format", "-show_streams", "file:" + path}));
}

// What the program writes with those options from each time on. It decodes from the start, since seeking is not exact
// in every container.
QByteArrayList decodeAt(const QString& path, const QList<double>& times, const QStringList& options)
{
    const QTemporaryDir folder;
    QStringList arguments{"-filter_threads", "1", "-i", "file:" + path};
    // Placed after the input, -ss and the options belong to the output that follows them. Times of
    // 1 and 2.5 thus give two outputs of the same run, named 0 and 1.
    for (int i = 0; i < times.size(); ++i)
        arguments << "-ss" << QString::number(times[i]) << options << "file:" + folder.filePath(QString::number(i));
    runFfmpeg(arguments);

    QByteArrayList results;
    for (int i = 0; i < times.size(); ++i)
        results << readFile(folder.filePath(QString::number(i)));
    return results;
}

} // namespace

double durationOf(const QString& path)
{
    // ffprobe writes the duration as a JSON string, so it is converted from text; a missing one
    // gives 0.
    return describe(path)["format"]["duration"].toString().toDouble();
}

QString decodingProblems(const QString& path)
{
    QProcess program;
    program.start("ffmpeg", {"-nostdin", "-v", "error", "-i", "file:" + path, "-map", "0", "-f", "null", "-"});
    if (!program.waitForFinished(-1))
        return "ffmpeg did not run";
    const QString log = QString::fromLocal8Bit(program.readAllStandardError());
    const bool exitedWell = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    // The exit code is added even to an empty log, so that a failed run does not pass for a file
    // without problems.
    return exitedWell ? log : log + QString("ffmpeg exited with %1").arg(program.exitCode());
}

QList<QJsonObject> streamsOf(const QString& path, const QString& type)
{
    QList<QJsonObject> streams;
    const QJsonArray all = describe(path)["streams"].toArray();
    for (const auto& stream : all) {
        if (stream.toObject()["codec_type"] == type)
            streams << stream.toObject();
    }
    return streams;
}

QStringList labelsOf(const QString& path)
{
    const QJsonArray streams =
        QJsonDocument::fromJson(runProgram("ffprobe", {"-v", "error", "-nofind_stream_info", "-of", "json",
                                                       "-show_streams", "file:" + path}))
            .object()["streams"]
            .toArray();
    QStringList labels;
    for (const auto& stream : streams) {
        const QJsonObject fields = stream.toObject();
        labels << QStringList{fields["codec_type"].toString(), fields["codec_name"].toString(),
                              fields["codec_tag_string"].toString()}
                      .join(' ');
    }
    return labels;
}

QImage frameAt(const QString& path, double seconds)
{
    return framesAt(path, {seconds}).first();
}

QList<QImage> framesAt(const QString& path, const QList<double>& times)
{
    QList<QImage> frames;
    for (const QByteArray& picture : decodeAt(path, times, {"-frames:v", "1", "-c:v", "ppm", "-f", "image2pipe"}))
        frames << QImage::fromData(picture);
    return frames;
}

QColor colourAt(const QImage& frame, double x, double y)
{
    // Scaling by the size less one keeps the fraction 1 inside the picture: at a width of 64, 0.5
    // gives column 31 and 1 gives column 63.
    return frame.isNull() ? QColor() : frame.pixelColor(int(x * (frame.width() - 1)), int(y * (frame.height() - 1)));
}

bool looksLike(const QColor& actual, const QColor& expected, int tolerance)
{
    // An invalid colour, which colourAt() gives for a null frame, has zero in its channels and
    // would otherwise match black.
    return actual.isValid() && qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

QRect areaOf(const QImage& frame, const QColor& colour)
{
    // A null rectangle united with another gives the other, so the first match sets the area.
    // Without a match it stays null.
    QRect area;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (looksLike(frame.pixelColor(x, y), colour))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QRect pictureAreaOf(const QImage& frame)
{
    QRect area;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The default tolerance applies, so a pixel of 30, 30, 30 still belongs to the bars,
            // while one of 50, 0, 0 belongs to the picture.
            if (!looksLike(frame.pixelColor(x, y), Qt::black))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QRectF shareOf(const QRect& area, const QSize& frame)
{
    // An area 48 wide and 48 high at 8, 0 in a frame of 64 by 48 gives 0.125, 0, 0.75 and 1.
    return {double(area.x()) / frame.width(), double(area.y()) / frame.height(), double(area.width()) / frame.width(),
            double(area.height()) / frame.height()};
}

double meanDifference(const QImage& picture, const QImage& other)
{
    const QImage scaled = other.size() == picture.size()
                              ? other
                              : other.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y);
            const QRgb b = scaled.pixel(x, y);
            sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    // Three channels are summed per pixel. The lower bound of 1 makes an empty picture give 0
    // instead of dividing by zero.
    return sum / std::max(1.0, 3.0 * picture.width() * picture.height());
}

Tone toneOf(const QList<qint16>& monoSamples, int sampleRate)
{
    if (monoSamples.isEmpty())
        return {};

    double energy = 0;
    for (const double sample : monoSamples)
        energy += sample * sample;
    // The mean square of a sine is half the square of its peak, hence the factor 2: a mean of
    // 50000000 gives a peak of 10000. For other waveforms this is only an equivalent.
    const double peak = std::sqrt(2 * energy / monoSamples.size());

    // A cycle counts once it has swung well below zero and back above, so that coding noise adds none.
    int cycles = 0;
    bool low = false;
    for (const qint16 sample : monoSamples) {
        if (sample < -peak / 2) {
            low = true;
        } else if (low && sample > peak / 2) {
            low = false;
            ++cycles;
        }
    }
    // With 176 cycles in 19200 samples at 48000 per second, the pitch is 440. One cycle more or
    // less shifts it by 2.5, so longer pieces measure more finely.
    return {double(cycles) * sampleRate / monoSamples.size(), peak / 32768};
}

Tone toneAt(const QString& path, double seconds, double length)
{
    return tonesAt(path, {seconds}, length).first();
}

QList<Tone> tonesAt(const QString& path, const QList<double>& times, double length)
{
    constexpr int SampleRate = 48000;
    // The pan filter takes the first channel alone, where a plain downmix would blend in the
    // others and change the amplitude. The string is split at spaces, so no single option may
    // contain one.
    const QString options = QString("-t %1 -map 0:a:0 -af pan=mono|c0=c0 -ar %2 -f s16le").arg(length).arg(SampleRate);
    QList<Tone> tones;
    for (const QByteArray& sound : decodeAt(path, times, options.split(' '))) {
        const auto* samples = reinterpret_cast<const qint16*>(sound.constData());
        // Each sample takes two bytes, so half the byte count is the end of the range.
        tones << toneOf({samples, samples + sound.size() / 2}, SampleRate);
    }
    return tones;
}

} // namespace TestSupport
