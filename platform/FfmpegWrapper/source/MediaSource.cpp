#include "FfmpegWrapper/source/MediaSource.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "FfmpegWrapper/disc/BlurayDisc.h"
#include "FfmpegWrapper/disc/DiscTables.h"
#include "FfmpegWrapper/disc/DvdVideoFiles.h"
#include "FfmpegWrapper/source/Demuxer.h"

#include <QFileInfo>

#include <algorithm>

namespace Engine {

namespace {

// The name of the demuxer that FFmpeg would choose; empty when none knows the file.
QString detectFormat(const QString& url, const QString& suffix)
{
    silenceFfmpeg();
    AVIOContext* opened = nullptr;
    if (avio_open(&opened, QFile::encodeName(url).constData(), AVIO_FLAG_READ) < 0)
        return {};
    const AvPtr<AVIOContext> file(opened);

    // Of the name only the suffix is a hint; the rest might be read as a pattern for a series of pictures.
    const QByteArray hint = "file." + suffix.toUtf8();
    const AVInputFormat* format = nullptr;
    if (av_probe_input_buffer2(file.get(), &format, hint.constData(), nullptr, 0, 0) < 0)
        return {};
    return QString::fromLatin1(format->name).section(',', 0, 0);
}

// Such a file is a list of other files or of network addresses, whatever its own name suggests.
bool opensOtherSources(const QString& format)
{
    static const QStringList formats{"avisynth", "concat", "dash", "hls",         "imf",    "mlv",
                                     "rtp",      "rtsp",   "sdp",  "vapoursynth", "vobsub", "webm_dash_manifest"};
    return formats.contains(format);
}

std::optional<MediaSource> resolveFile(const QString& path)
{
    // Reading a pipe or a device may never end.
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;

    MediaSource source;
    source.url = "file:" + path;
    source.format = detectFormat(source.url, file.suffix());
    if (source.format.isEmpty() || opensOtherSources(source.format))
        return std::nullopt;

    source.options.insert("protocol_whitelist", "file");
    if (source.format == "image2")
        source.options.insert("pattern_type", "none");
    if (source.format == "mpeg" || source.format == "mpegts")
        source.seekMargin = MediaSource::MpegSeekMargin;
    return source;
}

std::optional<MediaSource> sourceOf(const std::optional<Programme>& programme)
{
    return programme ? programme->toMediaSource() : std::nullopt;
}

// Those held where they are of the disc; otherwise they are read, and kept for the caller. Held ones that the disc
// no longer matches give nothing, so that another disc is not read by them.
class TablesOfDisc
{
public:
    TablesOfDisc(const QString& root, const std::shared_ptr<const DiscTables>& held,
                 const std::function<bool()>& canceled)
        : m_key(discKey(root))
        , m_held(held && held->root == m_key ? held : nullptr)
        , m_canceled(canceled)
    {}

    std::shared_ptr<const DvdDisc> dvd()
    {
        if (m_held && m_held->dvd)
            return m_held->dvd->isCurrent() ? m_held->dvd : nullptr;
        return keep(DiscTables{m_key, DvdDisc::read(m_key, {}, m_canceled), nullptr}).dvd;
    }

    std::shared_ptr<const BlurayDisc> bluray()
    {
        if (m_held && m_held->bluray)
            return m_held->bluray->isCurrent() ? m_held->bluray : nullptr;
        return keep(DiscTables{m_key, nullptr, BlurayDisc::read(m_key, m_canceled)}).bluray;
    }

    std::shared_ptr<const DiscTables> used() const { return m_held; }

private:
    const DiscTables& keep(DiscTables tables)
    {
        if (tables.dvd || tables.bluray)
            m_held = std::make_shared<const DiscTables>(std::move(tables));
        return m_held ? *m_held : m_none;
    }

    QString m_key;
    std::shared_ptr<const DiscTables> m_held;
    std::function<bool()> m_canceled;
    DiscTables m_none;
};

std::optional<MediaSource> resolveDvd(const SourceAddress& address, TablesOfDisc& tables)
{
    const std::shared_ptr<const DvdDisc> disc = tables.dvd();
    const std::optional<DvdTitle> title = disc ? disc->title(address.number) : std::nullopt;
    if (!title)
        return std::nullopt;
    const bool whole = address.chapter == SourceAddress::NoNumber;
    const DvdVideoFiles files(address.path, title->titleSet);
    return sourceOf(whole ? files.programme(*title) : files.programme(*title, address.chapter - 1));
}

std::optional<MediaSource> resolvePlaylist(const SourceAddress& address, TablesOfDisc& tables)
{
    const std::shared_ptr<const BlurayDisc> disc = tables.bluray();
    const BlurayDisc::Playlist* playlist = disc ? disc->playlist(address.number) : nullptr;
    return playlist ? playlist->programme.toMediaSource() : std::nullopt;
}

std::optional<MediaSource> resolveBlurayFile(const SourceAddress& address, TablesOfDisc& tables)
{
    if (isBlurayRecording(address.path))
        return resolveFile(DiscPaths::blurayStreamFile(address.path, address.number));
    const std::shared_ptr<const BlurayDisc> disc = tables.bluray();
    return sourceOf(disc ? disc->streamFile(address.number) : std::nullopt);
}

// Key frames follow each other closely on a disc, but may be any distance apart in a file.
double marginBefore(const MediaSource& source, double start)
{
    if (source.origin || start <= source.seekMargin)
        return source.seekMargin;

    const std::unique_ptr<Demuxer> demuxer = Demuxer::open(source);
    if (!demuxer)
        return source.seekMargin;
    const AVFormatContext& context = demuxer->context();
    AVStream** const end = context.streams + context.nb_streams;
    AVStream** const video = std::find_if(context.streams, end, [](const AVStream* stream) {
        return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    });
    if (video == end)
        return source.seekMargin;

    AVStreamInfo stream;
    stream.index = (*video)->index;
    demuxer->select(stream);
    return source.seekMargin + (demuxer->seek(start) ? start - demuxer->landing() : 0);
}

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 6);
}

} // namespace

std::optional<MediaSource> MediaSource::resolve(const QString& address, const std::shared_ptr<const DiscTables>& held,
                                                std::shared_ptr<const DiscTables>* used,
                                                const std::function<bool()>& canceled)
{
    const SourceAddress parsed = SourceAddress::parse(address);
    TablesOfDisc tables(parsed.path, held, canceled);
    std::optional<MediaSource> source;
    switch (parsed.kind) {
    case SourceAddress::File:
        return resolveFile(parsed.path);
    case SourceAddress::Dvd:
        source = resolveDvd(parsed, tables);
        break;
    case SourceAddress::BDPlaylist:
        source = resolvePlaylist(parsed, tables);
        break;
    case SourceAddress::BDFile:
        source = resolveBlurayFile(parsed, tables);
        break;
    case SourceAddress::BDPlaylist3D: // FFmpeg cannot decode the second eye.
    case SourceAddress::BDFile3D:
    case SourceAddress::Library:
        break;
    }
    if (used)
        *used = tables.used();
    return source;
}

std::optional<MediaSource> MediaSource::resolve(const CIInputFile& file, const std::function<bool()>& canceled)
{
    return resolve(file.name.toString(), file.mediaInfo.discTables, nullptr, canceled);
}

QStringList MediaSource::programArguments(double start) const
{
    QStringList arguments{"-f", format};
    for (auto option = options.cbegin(); option != options.cend(); ++option)
        arguments << '-' + option.key() << option.value();

    if (origin)
        arguments << QStringList{"-seek_timestamp", "1"};
    if (origin || start > 0) {
        // The program drops what comes before time 0, and the offset moves that from where it seeks to the start.
        const double margin = seekMargin > 0 ? marginBefore(*this, start) : 0;
        arguments << "-ss" << secondsText(origin.value_or(0) + start - margin);
        if (margin > 0)
            arguments << "-itsoffset" << secondsText(-margin);
    }
    return arguments << "-i" << url;
}

QString MediaSource::streamSelector(const AVStreamInfo& stream) const
{
    return streamsById ? "i:" + QString::number(stream.id) : QString::number(stream.index);
}

} // namespace Engine
