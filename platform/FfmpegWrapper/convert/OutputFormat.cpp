#include "FfmpegWrapper/convert/OutputFormat.h"

#include "FfmpegWrapper/COOutput.h"
#include "FfmpegWrapper/source/AvTypes.h"

#include <QProcess>
#include <QRegularExpression>

namespace Engine {

namespace {

const AVCodec* encoderFor(const QString& name, AVCodecID fallback)
{
    if (name.isEmpty())
        return avcodec_find_encoder(fallback);
    // As in the ffmpeg program, a name is that of an encoder, or else that of a format, such as "h264".
    const QByteArray text = name.toUtf8();
    const AVCodec* encoder = avcodec_find_encoder_by_name(text.constData());
    const AVCodecDescriptor* format = avcodec_descriptor_get_by_name(text.constData());
    return encoder || !format ? encoder : avcodec_find_encoder(format->id);
}

// The codec that the program takes for the stream of that type, 'v' or 'a', where the profile's options come after the
// format's own: the name of the last that they choose, or the format's. Nothing where an option chooses one for streams
// that it names by their place or by something else, since the choice for this one is then not known here.
std::optional<QString> chosenCodec(const QStringList& options, char type, const QString& formatsOwn)
{
    static const QRegularExpression choice("^-(?:c|codec|([va])codec)(?::(.*))?$");
    QString chosen = formatsOwn;
    for (qsizetype i = 0; i + 1 < options.size(); ++i) {
        const QRegularExpressionMatch match = choice.match(options[i]);
        if (!match.hasMatch())
            continue;
        const QString named = match.captured(1) + match.captured(2);
        // One picture and one sound are written, so that the first stream of a type is the only one.
        const QString specifier = named.endsWith(":0") ? named.chopped(2) : named;
        const QString ownTypes = type == 'v' ? "vV" : "a";
        if (specifier.isEmpty() || (specifier.size() == 1 && ownTypes.contains(specifier)))
            chosen = options[++i];
        else if (ownTypes.contains(specifier.front()) || !QString("vVasdt").contains(specifier.front()))
            return std::nullopt;
    }
    return chosen;
}

// Whether the options ask for a copy of streams that they name by their place, or in another way than by their type.
bool copiesByPlace(const QStringList& options)
{
    static const QRegularExpression choice("^-(?:c|codec):(.+)$");
    for (qsizetype i = 0; i + 1 < options.size(); ++i) {
        const QRegularExpressionMatch match = choice.match(options[i]);
        if (match.hasMatch() && options[i + 1] == "copy" && !QString("vVasdt").contains(match.captured(1).front()))
            return true;
    }
    return false;
}

// The muxers that write a picture only as the cover of the sound, which a converted picture is not: they drop it, as
// one ffmpeg command shows, unless the AIFF muxer is told to write tags, which keep the first picture.
bool dropsPictures(const QString& muxer, const QStringList& options)
{
    if (muxer == "flac")
        return true;
    if (muxer != "aiff")
        return false;
    const qsizetype tags = options.lastIndexOf("-write_id3v2");
    static const QStringList yes{"1", "true", "yes", "y", "on"};
    return tags < 0 || tags + 1 == options.size() || !yes.contains(options[tags + 1].toLower());
}

void addOption(QStringList& options, const char* name, const QString& value)
{
    if (!value.isEmpty())
        options << name << value;
}

void addOption(QStringList& options, const char* name, int value)
{
    if (value > 0)
        addOption(options, name, QString::number(value));
}

} // namespace

std::optional<OutputFormat> OutputFormat::of(const COOutput& output, const QString& targetPath)
{
    silenceFfmpeg();
    const QByteArray name = output.formatName.toString().toUtf8();
    const AVOutputFormat* muxer = name.isEmpty() ? av_guess_format(nullptr, targetPath.toUtf8().constData(), nullptr)
                                                 : av_guess_format(name.constData(), nullptr, nullptr);
    if (!muxer || muxer->flags & AVFMT_NOFILE)
        return std::nullopt;

    const QStringList options = QProcess::splitCommand(output.options.toString());
    OutputFormat format;
    format.muxer = QString::fromLatin1(muxer->name).section(',', 0, 0);
    // The program heeds "-vn", "-an" and "-sn" only for streams that it maps from a source, and every stream here comes
    // from the graph, so that they are honoured by leaving that kind out.
    format.takesVideo = !output.isAudioOnly() && !options.contains("-vn") && !dropsPictures(format.muxer, options)
                        && (muxer->video_codec != AV_CODEC_ID_NONE || !output.videoCodec.isEmpty());
    format.takesAudio =
        !options.contains("-an") && (muxer->audio_codec != AV_CODEC_ID_NONE || !output.audioCodec.isEmpty());
    format.takesSubtitles = !options.contains("-sn");
    const auto encoderOf = [&options](char type, const QString& formatsOwn, AVCodecID fallback) {
        const std::optional<QString> name = chosenCodec(options, type, formatsOwn);
        return name ? encoderFor(*name, fallback) : nullptr;
    };

    addOption(format.videoOptions, "-c:v", output.videoCodec.toString());
    addOption(format.videoOptions, "-b:v", output.videoBitRate);
    // Left alone, an encoder follows a 10-bit or 4:4:4 source into a variant that few players can show.
    const AVCodec* encoder = format.pictureEncoder = encoderOf('v', output.videoCodec.toString(), muxer->video_codec);
    if (encoder && encoder->pix_fmts && encoder->pix_fmts[0] == AV_PIX_FMT_YUV420P)
        addOption(format.videoOptions, "-pix_fmt", "yuv420p");

    addOption(format.audioOptions, "-c:a", output.audioCodec.toString());
    addOption(format.audioOptions, "-b:a", output.audioBitRate);
    addOption(format.audioOptions, "-ar", output.sampleRate);
    addOption(format.audioOptions, "-ac", output.channels);
    // AAC can describe any other placing of the speakers, such as AC-3's "5.1(side)", but few players understand it.
    const AVCodec* soundEncoder = format.soundEncoder =
        encoderOf('a', output.audioCodec.toString(), muxer->audio_codec);
    if (soundEncoder && soundEncoder->id == AV_CODEC_ID_AAC && output.channels <= 0)
        format.soundFilter = "aformat=channel_layouts=mono|stereo|3.0|4.0|5.0|5.1|7.1";

    const auto copies = [&options](char type, const QString& formatsOwn) {
        return chosenCodec(options, type, formatsOwn) == QStringLiteral("copy");
    };
    format.copiesAStream = (format.takesVideo && copies('v', output.videoCodec.toString()))
                           || (format.takesAudio && copies('a', output.audioCodec.toString()))
                           || copiesByPlace(options);
    return format;
}

QString frameRateText(int framesPer1000Seconds)
{
    const double television = framesPer1000Seconds * 1.001;
    const int whole = qRound(television / 1000);
    if (framesPer1000Seconds % 1000 != 0 && whole % 6 == 0 && qAbs(television - whole * 1000.0) < 1)
        return QString("%1/1001").arg(whole * qint64(1000));
    return QString("%1/1000").arg(framesPer1000Seconds);
}

} // namespace Engine
