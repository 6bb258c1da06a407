/*
 * Turns DVD titles and Blu-ray playlists into bytes and back, for the reports that pass between
 * the reading program and the engine. Each pair of operators must name the same fields in the same
 * order, since the stream carries no field names. A list goes as a 32-bit count and then its
 * items, and the reading side takes each count through readCount() with a limit from this file.
 * Whoever reads must look at the stream's status afterwards, as the operators themselves report no
 * failure.
 */
#include "FfmpegWrapper/disc/DiscReports.h"

namespace Engine {

namespace {

// As many as a disc's tables can hold.
constexpr qint32 MostParts = 999;
constexpr qint32 MostCells = 255 * 99;
constexpr qint32 MostAudioStreams = 8;
constexpr qint32 MostSubtitleStreams = 32;

} // namespace

QDataStream& operator<<(QDataStream& stream, const DvdTitle& title)
{
    // The casts fix the width in the stream: size() has 64 bits on a 64-bit system and would fill
    // eight bytes where the reader takes four. A title of two parts with 3 and 1 cells goes as id,
    // title set, 2, 3, three cells, 1, one cell.
    stream << qint32(title.id) << qint32(title.titleSet) << qint32(title.parts.size());
    for (const DvdTitle::Part& part : title.parts) {
        stream << qint32(part.size());
        for (const DvdCell& cell : part) {
            stream << cell.firstSector << cell.lastSector << cell.lastGroupSector << cell.duration
                   << cell.continuesPrevious << cell.interleaved;
        }
    }
    stream << title.frameSize << qint32(title.audioStreams.size());
    for (const DVDAudioInfo& audio : title.audioStreams)
        stream << qint32(audio.id) << qint32(audio.format) << audio.language;
    stream << qint32(title.subtitleStreams.size());
    for (const CI_Subtitle& subtitle : title.subtitleStreams)
        stream << qint32(subtitle.id) << subtitle.language;
    // No count goes ahead of the palette: the reader fills the entries that a new DvdTitle has, so
    // both sides must agree on their number.
    for (const quint32 colour : title.palette)
        stream << colour;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, DvdTitle& title)
{
    using DiscReader::readCount;
    // The lists below are appended to, so anything the caller's title held before would otherwise
    // stay in front.
    title = DvdTitle();
    qint32 id = 0;
    qint32 titleSet = 0;
    stream >> id >> titleSet;
    title.id = id;
    title.titleSet = titleSet;
    for (qint32 p = readCount(stream, MostParts); p > 0; --p) {
        DvdTitle::Part part;
        // The limit, 255 * 99 = 25245, holds for one part, not for the whole title.
        for (qint32 c = readCount(stream, MostCells); c > 0; --c) {
            DvdCell cell;
            stream >> cell.firstSector >> cell.lastSector >> cell.lastGroupSector >> cell.duration
                >> cell.continuesPrevious >> cell.interleaved;
            part.append(cell);
        }
        title.parts.append(part);
    }
    stream >> title.frameSize;
    for (qint32 a = readCount(stream, MostAudioStreams); a > 0; --a) {
        qint32 streamId = 0;
        qint32 format = 0;
        DVDAudioInfo audio;
        stream >> streamId >> format >> audio.language;
        audio.id = streamId;
        audio.format = format;
        title.audioStreams.append(audio);
    }
    for (qint32 s = readCount(stream, MostSubtitleStreams); s > 0; --s) {
        qint32 streamId = 0;
        CI_Subtitle subtitle;
        stream >> streamId >> subtitle.language;
        subtitle.id = streamId;
        title.subtitleStreams.append(subtitle);
    }
    for (quint32& colour : title.palette)
        stream >> colour;
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const BlurayDisc::Playlist& playlist)
{
    return stream << playlist.programme << playlist.stereo;
}

QDataStream& operator>>(QDataStream& stream, BlurayDisc::Playlist& playlist)
{
    return stream >> playlist.programme >> playlist.stereo;
}

} // namespace Engine
