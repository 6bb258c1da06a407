/*
 * Turns the media information and edit settings of one input into display texts, and those texts
 * into lines for export. ItemProperties::of() gathers everything through the helpers of the
 * unnamed namespace. exportLines() then works from the stored texts alone, without going back to
 * the input.
 */
#include "MxVideoEditor/editors/ItemProperties.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/SourceAddress.h"

namespace {

QString line(const char* label, const QString& value)
{
    return QLatin1String(label) + '\t' + value;
}

QString line(const char* label, double value)
{
    // Numeric settings pass through here in QString::number's default format, so 1.0 is written as
    // "1" and 0.25 as "0.25".
    return line(label, QString::number(value));
}

QString bitrateText(qint64 bitsPerSecond)
{
    // The integer division drops the remainder: 128500 becomes "128 kbps", and a rate below 1000
    // becomes "0 kbps".
    return QString("%1 kbps").arg(bitsPerSecond / 1000);
}

QString frameRateText(int numerator, int denominator)
{
    // An unknown rate stays an empty text. The check must come first, because the integer division
    // below cannot take a zero.
    if (denominator == 0)
        return {};
    const double rate = double(numerator) / denominator;
    const qint64 whole = numerator / denominator;
    // Compares in thousandths, the precision that is shown. 25/1 gives 25000 on both sides and
    // reads "25 fps"; 30000/1001 gives 29970 against 29000 and reads "29.970 fps".
    const bool isWhole = qint64(rate * 1000) == whole * 1000;
    return QString("%1 fps").arg(isWhole ? QString::number(whole) : QString::number(rate, 'f', 3));
}

ItemProperties::Video videoTexts(const AVVideoInfo& video)
{
    // One zero is enough to leave the aspect ratio empty, so a text such as "0:1" is not shown.
    const bool hasAspect = video.aspectNum != 0 && video.aspectDen != 0;
    return {.encoder = video.codecName,
            .resolution = QString("%1*%2").arg(video.width).arg(video.height),
            .frameRate = frameRateText(video.frameRateNum, video.frameRateDen),
            .bitrate = bitrateText(video.bitRate),
            .aspectRatio = hasAspect ? QString("%1:%2").arg(video.aspectNum).arg(video.aspectDen) : QString()};
}

ItemProperties::Audio audioTexts(const AVAudioInfo& audio)
{
    return {.encoder = audio.codecName,
            .sampleRate = QString("%1 Hz").arg(audio.sampleRate),
            .channels = audio.channelText,
            .bitrate = bitrateText(audio.bitRate)};
}

QStringList settingLinesOf(const CIInput& input)
{
    const CIInputFile* file = input.GetMainInput();
    // Without a main input the name is empty and the offset below is 0, but every line is still
    // written.
    const QString name = file ? file->name.toString() : QString();
    const SourceAddress address = SourceAddress::parse(name);
    return {
        line("In File", address.kind == SourceAddress::File ? address.path : name),
        line("Trim Length", input.trimLength),
        line("Trim Time Start", input.trimStart),
        line("Trim Time Offset", file ? file->startOffset : 0),
        line("Effect Brightness", input.effectV.brightness),
        line("Effect Contrast", input.effectV.contrast),
        line("Effect Hue", input.effectV.hue),
        line("Effect Saturation", input.effectV.saturation),
        line("Effect Volume", input.effectA.volume),
        line("Effect Deinterlace", input.effectV.deinterlace),
        line("Crop H", input.crop.height),
        line("Crop W", input.crop.width),
        line("Crop X", input.crop.x),
        line("Crop Y", input.crop.y),
        line("Mark Transparency", input.watermark.transparency),
        line("Mark W", input.watermark.width),
        line("Mark X", input.watermark.x),
        line("Mark Y", input.watermark.y),
        line("Mark File", input.watermark.file.toString()),
        line("Zoom", input.crop.zoomMode),
    };
}

} // namespace

ItemProperties ItemProperties::of(const CIInput& input)
{
    ItemProperties properties;
    if (const AVVideoInfo* video = input.GetFirstEnabledVideoInfo())
        properties.video = videoTexts(*video);
    for (int stream = 0; stream < input.GetAudioStreamCount(); ++stream) {
        // Streams without information are skipped, so the list's positions can differ from the
        // stream indices. With nothing for stream 1 of three, stream 2 is exported as "Audio
        // Stream#2".
        if (const AVAudioInfo* audio = input.GetAudioInfo(stream))
            properties.audioStreams << audioTexts(*audio);
    }
    properties.settingLines = settingLinesOf(input);
    return properties;
}

QStringList ItemProperties::exportLines() const
{
    // These four lines are written even when the input has no video, with nothing after the tab.
    // The aspect ratio is not among them.
    QStringList lines = {line("Video Encoder", video.encoder), line("Resolution", video.resolution),
                         line("Frame Rate", video.frameRate), line("Video Bitrate", video.bitrate)};
    int number = 0;
    for (const Audio& audio : audioStreams) {
        lines << QString("Audio Stream#%1").arg(++number) << line("Audio Encoder", audio.encoder)
              << line("Sample Rate", audio.sampleRate) << line("Channels", audio.channels)
              << line("Audio Bitrate", audio.bitrate);
    }
    return lines + settingLines;
}
