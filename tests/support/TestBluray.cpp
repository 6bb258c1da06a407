/*
 * Builds a small BDMV folder around streams that ffmpeg encodes. makeBluray() first has each
 * clip's stream written and measured, and keeps the ticks, packets and stream ids, since the clip
 * tables and the playlists repeat them. The tables are byte strings put together from the small
 * helpers at the top, with table() working out where the sections lie. A stream has to be measured
 * and copied before it is scrambled, because scrambling overwrites it in place.
 */
#include "support/TestDiscs.h"

#include "support/TestMain.h"

#include <QFileInfo>
#include <QRect>

namespace TestSupport {

namespace {

constexpr QSize FrameSize(320, 180);
constexpr int FrameRate = 24;
// Half the 90 kHz clock of MPEG timestamps, so those are halved on the way in and doubled for the
// subtitles.
constexpr int TicksPerSecond = 45000;
constexpr int PacketSize = 192;
constexpr int VideoId = 0x1011;

// The tables are made of big-endian numbers, zeros, and blocks that begin with their length.
QByteArray number(int bytes, quint64 value)
{
    QByteArray result;
    // The highest byte goes first: number(2, 0x1011) gives 0x10, then 0x11. Higher bits that do
    // not fit are dropped.
    while (bytes-- > 0)
        result += char(value >> 8 * bytes);
    return result;
}

QByteArray zeros(int count)
{
    return {count, '\0'};
}

QByteArray block(int lengthBytes, const QByteArray& content)
{
    // The length does not count its own bytes.
    return number(lengthBytes, content.size()) + content;
}

QByteArray fileNumber(int value)
{
    return QByteArray::number(value).rightJustified(5, '0');
}

// A table file: its signature, where each section but the first begins, and the sections.
QByteArray table(const QByteArray& signature, const QByteArrayList& sections)
{
    // Signature and version take 8 bytes, which leaves room for eight addresses of 4. More would
    // push the body away from where the addresses say it is.
    constexpr int HeaderSize = 40;
    QByteArray header = signature + "0200";
    QByteArray body;
    for (const QByteArray& section : sections) {
        // Even an empty section adds its 4 bytes of length, so the body is empty for the first
        // section only.
        if (!body.isEmpty())
            header += number(4, HeaderSize + body.size());
        body += block(4, section);
    }
    return header.leftJustified(HeaderSize, '\0') + body;
}

QByteArray subtitleSegment(double seconds, int type, const QByteArray& content)
{
    return "PG" + number(4, qRound(seconds * 2 * TicksPerSecond)) + zeros(4) + number(1, type) + block(2, content);
}

QByteArray subtitleStream(const QList<DiscSubtitle>& subtitles)
{
    enum Segment { Palette = 0x14, Picture = 0x15, Composition = 0x16, Window = 0x17, End = 0x80 };
    // 53 x 30 pixels, with the top left corner at (134, 139).
    QRect box({}, FrameSize / 6);
    box.moveCenter(QPoint(SubtitleX * FrameSize.width(), SubtitleY * FrameSize.height()));
    const QByteArray place = number(2, box.x()) + number(2, box.y());
    const QByteArray size = number(2, box.width()) + number(2, box.height());
    const QByteArray frame = number(2, FrameSize.width()) + number(2, FrameSize.height()) + '\x10' + zeros(2);
    // Each line is 53 bytes of colour 1, one for a pixel, and two zeros that end it. That makes 30
    // x 55 = 1650 bytes, few enough for one segment, whose length has only two bytes.
    const QByteArray lines = (QByteArray(box.width(), '\1') + zeros(2)).repeated(box.height());
    const QByteArray orange = QByteArray::fromHex("01 92 c1 35 ff");

    QByteArray stream;
    for (const auto& [start, end, forced] : subtitles) {
        stream += subtitleSegment(start, Composition,
                                  frame + '\x80' + zeros(2) + '\1' + zeros(3) + number(1, forced ? 0x40 : 0) + place);
        stream += subtitleSegment(start, Window, '\1' + zeros(1) + place + size);
        stream += subtitleSegment(start, Palette, zeros(2) + orange);
        stream += subtitleSegment(start, Picture, zeros(3) + '\xc0' + block(3, size + lines));
        stream += subtitleSegment(start, End, {});
        // A composition without a picture clears the screen; otherwise the box would stay after
        // its end.
        stream += subtitleSegment(end, Composition, frame + zeros(4));
        stream += subtitleSegment(end, End, {});
    }
    return stream;
}

struct Stream
{
    int id;
    // The tables pad this to 21 or 5 bytes but do not cut it, so it must not be longer than 5.
    QByteArray coding;
};

struct KeyFrame
{
    qint64 ticks;
    qint64 packet;
};

struct WrittenClip
{
    QList<Stream> streams; // Video, audio, subtitles.
    int audioCount = 0;
    QList<KeyFrame> keyFrames;
    qint64 packets = 0;
    qint64 start = 0; // Ticks.
    qint64 end = 0;
};

void makeStreamFile(const QString& path, const DiscClip& source)
{
    const QString folder = newFolder();
    Clip clip = source.clip;
    clip.size = FrameSize;
    clip.frameRate = FrameRate;
    clip.options = QString("-c:v libx264 -preset veryfast -g 24 -sc_threshold 0 -c:a pcm_s16le").split(' ');

    QStringList arguments{"-copyts", "-i", makeClip(folder + "/clip.mov", clip)};
    if (!source.subtitles.isEmpty())
        arguments << "-i" << writeFile(folder + "/subtitles.sup", subtitleStream(source.subtitles));
    // Without a map, ffmpeg would pick a single audio stream. The result goes to the standard
    // output, so no extension can tell the format.
    arguments << QString(source.subtitles.isEmpty() ? "-map 0" : "-map 0 -map 1").split(' ')
              << QString("-c copy -c:a ac3 -b:a 64k -output_ts_offset 600 -f mpegts -mpegts_m2ts_mode 1 -").split(' ');
    writeFile(path, runFfmpeg(arguments));
}

QList<KeyFrame> keyFramesOf(const QString& path)
{
    const QByteArray listing = runProgram(
        "ffprobe", QString("-v error -select_streams v -show_entries packet=pts,pos,flags -of csv=p=0").split(' ')
                       << "file:" + path);
    QList<KeyFrame> keyFrames;
    for (const QByteArray& line : listing.split('\n')) {
        const QByteArrayList fields = line.split(',');
        // The last line is empty, and value() answers an empty field for it. A line of
        // "54000000,384,K__" gives tick 27000000 and packet 2.
        if (fields.value(2).startsWith('K'))
            keyFrames.append({fields[0].toLongLong() / 2, fields[1].toLongLong() / PacketSize});
    }
    return keyFrames;
}

WrittenClip writeStream(const QString& path, const DiscClip& source, const QStringList& languages)
{
    makeStreamFile(path, source);

    WrittenClip clip;
    clip.audioCount = int(source.clip.tones.size());
    clip.streams.append({VideoId, "\x1b\x52\x30"});
    for (int i = 0; i < clip.audioCount; ++i)
        clip.streams.append({0x1100 + i, "\x81\x11" + languages.value(i, "und").toLatin1()});
    if (!source.subtitles.isEmpty())
        clip.streams.append({0x1200, '\x90' + QByteArray("eng")});
    clip.keyFrames = keyFramesOf(path);
    clip.packets = QFileInfo(path).size() / PacketSize;
    // Needs at least one key frame. The end comes from the length asked for, not from the file: 2
    // s add 90000 ticks.
    clip.start = clip.keyFrames.first().ticks;
    clip.end = clip.start + qRound(source.clip.seconds * TicksPerSecond);
    return clip;
}

// With one coarse entry for each fine one.
QByteArray keyFrameIndex(const QList<KeyFrame>& keyFrames)
{
    QByteArray coarse;
    QByteArray fine;
    const quint64 count = keyFrames.size();
    for (quint64 i = 0; i < count; ++i) {
        // A time is split over both tables: the coarse entry has its bits from 18 up, the fine one
        // bits 8 to 18. Tick 27000000 gives 102 and 1020. The coarse entry also holds the index of
        // its fine one, here the same i, and the packet number, of which the fine entry repeats
        // the low 17 bits.
        const auto [ticks, packet] = keyFrames[i];
        coarse += number(4, i << 14 | ticks >> 18) + number(4, packet);
        fine += number(4, 1 << 28 | (ticks >> 8 & 0x7ff) << 17 | (packet & 0x1ffff));
    }
    // Counted from behind the first 2 bytes: 2 + 2 + 6 + 4. The offset of the fine table counts
    // from the map, and so includes its own 4 bytes.
    constexpr int MapStart = 14;
    return number(2, 1) + number(2, 1) + number(2, VideoId) + number(6, 1ULL << 34 | count << 18 | count)
           + number(4, MapStart) + number(4, 4 + coarse.size()) + coarse + fine;
}

// Tells where the program of the second view is: in the only entry of the table's extension.
QByteArray stereoExtension(const QByteArray& program)
{
    // Counted from the section's length, which table() puts in front: 4 bytes, then the 20 up to
    // the data.
    constexpr int EntryStart = 24;
    constexpr int StereoGroup = 2;
    constexpr int StereoProgram = 5;
    const QByteArray data = block(4, program);
    return number(4, EntryStart) + zeros(3) + number(1, 1) + number(2, StereoGroup) + number(2, StereoProgram)
           + number(4, EntryStart) + number(4, data.size()) + data;
}

QByteArray clipTable(const WrittenClip& clip, bool stereo)
{
    const QByteArray general = number(4, 0x0101) + zeros(4) + number(4, 6000000) + number(4, clip.packets) + zeros(128)
                               + block(2, "\x80HDMV" + zeros(25));
    const QByteArray sequence = number(2, 1) + zeros(4) + number(2, 0x0100) + number(2, 0x1001) + zeros(4)
                                + number(4, clip.start) + number(4, clip.end);
    QByteArray program = number(2, 1) + zeros(4) + number(2, 0x0100) + number(1, clip.streams.size()) + zeros(1);
    for (const Stream& stream : clip.streams)
        program += number(2, stream.id) + block(1, stream.coding.leftJustified(21, '\0'));
    // A section is found by the place of its address in the header, so the empty one has to keep
    // the fifth place.
    QByteArrayList sections{general, sequence, program, keyFrameIndex(clip.keyFrames), {}};
    if (stereo)
        sections << stereoExtension(program);
    return table("HDMV", sections);
}

QByteArray playItem(int clipNumber, const WrittenClip& clip, qint64 in, qint64 out)
{
    // With two tones and subtitles there are 4 streams, and 4 - 1 - 2 leaves 1 for the subtitles.
    // The entries below must follow in that order.
    QByteArray streams =
        zeros(2) + '\1' + number(1, clip.audioCount) + number(1, clip.streams.size() - 1 - clip.audioCount) + zeros(9);
    for (const Stream& stream : clip.streams)
        streams += block(1, '\1' + number(2, stream.id) + zeros(6)) + block(1, stream.coding.leftJustified(5, '\0'));
    return block(2, fileNumber(clipNumber) + "M2TS" + number(2, 1) + zeros(1) + number(4, in) + number(4, out)
                        + zeros(12) + block(2, streams));
}

QByteArray playlistTable(const QByteArrayList& items)
{
    return table("MPLS",
                 {number(2, 1) + zeros(12), zeros(2) + number(2, items.size()) + zeros(2) + items.join(), zeros(2)});
}

// Its first play, its top menu and its one title all name the first movie object.
QByteArray indexTable()
{
    const QByteArray object = number(4, 0x40000000) + zeros(8);
    return table("INDX", {zeros(34), object + object + number(2, 1) + object});
}

// One movie object, without commands: the list of playlists does not depend on them.
QByteArray movieObjectTable()
{
    return table("MOBJ", {zeros(4) + number(2, 1) + zeros(2) + number(2, 0)});
}

// Each unit of 32 packets keeps its first bytes readable, and says that it is protected.
void scramble(const QString& path)
{
    constexpr int UnitSize = 32 * PacketSize;
    constexpr int ClearBytes = 16;
    QByteArray stream = readFile(path);
    quint32 noise = 1;
    for (qsizetype unit = 0; unit + UnitSize <= stream.size(); unit += UnitSize) {
        stream[unit] = char(stream[unit] | 0xc0);
        for (int i = ClearBytes; i < UnitSize; ++i) {
            noise = noise * 1664525 + 1013904223;
            // The low bits of such a generator repeat after a few steps, so the top byte is used.
            stream[unit + i] = char(noise >> 24);
        }
    }
    writeFile(path, stream);
}

} // namespace

QString makeBluray(const QString& root, const Bluray& disc)
{
    const QString folder = root + "/BDMV/";
    writeFile(folder + "index.bdmv", indexTable());
    writeFile(folder + "MovieObject.bdmv", movieObjectTable());

    QMap<int, WrittenClip> clips;
    for (const int clip : disc.clips.keys()) {
        const QString stream = folder + "STREAM/" + fileNumber(clip) + ".m2ts";
        clips[clip] = writeStream(stream, disc.clips[clip], disc.languages);
        const bool stereo = disc.stereoClips.contains(clip);
        writeFile(folder + "CLIPINF/" + fileNumber(clip) + ".clpi", clipTable(clips[clip], stereo));
        if (stereo)
            writeFile(folder + "STREAM/SSIF/" + fileNumber(clip) + ".ssif", readFile(stream));
        if (disc.encrypted)
            scramble(stream);
    }
    if (disc.encrypted) {
        for (const char* name : {"Unit_Key_RO.inf", "MKB_RO.inf", "Content000.cer"})
            writeFile(root + "/AACS/" + name, QByteArray(64, '\x5a'));
    }
    for (const int playlist : disc.playlists.keys()) {
        QByteArrayList items;
        for (const int number : disc.playlists[playlist]) {
            // The number must be one of the disc's clips: for another, the map would add an empty
            // one that starts and ends at 0.
            const WrittenClip& clip = clips[number];
            const auto [from, to] = disc.excerpts.value(playlist);
            // Without an excerpt both seconds are 0, which plays the whole clip. From 1 to 2 in a
            // clip that starts at 27000000 gives 27045000 to 27090000.
            const qint64 out = to > 0 ? clip.start + to * TicksPerSecond : clip.end;
            items << playItem(number, clip, clip.start + from * TicksPerSecond, out);
        }
        writeFile(folder + "PLAYLIST/" + fileNumber(playlist) + ".mpls", playlistTable(items));
    }
    return root;
}

} // namespace TestSupport
