#include "FfmpegWrapper/disc/Programme.h"

#include "FfmpegWrapper/disc/ReaderProtocol.h"

#include <QDataStream>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

// FFmpeg has no demuxer for discs, so a programme becomes a script for its concat demuxer, which makes one timeline of
// the runs. The script travels inside a "data:" URL.

namespace Engine {

namespace {

// Left to itself the demuxer starts a run with its earliest packet, which is sound that belongs before the picture.
// An in point pins the run to the tables' time instead. It also causes a seek, which would lose the first pictures if
// it did not aim this many seconds before them, and before the group of pictures that they may be decoded from.
constexpr double Lead = 2;

QByteArray quoted(QByteArray text)
{
    return '\'' + text.replace('\'', R"('\'')") + '\'';
}

QByteArray dataUrl(const QByteArray& text)
{
    return "data:text/plain;base64," + text.toBase64();
}

QByteArray seconds(double value)
{
    return QByteArray::number(value, 'f', 6);
}

// Always as a list, since only there may a path hold any character, line ends and '|' included.
QByteArray urlOf(const Programme::Run& run)
{
    QByteArrayList list;
    for (const Programme::Extent& extent : run.extents) {
        list << quoted("subfile,,start," + QByteArray::number(extent.begin) + ",end," + QByteArray::number(extent.end)
                       + ",,:file:" + QFile::encodeName(extent.file));
    }
    return "concatf:" + dataUrl(list.join('\n'));
}

QByteArray declaration(const Programme::Stream& stream)
{
    QByteArray lines = "stream\nexact_stream_id " + QByteArray::number(stream.id) + '\n';
    if (!stream.language.isEmpty())
        lines += "stream_meta language " + stream.language.toLatin1() + '\n';
    return lines;
}

QByteArray scriptOf(const Programme& programme)
{
    QByteArray script = "ffconcat version 1.0\n";
    for (const Programme::Stream& stream : programme.videoStreams + programme.audioStreams)
        script += declaration(stream);
    // The first subtitle may come long after FFmpeg has stopped looking for streams.
    for (const Programme::Stream& stream : programme.subtitleStreams) {
        script += declaration(stream) + "stream_codec " + programme.subtitleCodec.toLatin1() + '\n';
        if (!programme.subtitleHeader.isEmpty())
            script += "stream_extradata " + programme.subtitleHeader.toHex() + '\n';
    }
    for (const Programme::Run& run : programme.runs) {
        script += "file " + urlOf(run) + '\n';
        script += "option format_whitelist " + programme.format.toLatin1() + '\n';
        script += "inpoint " + seconds(run.firstTimestamp - Lead) + '\n';
        script += "duration " + seconds(run.duration) + '\n';
    }
    return script;
}

bool isPresent(const Programme::Extent& extent)
{
    const QFileInfo file(extent.file);
    return extent.begin < extent.end && file.isFile() && extent.end <= file.size();
}

} // namespace

double Programme::duration() const
{
    return std::accumulate(runs.begin(), runs.end(), 0.0,
                           [](double sum, const Run& run) { return sum + run.duration; });
}

std::optional<MediaSource> Programme::toMediaSource() const
{
    qint64 bytes = 0;
    for (const Run& run : runs) {
        if (run.extents.isEmpty() || !std::all_of(run.extents.begin(), run.extents.end(), isPresent))
            return std::nullopt;
        for (const Extent& extent : run.extents)
            bytes += extent.end - extent.begin;
    }
    if (duration() <= 0)
        return std::nullopt;

    MediaSource source;
    source.script = scriptOf(*this);
    source.url = QString::fromLatin1(dataUrl(source.script));
    source.format = "concat";
    source.options = {{"protocol_whitelist", "data,concatf,subfile,file"}, {"safe", "0"}, {"auto_convert", "0"}};
    source.streamsById = true;
    source.seekMargin = Lead + MediaSource::MpegSeekMargin;
    source.origin = Lead;
    source.length = duration();
    source.bitRate = qint64(double(bytes) * 8 / duration());
    return source;
}

namespace {

qint32 countFrom(QDataStream& stream)
{
    return DiscReader::readCount(stream);
}

void writeStreams(QDataStream& stream, const QList<Programme::Stream>& streams)
{
    stream << qint32(streams.size());
    for (const Programme::Stream& each : streams)
        stream << qint32(each.id) << each.language << each.formatName;
}

void readStreams(QDataStream& stream, QList<Programme::Stream>& streams)
{
    for (qint32 n = countFrom(stream); n > 0; --n) {
        Programme::Stream each;
        qint32 id = 0;
        stream >> id >> each.language >> each.formatName;
        each.id = id;
        streams.append(each);
    }
}

} // namespace

QDataStream& operator<<(QDataStream& stream, const Programme& programme)
{
    stream << programme.format << qint32(programme.runs.size());
    for (const Programme::Run& run : programme.runs) {
        stream << qint32(run.extents.size());
        for (const Programme::Extent& extent : run.extents)
            stream << extent.file << extent.begin << extent.end;
        stream << run.firstTimestamp << run.duration;
    }
    writeStreams(stream, programme.videoStreams);
    writeStreams(stream, programme.audioStreams);
    writeStreams(stream, programme.subtitleStreams);
    return stream << programme.subtitleCodec << programme.subtitleHeader;
}

QDataStream& operator>>(QDataStream& stream, Programme& programme)
{
    programme = Programme();
    stream >> programme.format;
    for (qint32 r = countFrom(stream); r > 0; --r) {
        Programme::Run run;
        for (qint32 e = countFrom(stream); e > 0; --e) {
            Programme::Extent extent;
            stream >> extent.file >> extent.begin >> extent.end;
            run.extents.append(extent);
        }
        stream >> run.firstTimestamp >> run.duration;
        programme.runs.append(run);
    }
    readStreams(stream, programme.videoStreams);
    readStreams(stream, programme.audioStreams);
    readStreams(stream, programme.subtitleStreams);
    return stream >> programme.subtitleCodec >> programme.subtitleHeader;
}

} // namespace Engine
