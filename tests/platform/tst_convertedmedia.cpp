/*
 * Converts small generated clips and then examines the written files with ffmpeg and ffprobe:
 * stream properties, frames at given times, tones, durations and the order of packets. A test
 * fills a CIInput or copies one made in initTestCase, sets what it is about, converts through
 * MX_CONVERT or convert(), and compares. Expected values are fixed figures, such as a colour at a
 * fraction of the frame, or what a single ffmpeg command writes from the same source. The helpers
 * ahead of the class build unusual sources byte by byte and measure results.
 */
#include "support/Conversions.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QDataStream>
#include <QtEndian>

#include <algorithm>
#include <numeric>
#include <optional>

using namespace TestSupport;

namespace {

using Edit = std::function<void(CIInput&, COOutput&)>;

// A colour that is expected at a place, given in fractions of the frame.
struct Spot
{
    double x;
    double y;
    QColor colour;
};

// Holds characters with a meaning to shells, filter graphs or file name patterns, a leading dash
// and a letter outside ASCII. It names a source with subtitles, a watermark and a result, so a
// path that loses its quoting on the way makes a conversion fail.
const QString OddName = QString::fromUtf8("-it's a [b],c;d:e=f%d \\ \"$(g)\" \xc3\xbc");

// The mean difference between the brightness of pixels, which is 0 for the same picture.
double difference(const QImage& first, const QImage& second, const QPoint& offset = {})
{
    // A positive offset compares the picture with itself moved: with {0, 1} the pixel in row y is
    // set against the one in row y - 1. The loops begin at the offset so that no coordinate turns
    // negative. Without an offset the second picture must be at least as large as the first.
    double sum = 0;
    for (int y = offset.y(); y < first.height(); ++y) {
        for (int x = offset.x(); x < first.width(); ++x)
            sum += qAbs(qGray(first.pixel(x, y)) - qGray(second.pixel(QPoint(x, y) - offset)));
    }
    return sum / (first.width() * first.height());
}

int whitePixels(const QImage& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            count += looksLike(frame.pixelColor(x, y), Qt::white, 90);
    }
    return count;
}

// A Blu-ray subtitle stream: a white box of 48 x 32 in a canvas of 320 x 240, from second 1 at its lower left
// (16, 176), from 2 to 3 at its upper right, forced, and as wide as asked, ending at 304 across. As on many discs, the
// object that holds a box may be as wide as the canvas, and transparent beside the box.
QByteArray boxSubtitles(int laterWidth = 48, bool canvasWideObjects = false)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Writes one segment: two marker bytes, the time in units of 1/90000 s, a second time stamp
    // left at 0, the type, the length of the content and the content. QDataStream writes numbers
    // with the high byte first, as this format needs. Second 2 becomes 180000.
    const auto segment = [&](int second, quint8 type, const QByteArray& hex) {
        const QByteArray content = QByteArray::fromHex(hex);
        stream << quint16(0x5047) << quint32(second * 90000) << quint32(0) << type << quint16(content.size());
        stream.writeRawData(content.constData(), int(content.size()));
    };
    const auto hex = [](int value, int digits) { return QByteArray::number(value, 16).rightJustified(digits, '0'); };
    // Pixels of one entry of the palette, of which 0 is transparent.
    const auto run = [&hex](int length, int colour) -> QByteArray {
        // A run of no length must give no bytes at all, since a count of zero is what ends a line.
        if (length == 0)
            return {};
        // Lengths below 64 fit one byte, longer ones take two. The top bit says that a colour
        // follows, and the next one that the count is long. So run(48, 1) is 00 b0 01, run(16, 0)
        // is 00 10 and run(256, 0) is 00 41 00.
        const QByteArray count =
            length < 64 ? hex(length | (colour ? 0x80 : 0), 2) : hex(length | (colour ? 0xc000 : 0x4000), 4);
        return "00" + count + (colour ? hex(colour, 2) : QByteArray());
    };
    // Each second writes a complete set of segments, ended by 0x80. Seconds 0 and 3 list no
    // object, which leaves the canvas empty before the box first shows and takes the box away at
    // the end.
    for (const int second : {0, 1, 2, 3}) {
        const bool shown = second == 1 || second == 2;
        const int width = second == 1 ? 48 : laterWidth;
        const int left = second == 1 ? 16 : 304 - width;
        const int objectWidth = canvasWideObjects ? 320 : width;
        // The 40 marks the later box as forced. An object as wide as the canvas starts at column 0
        // and has the left margin inside its pixels; otherwise the object itself is placed at the
        // left margin. The row is 176 for the lower box and 16 for the upper one.
        const QByteArray object = "01 0000 00 " + QByteArray(second == 1 ? "00" : "40")
                                  + hex(canvasWideObjects ? 0 : left, 4) + hex(second == 1 ? 176 : 16, 4);
        segment(second, 0x16, "0140 00f0 10 0000 80 00 00" + (shown ? object : "00"));
        if (shown) {
            segment(second, 0x14, "00 00 01 eb 80 80 ff");
            // Each line is the runs of the transparent and the white, then its end.
            const QByteArray line = canvasWideObjects
                                        ? run(left, 0) + run(width, 1) + run(320 - left - width, 0) + "0000"
                                        : run(width, 1) + "0000";
            // The length counts the four bytes of width and height as well as the lines, and is
            // taken from the decoded bytes, not from the hex text. A box of 48 has lines of 00 b0
            // 01 00 00, so the length is 4 + 32 x 5 = 164, written 0000a4. The 0020 is the height
            // of 32.
            segment(second, 0x15,
                    "0000 00 c0 " + hex(4 + 32 * int(QByteArray::fromHex(line).size()), 6) + hex(objectWidth, 4)
                        + "0020" + line.repeated(32));
        }
        segment(second, 0x80, {});
    }
    return bytes;
}

// A script for a picture of 640 x 480, twice the size of the test's clip, with one line placed below its middle.
constexpr auto PlacedScript = "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 480\n\n[V4+ Styles]\n"
                              "Format: Name, Fontsize, PrimaryColour, Alignment\nStyle: Default,40,&H00FFFFFF,2\n\n"
                              "[Events]\nFormat: Layer, Start, End, Style, Text\n"
                              "Dialogue: 0,0:00:00.00,0:00:03.00,Default,{\\pos(320,300)}WWWW\n";

// Adds a hundred to each page of an Ogg file's second stream, behind its headers.
QByteArray withEmptySoundPackets(const QByteArray& file)
{
    // Places in the header of an Ogg page, counted from its first byte. The table of sizes begins
    // at 27 and has as many bytes as the count at 26 says; the content follows it.
    enum Offset { Position = 6, Stream = 14, Checksum = 22, SizeCount = 26, Sizes = 27 };
    constexpr int Added = 100;
    QByteArray result;
    for (qsizetype begin = 0; begin < file.size();) {
        const int count = quint8(file[begin + SizeCount]);
        const auto* sizes = reinterpret_cast<const quint8*>(file.constData() + begin + Sizes);
        // The sum starts from the header and the table, then adds what the table lists: with sizes
        // of 255, 255 and 10 a page is 27 + 3 + 520 = 550 bytes long. The next page begins right
        // behind it.
        QByteArray page = file.mid(begin, std::accumulate(sizes, sizes + count, Sizes + count));
        begin += page.size();
        // The file's first page belongs to its first stream, so in a file of two streams another
        // number means the second. Header pages carry position 0 and are copied unchanged, as a
        // decoder needs its headers before anything else.
        if (page.mid(Stream, 4) != file.mid(Stream, 4) && qFromLittleEndian<qint64>(page.constData() + Position) > 0) {
            // The count is a single byte, so a page can take the hundred only when it has at most
            // 155 sizes of its own.
            page[SizeCount] = char(count + Added);
            // A size of 0 ends a packet without adding content, so a hundred zeros give a hundred
            // empty packets while the content stays as it is. The table lies behind the checksum,
            // which therefore keeps its place. The checksum field has to be zero while the sum is
            // taken over the page.
            page.insert(Sizes, Added, '\0').replace(Checksum, 4, QByteArray(4, '\0'));
            quint32 checksum = 0;
            for (const char byte : std::as_const(page)) {
                // Ogg's CRC-32 starts from zero, takes the high bit of a byte first and is not
                // inverted at the end, so the common variant that zlib computes would not match.
                // It is stored with the low byte first.
                checksum ^= quint32(quint8(byte)) << 24;
                for (int bit = 0; bit < 8; ++bit)
                    checksum = checksum << 1 ^ (checksum >> 31 ? 0x04c11db7 : 0);
            }
            qToLittleEndian(checksum, page.data() + Checksum);
        }
        result += page;
    }
    return result;
}

// Seconds from the file's start to the first sound that is heard.
double soundOnset(const QString& path)
{
    // The sound is decoded to one channel at this rate, so a sample's index divided by it is the
    // time: index 96000 is 2 s. Audible is 2048, a sixteenth of full scale, which keeps slight
    // encoding noise in a silence from counting as sound. A file that stays below it gives -1.
    constexpr int SampleRate = 48000;
    constexpr int Audible = 32768 / 16;
    // Filling from time 0 keeps a late start of the sound.
    const QByteArray sound =
        runFfmpeg({"-i", path, "-map", "0:a:0", "-af", "aresample=async=1:first_pts=0,pan=mono|c0=c0", "-ar",
                   QString::number(SampleRate), "-f", "s16le", "-"});
    const auto* samples = reinterpret_cast<const qint16*>(sound.constData());
    const auto* end = samples + sound.size() / 2;
    const auto* first = std::find_if(samples, end, [](qint16 sample) { return qAbs(sample) > Audible; });
    return first == end ? -1 : double(first - samples) / SampleRate;
}

// The longest stretch of time by which the sound and the picture drift apart as a player reads the file from its
// start, packet by packet.
double interleavingGap(const QString& path)
{
    struct Packet
    {
        qint64 position;
        int stream;
        double time;
    };
    std::vector<Packet> packets;
    const QByteArray listing =
        runProgram("ffprobe", {"-v", "error", "-show_entries", "packet=stream_index,pts_time,pos", "-of", "csv=p=0",
                               "file:" + path});
    for (const QByteArray& line : listing.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // ffprobe prints the stream's index, the time and the position in its own order, whatever
        // order the entries are asked for in. A line with another number of fields, such as the
        // empty one at the end, is skipped.
        if (fields.size() == 3)
            packets.push_back({fields[2].toLongLong(), fields[0].toInt(), fields[1].toDouble()});
    }
    std::sort(packets.begin(), packets.end(), [](const Packet& a, const Packet& b) { return a.position < b.position; });
    std::optional<double> latest[2];
    double gap = 0;
    for (const Packet& packet : packets) {
        // Index 0 is taken for the picture and any other for sound. After a picture packet of time
        // 5.0, a sound packet of 4.2 gives a gap of 0.8. Nothing is measured until both kinds have
        // been seen, and a file that lacks one gives -1, which the caller has to tell from a small
        // gap.
        latest[packet.stream != 0] = packet.time;
        if (latest[0] && latest[1])
            gap = std::max(gap, std::abs(*latest[0] - *latest[1]));
    }
    return latest[0] && latest[1] ? gap : -1;
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(CICropAndZoom)
Q_DECLARE_METATYPE(CIRotateAndFlip)
Q_DECLARE_METATYPE(std::vector<CIInput>)

// Each setting of the records, found again in the file that was written.
class ConvertedMediaTest : public QObject
{
    Q_OBJECT

    QString target(const QString& suffix = "mp4") const { return newFolder() + "/result." + suffix; }

    // FFV1 is lossless, so what a test measures in this source is the graph's own picture, and a
    // change in the result comes from the conversion.
    QString generate(const QString& graph) const
    {
        QString path = newFolder() + "/generated.mkv";
        runFfmpeg({"-f", "lavfi", "-i", graph, "-t", "1", "-c:v", "ffv1", "-pix_fmt", "yuv420p", path});
        return path;
    }

    // Holds the sources that the tests share. Results go elsewhere: each call of target() makes a
    // folder of its own, so two results with the same name do not meet.
    QString m_folder;
    CIInput m_marked;      // Red, with a white corner.
    QString m_secondsPath; // Red, green, blue and yellow for a second each, with two sound tracks.
    CIInput m_seconds;
    QString m_longerSound;
    QString m_watermark;

private slots:
    void initTestCase()
    {
        // Runs once, before the tests and their tables. Tests that change one of these records
        // work on a copy, since enabling a stream, a trim or a crop is written into the record
        // itself.
        m_folder = newFolder();
        m_marked = inputOf(makeClip(m_folder + "/marked.mp4", {.seconds = 1, .cornerMark = true, .tones = {}}));
        m_secondsPath =
            makeClip(m_folder + "/seconds.mp4",
                     {.seconds = 4, .colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow}, .tones = {440, 880}});
        m_seconds = inputOf(m_secondsPath);
        m_longerSound = makeClip(m_folder + "/longer.wav", {.seconds = 7, .size = {}, .tones = {1200}});
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        m_watermark = m_folder + '/' + OddName + ".png";
        QVERIFY(picture.save(m_watermark));
    }

    void writesTheFormatAskedFor()
    {
        // The suffix bin tells ffmpeg nothing about the container, so the format name has to
        // decide.
        const QString path = target("bin");
        COOutput output = outputTo(path);
        output.formatName.assignCut("matroska");
        output.videoCodec.assignCut("mpeg4");
        output.width = 200;
        output.height = 100;
        output.aspectNum = 16;
        output.aspectDen = 9;
        // In thousandths of a frame per second. 29.97 has to come out as the exact 30000/1001, not
        // as 2997/100.
        output.frameRate = 29970;
        output.audioCodec.assignCut("ac3");
        output.sampleRate = 32000;
        output.channels = 2;
        output.audioBitRate = 112000;
        // The quotes keep the two words in one argument; split at each space, the title would be
        // cut short.
        output.options.assignCut("-metadata:s:v \"title=Two words\"");
        MX_CONVERT(output, m_seconds);

        QVERIFY(readFile(path).contains("matroska"));
        const QJsonObject video = streamsOf(path, "video").value(0);
        QCOMPARE(video["codec_name"], "mpeg4");
        QCOMPARE(QSize(video["width"].toInt(), video["height"].toInt()), QSize(200, 100));
        QCOMPARE(video["display_aspect_ratio"], "16:9");
        QCOMPARE(video["r_frame_rate"], "30000/1001");
        QCOMPARE(video["tags"]["title"], "Two words");
        const QList<QJsonObject> audio = streamsOf(path, "audio");
        QCOMPARE(audio.size(), 1);
        QCOMPARE(audio[0]["codec_name"], "ac3");
        QCOMPARE(audio[0]["sample_rate"], "32000");
        QCOMPARE(audio[0]["channels"], 2);
        QCOMPARE(audio[0]["bit_rate"], "112000");
        MX_COMPARE_NEAR(durationOf(path), 4, 0.1);
    }

    void videoBitRateDecidesTheSize()
    {
        // Clips of plain colour would need next to nothing at either rate, so a moving test
        // pattern is used. The rates are 1 to 16, but more than four times the size is enough to
        // pass, as the sound and the container take their share at both rates.
        const CIInput input = inputOf(generate("testsrc2=320x240"));
        QList<qint64> sizes;
        for (const int bitRate : {50000, 800000}) {
            const QString path = target();
            COOutput output = outputTo(path);
            output.options.assignCut("-preset ultrafast");
            output.videoBitRate = bitRate;
            MX_CONVERT(output, input);
            sizes << readFile(path).size();
        }
        QVERIFY(sizes[1] > 4 * sizes[0]);
    }

    void oddSourcesBecomeOrdinaryFiles()
    {
        const QString stored = m_folder + "/stored.mp4";
        const QString source = m_folder + "/turned.mp4";
        // An odd size, colours at full resolution and six channels with side speakers are each
        // something that an ordinary H.264 and AAC file does not have. The stream copy after it
        // adds the note that the picture is to be shown turned, which leaves the stored pixels as
        // they are.
        makeClip(stored, {.seconds = 1,
                          .cornerMark = true,
                          .options = {"-vf", "scale=161:121", "-pix_fmt", "yuv444p", "-c:a", "ac3", "-af",
                                      "pan=5.1(side)|SL=c0"}});
        runFfmpeg({"-i", stored, "-c", "copy", "-metadata:s:v", "rotate=90", source});

        const QString path = newFolder() + '/' + OddName + ".mp4";
        MX_CONVERT(outputTo(path), inputOf(source));
        QCOMPARE(streamsOf(path, "video").value(0)["pix_fmt"], "yuv420p");
        QCOMPARE(streamsOf(path, "audio").value(0)["channel_layout"], "5.1");
        const QImage frame = frameAt(path, 0);
        // 161 x 121 comes down to the even 160 x 120 and is then turned. The white corner, at the
        // top left of the stored picture, lies at the bottom left of the shown one.
        QCOMPARE(frame.size(), QSize(120, 160));
        MX_COMPARE_COLOUR(colourAt(frame, 0.1, 0.9), Qt::white);
    }

    void picture_data()
    {
        // An edit changes the records for a conversion of the red clip, whose white mark covers
        // the upper left 40 x 30 of its 160 x 120. The size is that of the frame to be written.
        // Many spots lie in pairs on the two sides of an edge, so that a small shift or a wrong
        // scale fails.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<Spot>>("spots");
        const auto row = [](const QString& name, const Edit& edit, QSize size, const QList<Spot>& spots) {
            QTest::newRow(qPrintable(name)) << edit << size << spots;
        };
        const QSize source(160, 120);
        const QColor white = Qt::white;
        const QColor red = Qt::red;
        const QColor black = Qt::black;

        const auto crop = [](QRect rect) { return [rect](CIInput& in, COOutput&) { in.crop.setRect(rect); }; };
        // The rectangle starts halfway into the mark, which then fills the upper left quarter of
        // the kept part: 0.4 is still white and 0.6 is red in both directions.
        row("crop", crop({20, 15, 40, 30}), source, {{0.4, 0.4, white}, {0.6, 0.4, red}, {0.4, 0.6, red}});
        // Only 120 of the 900 rows exist, so 40 x 120 is kept. In the frame of 160 it stands from
        // column 60 to 100, which is 0.375 to 0.625, with black beside it.
        row("crop beyond the frame", crop({0, 0, 40, 900}), source,
            {{0.5, 0.2, white}, {0.5, 0.9, red}, {0.3, 0.5, black}});

        const auto zoom = [](int mode, QSize size, QSize aspect = {0, 0}) {
            return [=](CIInput& in, COOutput& out) {
                in.crop.zoomMode = mode;
                out.width = size.width();
                out.height = size.height();
                out.aspectNum = aspect.width();
                out.aspectDen = aspect.height();
            };
        };
        const QSize wide(240, 120);
        // The picture keeps 160 of the 240 columns, with a bar up to 40 / 240 = 0.167. The mark
        // then ends at 0.333 across and 0.25 down.
        row("letterbox", zoom(ZoomMode::Letterbox, wide), wide,
            {{0.14, 0.5, black}, {0.19, 0.22, white}, {0.81, 0.5, red}, {0.86, 0.5, black}});
        // Halfway between letterbox and pan and scan: 200 columns with bars of 20, which end at
        // 0.083. The picture is 150 high, of which 15 rows are lost at the top, so the mark ends
        // at (37.5 - 15) / 120 = 0.19.
        row("medium", zoom(ZoomMode::Medium, wide), wide, {{0.06, 0.5, black}, {0.11, 0.16, white}, {0.11, 0.22, red}});
        // Fills the width at 1.5 times the size. Of 180 rows 30 are lost at the top, and 15 of the
        // mark's 45 rows remain, a share of 0.125.
        row("pan and scan", zoom(ZoomMode::PanAndScan, wide), wide, {{0, 0.09, white}, {0, 0.16, red}, {1, 0.5, red}});
        row("full", zoom(ZoomMode::Full, wide), wide, {{0, 0.22, white}, {0.28, 0.1, red}, {1, 1, red}});
        // The frame keeps 160 x 120 pixels but is shown at 2:1, so a 4:3 picture takes two thirds
        // of its width and the left bar ends at 0.167.
        row("wide pixels", zoom(ZoomMode::Letterbox, source, {2, 1}), source, {{0.14, 0.5, black}, {0.2, 0.5, red}});

        // The crop makes the mark half as high as the frame and a quarter as wide: its corner and its long side tell
        // the orientations apart.
        const auto turn = [&](CIRotateAndFlip orientation, double x, double y) {
            const Edit edit = [orientation](CIInput& in, COOutput&) {
                in.rotateFlip = orientation;
                in.crop.setRect({0, 0, 160, 60});
                in.crop.zoomMode = ZoomMode::Full;
            };
            // x and y name the corner that the mark must move to. Upright, the mark is 0.25 wide
            // and 0.5 high, so 0.4 along the side is white and 0.4 along the top or bottom is red;
            // after a quarter turn it is the other way round. For corner 1, 0 at 90 degrees, white
            // is expected at 0.6, 0 and red at 1, 0.4.
            const bool sideways = orientation.angle % 180 != 0;
            const double along = 0.4;
            const Spot inside = sideways ? Spot{qAbs(x - along), y, white} : Spot{x, qAbs(y - along), white};
            const Spot outside = sideways ? Spot{x, qAbs(y - along), red} : Spot{qAbs(x - along), y, red};
            row(QString("angle %1, flip %2, order %3")
                    .arg(orientation.angle)
                    .arg(orientation.flip)
                    .arg(orientation.order),
                edit, source, {inside, outside});
        };
        turn({0, Flip::None}, 0, 0);
        turn({0, Flip::Horizontal}, 1, 0);
        turn({0, Flip::Vertical}, 0, 1);
        turn({90, Flip::None}, 1, 0);
        // The clockwise turn brings the mark to the top right, and the flip then to the top left.
        // With the order set to false, in the last of these calls, the flip comes first, and the
        // turn then brings the mark to the bottom right.
        turn({90, Flip::Horizontal}, 0, 0);
        turn({90, Flip::Vertical}, 1, 1);
        turn({180, Flip::None}, 1, 1);
        turn({270, Flip::None}, 0, 1);
        turn({90, Flip::Horizontal, false}, 1, 1);
        // Turned to 120 x 160, the picture is reduced to 90 x 120, which leaves bars of 35
        // columns, up to 0.219 on the left and from 0.781 on the right.
        row("turned and letterboxed", [](CIInput& in, COOutput&) { in.rotateFlip.angle = 90; }, source,
            {{0.18, 0.5, black}, {0.26, 0.5, red}, {0.72, 0.1, white}});

        const auto effect = [](CIEffectV values) { return [values](CIInput& in, COOutput&) { in.effectV = values; }; };
        row("brightness", effect({.brightness = -100}), source, {{0.1, 0.1, QColor(110, 110, 110)}});
        row("contrast", effect({.contrast = -100}), source, {{0.1, 0.1, QColor(128, 128, 128)}});
        // Without its colour, red keeps its brightness: 0.299 x 255 = 76.
        row("saturation", effect({.saturation = -100}), source, {{0.5, 0.5, QColor(76, 76, 76)}});
        // A value of 100 turns the hue halfway round the circle. Red becomes a cyan of the same
        // brightness, cut off at 0 in its red part, and white has no hue to turn.
        row("hue", effect({.hue = 100}), source, {{0.5, 0.5, QColor(0, 152, 152)}, {0.1, 0.1, white}});

        const auto watermark = [this](int transparency) {
            return [=, this](CIInput& in, COOutput& out) {
                QVERIFY(in.watermark.file.assign(m_watermark));
                in.watermark.setRect({0, 60, 60, 30});
                in.watermark.transparency = transparency;
                out.width = 240;
                out.height = 120;
            };
        };
        // The rectangle counts in pixels of the output, bars included: up to 60 / 240 = 0.25
        // across and from 0.5 to 0.75 down. It therefore starts on the left bar and ends 20 pixels
        // into the picture.
        row("watermark", watermark(0), wide,
            {{0.02, 0.55, Qt::blue}, {0.22, 0.7, Qt::blue}, {0.28, 0.7, red}, {0.1, 0.8, black}});
        // At 75 a quarter of the blue lies over the red: 255 x 0.75 = 191 of red and 255 x 0.25 =
        // 64 of blue.
        row("transparent watermark", watermark(75), wide, {{0.22, 0.6, QColor(191, 0, 64)}});

        const auto stereo = [](int type, int depth, bool swap = false, bool on = true) {
            return [=](CIInput& in, COOutput&) {
                in.video3D = {.outputType = type, .depth = depth, .swapLeftRight = swap};
                in.setControlFlag(InputControl::Output3D, on);
            };
        };
        // At depth 50 the edge of the mark moves from 40 to 32 pixels in the left eye, and to 48 in the right one.
        const QList<Spot> beside = {{0.08, 0.1, white}, {0.125, 0.1, red}, {0.625, 0.1, white}, {0.7, 0.1, red}};
        // Side by side in a frame of 320, the edges fall at 32 / 320 = 0.1 and (160 + 48) / 320 =
        // 0.65. One above the other they fall at 0.2 and 0.3 across, and each mark is 0.125 of the
        // frame high. The halved forms have the same fractions and so share the lists.
        const QList<Spot> above = {{0.15, 0.05, white}, {0.25, 0.05, red}, {0.25, 0.55, white}, {0.25, 0.7, red}};
        row("side by side", stereo(Type3D::SideBySide, 50), {320, 120}, beside);
        row("side by side, half", stereo(Type3D::SideBySideHalf, 50), source, beside);
        row("top and bottom", stereo(Type3D::TopBottom, 50), {160, 240}, above);
        row("top and bottom, half", stereo(Type3D::TopBottomHalf, 50), source, above);
        // Now the left half has the edge at 48, or 0.15, and the right one at 0.5 + 0.1, so both
        // of these spots have the opposite colour.
        row("eyes swapped", stereo(Type3D::SideBySide, 50, true), {320, 120}, {{0.125, 0.1, white}, {0.625, 0.1, red}});
        // In 3D output the right eye's picture would begin at 0.5 and be white at 0.55; the plain
        // picture is red there and keeps its size.
        row("3D without its flag", stereo(Type3D::SideBySide, 50, false, false), source, {{0.55, 0.1, red}});

        // Where the left eye sees red and the right one white.
        const QList<QColor> fringes = {{76, 255, 255}, {76, 255, 255}, {255, 255, 255}, {105, 255, 255}, {255, 76, 255},
                                       {255, 76, 255}, {255, 0, 255},  {255, 255, 76},  {255, 255, 76},  {255, 255, 0}};
        // Where both see red: grey for the types without colour.
        const QList<QColor> grounds = {{76, 76, 76}, {76, 0, 0},  {255, 0, 0},  {105, 82, 0}, {76, 76, 76},
                                       {255, 76, 0}, {255, 0, 0}, {76, 76, 76}, {255, 0, 76}, {255, 0, 0}};
        // Both lists follow the order of the types from FirstAnaglyph on and must stay as long as
        // each other. The spot at 0.25 is column 40, between the mark's edges at 32 and 48, where
        // the left eye is past the mark and the right one still on it.
        for (int i = 0; i < fringes.size(); ++i) {
            row(QString("anaglyph %1").arg(i), stereo(Type3D::FirstAnaglyph + i, 50), source,
                {{0.25, 0.1, fringes[i]}, {0.5, 0.5, grounds[i]}});
        }
    }

    void picture()
    {
        QFETCH(Edit, edit);
        QFETCH(QSize, size);
        QFETCH(QList<Spot>, spots);
        const QString path = target();
        CIInput input = m_marked;
        COOutput output = outputTo(path);
        edit(input, output);
        MX_CONVERT(output, input);

        const QImage frame = frameAt(path, 0.9);
        QCOMPARE(frame.size(), size);
        for (const Spot& spot : spots) {
            const QColor colour = colourAt(frame, spot.x, spot.y);
            QVERIFY2(looksLike(colour, spot.colour),
                     qPrintable(QString("%1 at %2, %3").arg(colour.name()).arg(spot.x).arg(spot.y)));
        }
    }

    void pictureRepairs_data()
    {
        using Measure = std::function<double(const QString&)>;
        QTest::addColumn<QString>("source");
        QTest::addColumn<CIEnhance>("enhance");
        QTest::addColumn<int>("deinterlace");
        QTest::addColumn<Measure>("measure");
        QTest::addColumn<bool>("grows");

        // The mean step between a row and the one above it, which combing and noise raise and
        // smoothing lowers.
        const Measure roughness = [](const QString& path) {
            const QImage frame = frameAt(path, 0.5);
            return difference(frame, frame, {0, 1});
        };
        const Measure brightness = [](const QString& path) { return qGray(colourAt(frameAt(path, 0.5)).rgb()); };
        // Two neighbouring frames at 25 a second, ffmpeg's default for generated pictures, so a
        // view that jumps with each frame shows as a difference.
        const Measure motion = [](const QString& path) {
            const QList<QImage> frames = framesAt(path, {0.4, 0.44});
            return difference(frames[0], frames[1]);
        };
        const QString noise = "color=gray:160x120,noise=alls=8:allf=t";

        // Black and white rows that change places with each frame, which is as strong as combing
        // can be.
        QTest::newRow("deinterlace") << "color=s=160x120,geq='255*mod(Y+N,2)':128:128" << CIEnhance() << 1 << roughness
                                     << false;
        QTest::newRow("quality") << noise << CIEnhance{.quality = 1} << 0 << roughness << true;
        QTest::newRow("noise") << noise << CIEnhance{.removeNoise = 1} << 0 << roughness << false;
        QTest::newRow("brightness") << "color=0x404040:160x120" << CIEnhance{.brightness = 1} << 0 << brightness
                                    << true;
        // The noise is the same in each frame, as it lacks the flag that renews it, and it is
        // enlarged into shapes that can be followed. The crop window then jumps four pixels to and
        // fro.
        QTest::newRow("deshake") << "color=gray:80x60,noise=alls=100,scale=240:180,crop=200:160:'10+4*mod(n,2)':10"
                                 << CIEnhance{.deshake = 1} << 0 << motion << false;
    }

    void pictureRepairs()
    {
        QFETCH(QString, source);
        QFETCH(CIEnhance, enhance);
        QFETCH(int, deinterlace);
        QFETCH(std::function<double(const QString&)>, measure);
        QFETCH(bool, grows);
        const QString original = generate(source);
        CIInput input = inputOf(original);
        input.enhance = enhance;
        input.effectV.deinterlace = deinterlace;
        const QString path = target();
        MX_CONVERT(outputTo(path), input);

        // The result is measured against its own source, so no absolute figure is needed. A repair
        // has to raise the measure by more than a quarter or bring it below six tenths; anything
        // between counts as no effect.
        const double ratio = measure(path) / measure(original);
        QVERIFY2(grows ? ratio > 1.25 : ratio < 0.6, qPrintable(QString::number(ratio)));
    }

    void trimIsExactToTheFrame_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("codec");
        QTest::newRow("mp4") << "mp4"
                             << "libx264";
        QTest::newRow("mkv") << "mkv"
                             << "libx264";
        QTest::newRow("avi") << "avi"
                             << "mpeg4";
        QTest::newRow("ts") << "ts"
                            << "libx264";
    }

    void trimIsExactToTheFrame()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, codec);
        // One key frame, long before the start.
        QList<QColor> colours(7, Qt::red);
        colours << Qt::green << Qt::blue << Qt::yellow;
        CIInput input = inputOf(makeClip(newFolder() + "/source." + suffix,
                                         {.seconds = 10,
                                          .colours = colours,
                                          .tones = {},
                                          .options = {"-c:v", codec, "-g", "600", "-sc_threshold", "0"}}));
        // The trim begins on the last red frame, at 6.9, and ends before 9.1. At ten frames a
        // second that is 22 frames: one red, ten green, ten blue and the yellow one at 9.0. A
        // start or an end that is off by one frame changes a colour or the count.
        input.trimStart = 6.9;
        input.trimLength = 2.2;
        const QString path = target();
        MX_CONVERT(outputTo(path), input);

        QCOMPARE(streamsOf(path, "video").value(0)["nb_frames"], "22");
        const QList<QImage> frames = framesAt(path, {0, 0.1, 2.1});
        MX_COMPARE_COLOUR(colourAt(frames[0]), Qt::red);
        MX_COMPARE_COLOUR(colourAt(frames[1]), Qt::green);
        MX_COMPARE_COLOUR(colourAt(frames[2]), Qt::yellow);
    }

    void excerptsAreExactToTheSample()
    {
        const QString album = m_folder + "/album.flac";
        // The pitch rises by 300 Hz with each second, so a stretch taken from a wrong offset
        // changes its pitch at another place, which shows when the bytes are compared. FLAC and
        // 16-bit WAV keep the samples as they are.
        runFfmpeg({"-f", "lavfi", "-i", "aevalsrc='sin(2*PI*t*300*(1+floor(t)))/4':s=44100:d=5", "-sample_fmt", "s16",
                   album});
        const auto samples = [](const QString& path) { return runFfmpeg({"-i", path, "-f", "s16le", "-"}); };
        const QByteArray whole = samples(album);
        constexpr int BytesPerSecond = 44100 * 2;

        CIInput track = inputOf(album);
        // The input is a part of a longer file: it starts 1.2 s into the album and lasts for the
        // duration set here, not for the file's.
        track.GetMainInput()->excerpt = true;
        track.GetMainInput()->startOffset = 1.2;
        track.GetMainInput()->mediaInfo.duration = 2;
        // Too short to count as a trim.
        track.trimStart = 1;
        track.trimLength = 0.2;
        QString path = target("wav");
        MX_CONVERT(outputTo(path), track);
        // 88200 x 6 / 5 is 105840, the byte at 1.2 s, and 2 s are 176400 bytes. Whole fractions
        // keep the offsets exact. The trim of 0.2 s set above must have changed nothing.
        QVERIFY(samples(path) == whole.mid(BytesPerSecond * 6 / 5, BytesPerSecond * 2));

        // A trim counts from the track's start, and never reaches into the next one.
        track.trimLength = 3;
        path = target("wav");
        MX_CONVERT(outputTo(path), track);
        // The trim starts 1 s into the track, at 2.2 s of the album. Its 3 s would end at 5.2, but
        // the track ends at 3.2, so one second is left.
        QVERIFY(samples(path) == whole.mid(BytesPerSecond * 11 / 5, BytesPerSecond));
    }

    void sound_data()
    {
        QTest::addColumn<int>("stream");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("pitch");
        // Streams 0 and 1 are the clip's own, at 440 and 880 Hz, 2 is the companion file added
        // after them, and -1 switches the sound off. A volume of 256 leaves the sound as it is.
        QTest::newRow("first track") << 0 << 256 << 440;
        QTest::newRow("second track, quieter") << 1 << 128 << 880;
        QTest::newRow("companion, louder") << 2 << 512 << 1200;
        QTest::newRow("none") << -1 << 256 << 0;
    }

    void sound()
    {
        QFETCH(int, stream);
        QFETCH(int, volume);
        QFETCH(int, pitch);
        CIInput input = m_seconds;
        addCompanionAudio(input, m_longerSound);
        input.EnableAudioStream(stream, true);
        input.effectA.volume = volume;
        const QString path = target();
        MX_CONVERT(outputTo(path), input);

        // The companion lasts 7 s and the picture 4, so a sound that is not cut to the picture
        // would show here.
        MX_COMPARE_NEAR(durationOf(path), 4, 0.1);
        QCOMPARE(streamsOf(path, "audio").size(), pitch ? 1 : 0);
        if (pitch) {
            const Tone tone = toneAt(path, 3);
            MX_COMPARE_NEAR(tone.pitch, pitch, 10);
            // A tone of the clips has an amplitude of 0.125, which 128 halves to 0.0625 and 512
            // doubles to 0.25.
            MX_COMPARE_NEAR(tone.amplitude, 0.125 * volume / 256, 0.01);
        }
    }

    // The containers and encoders of the built-in profiles, and each sound that is known to travel whole between two
    // runs, where picture and sound are encoded apart, with more containers where a codec's label is not the same in
    // each; and sounds that are not known to, so that one run encodes both. WMA and Microsoft's ADPCM lose the block
    // size that their decoders need on the way, and E-AC-3 would arrive as AC-3. Each container labels its streams as
    // one ffmpeg command would.
    void soundJoinsThePictureInEachContainer_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("written"); // The name of the sound's format.
        // How often ffmpeg is started for the conversion: 2 where picture and sound are encoded
        // apart and joined, 1 where one run does both.
        QTest::addColumn<int>("runs");
        const QList<QStringList> rows{
            {"mp4", "libx264", "aac", "-preset veryfast -crf 20 -movflags +faststart", "aac", "2"},
            {"mp4", "libx265", "aac", "-preset superfast -crf 24 -tag:v hvc1 -movflags +faststart", "aac", "2"},
            {"mkv", "libx265", "ac3", "-preset veryfast -crf 20", "ac3", "2"},
            {"mp4", "libx264", "ac3", "-preset veryfast", "ac3", "2"},
            {"ts", "libx264", "ac3", "-preset veryfast", "ac3", "2"},
            {"webm", "libvpx-vp9", "libopus", "-crf 31 -deadline good -cpu-used 4 -row-mt 1", "opus", "2"},
            {"avi", "mpeg4", "libmp3lame", "-q:v 3", "mp3", "2"},
            {"mp4", "libx264", "libmp3lame", "-preset veryfast", "mp3", "2"},
            {"mpg", "mpeg2video", "mp2", "", "mp2", "2"},
            {"ts", "mpeg2video", "mp2", "", "mp2", "2"},
            {"mkv", "libx264", "libvorbis", "-preset veryfast", "vorbis", "2"},
            {"mkv", "libx264", "flac", "-preset veryfast", "flac", "2"},
            {"ogg", "libtheora", "flac", "", "flac", "1"},
            {"mov", "libx264", "pcm_s16le", "-preset veryfast", "pcm_s16le", "2"},
            {"mkv", "libx264", "pcm_s24le", "-preset veryfast", "pcm_s24le", "2"},
            {"mkv", "libx264", "eac3", "-preset veryfast", "eac3", "1"},
            {"mp4", "libx264", "eac3", "-preset veryfast", "eac3", "1"},
            {"ts", "libx264", "eac3", "-preset veryfast", "eac3", "1"},
            {"mov", "libx264", "alac", "-preset veryfast", "alac", "1"},
            {"vob", "mpeg2video", "pcm_dvd", "", "pcm_dvd", "1"},
            {"m2ts", "libx264", "pcm_bluray", "-preset veryfast", "pcm_bluray", "1"},
            {"wmv", "wmv2", "wmav2", "", "wmav2", "1"},
            {"avi", "mpeg4", "adpcm_ms", "", "adpcm_ms", "1"},
            // The container's own sound codec where the profile names none, as with a picture named in the options.
            {"mp4", "libx264", "", "-preset veryfast -crf 20", "aac", "2"},
            {"avi", "mpeg4", "", "-q:v 3", "mp3", "2"},
            {"webm", "libvpx-vp9", "", "-crf 31 -deadline good -cpu-used 4 -row-mt 1", "opus", "2"},
            {"ts", "libx264", "", "-preset veryfast", "mp2", "2"},
            {"mov", "", "", "-c:v prores_ks", "aac", "2"},
            // QuickTime has no tag for Vorbis that the feed's would match, and Ogg times its packets by their lengths.
            {"mov", "libx264", "libvorbis", "-preset veryfast", "vorbis", "1"},
            {"ogg", "libtheora", "libvorbis", "", "vorbis", "1"},
            {"ogg", "libtheora", "libopus", "", "opus", "1"},
        };
        for (const QStringList& row : rows) {
            QStringList name = row.mid(0, 3);
            std::replace(name.begin(), name.end(), QString(), QString("default"));
            QTest::newRow(qPrintable(name.join(' ')))
                << row[0] << row[1] << row[2] << row[3] << row[4] << row[5].toInt();
        }
    }

    void soundJoinsThePictureInEachContainer()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, videoCodec);
        QFETCH(QString, audioCodec);
        QFETCH(QString, options);
        QFETCH(QString, written);
        QFETCH(int, runs);
        const QString path = target(suffix);
        COOutput output = outputTo(path);
        output.videoCodec.assignCut(videoCodec);
        output.audioCodec.assignCut(audioCodec);
        output.options.assignCut(options);
        output.sampleRate = 48000;
        // The outcome is judged after restoreFfmpeg(), because a failed QVERIFY2 leaves the method
        // at once and would leave the counting on for the tests that follow. The command for
        // comparison also has to run after it, or it would be counted too.
        countFfmpegRuns();
        const Outcome outcome = convert(output, {m_seconds});
        restoreFfmpeg();
        QVERIFY2(!outcome.failed, qPrintable(outcome.log.right(900)));
        // The same source, codecs and options go into a single command. One second is enough, as
        // only the labels are compared. Codecs left empty are left out here too, so that ffmpeg
        // makes its own choice.
        const QString command = target(suffix);
        QStringList codecs;
        if (!videoCodec.isEmpty())
            codecs << "-c:v" << videoCodec;
        if (!audioCodec.isEmpty())
            codecs << "-c:a" << audioCodec;
        runFfmpeg(QStringList{"-i", m_secondsPath, "-t", "1", "-map", "0:v:0", "-map", "0:a:0"}
                  << codecs << "-ar"
                  << "48000" << options.split(' ', Qt::SkipEmptyParts) << command);
        QCOMPARE(labelsOf(path), labelsOf(command));
        QCOMPARE(ffmpegRuns(), runs);

        // A stream may have the right label and yet not decode, for instance where the sound's
        // setup data is lost between two runs, so the whole result is decoded as well.
        const QString problems = decodingProblems(path);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.left(900)));
        MX_COMPARE_NEAR(durationOf(path), 4, 0.1);
        QCOMPARE(streamsOf(path, "audio").value(0)["codec_name"].toString(), written);
        MX_COMPARE_NEAR(toneAt(path, 3).pitch, 440, 10);
        // Theora leaves out each picture that repeats the one before it, so that only the first of each second is
        // there.
        MX_COMPARE_COLOUR(colourAt(frameAt(path, videoCodec == "libtheora" ? 2 : 2.5)), Qt::blue);
    }

    // An option that ffmpeg applies to the whole output, or to the sound, does so whatever stream it names.
    void optionsThatAreNotPerStreamReachTheWholeOutput_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("sameAs");
        QTest::newRow("sound's quality") << "-aq:v 0.2"
                                         << "-q:a 0.2";
        QTest::newRow("length") << "-t:v 1"
                                << "-t 1";
    }

    void optionsThatAreNotPerStreamReachTheWholeOutput()
    {
        QFETCH(QString, options);
        QFETCH(QString, sameAs);
        // Longer than the pipe between two runs holds of its sound.
        const CIInput source = inputOf(makeClip(newFolder() + "/long.mkv", {.seconds = 20}));
        QList<QJsonObject> sounds;
        QList<double> lengths;
        // Both spellings are converted from one source and the results compared with each other,
        // so the test needs no figure of its own. -t:v 1 has to shorten the sound too, and with it
        // the file, from 20 s to 1.
        for (const QString& text : {options, sameAs}) {
            const QString path = target();
            COOutput output = outputTo(path);
            output.options.assignCut("-preset ultrafast " + text);
            MX_CONVERT(output, source);
            sounds << streamsOf(path, "audio").value(0);
            lengths << durationOf(path);
        }
        MX_COMPARE_NEAR(lengths[0], lengths[1], 0.05);
        QCOMPARE(sounds[0]["bit_rate"], sounds[1]["bit_rate"]);
    }

    // Where a profile has options for the sound, they reach its encoder.
    void profileOptionsReachTheSound()
    {
        const QString path = target();
        COOutput output = outputTo(path);
        // -ar and -ac name no stream, and a run that encodes the sound apart from the picture has
        // to be given them as well. This test leaves the record's own sampleRate and channels
        // alone.
        output.options.assignCut("-preset ultrafast -crf 10 -ar 22050 -ac 2");
        MX_CONVERT(output, m_seconds);
        const QJsonObject sound = streamsOf(path, "audio").value(0);
        QCOMPARE(sound["sample_rate"].toString(), "22050");
        QCOMPARE(sound["channels"].toInt(), 2);
    }

    // The result is checked against the codecs asked for. A codec that a profile's options choose overrides the
    // profile's own, and an option for streams that are named in another way leaves it to the program. Some
    // containers have one label for several codecs, and one ffmpeg command writes them so as well.
    void writesTheCodecsAskedFor_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("sound");
        // The name of each row, then its columns.
        const QList<QStringList> rows{
            {"options for each type", "mkv", "libx264", "aac", "-c:a ac3 -c:v:0 mpeg4", "mpeg4", "ac3"},
            {"options with older names", "mkv", "libx264", "aac", "-acodec mp2 -vcodec mpeg4", "mpeg4", "mp2"},
            {"options for all streams, then the sound", "mkv", "libx264", "aac", "-c mpeg4 -c:a libmp3lame", "mpeg4",
             "mp3"},
            {"options by place", "mkv", "libx264", "aac", "-c:1 ac3", "h264", "ac3"},
            {"MPEG-1 video and MPEG audio in MPEG-TS", "ts", "mpeg1video", "mp2", "", "mpeg1video", "mp2"},
            {"H.263+ in QuickTime", "mov", "h263p", "aac", "", "h263", "aac"},
            {"big-endian PCM in an MPEG program stream", "mpg", "mpeg2video", "pcm_s16be", "", "mpeg2video", "pcm_dvd"},
            // Read back as another codec, whose decoder reads them: LATM's own, that of a raw file's format until a
            // parser has looked at the frames, and Motion JPEG.
            {"AAC in LATM", "latm", "", "aac", "", "", "aac_latm"},
            {"E-AC-3 in a raw AC-3 file", "ac3", "", "eac3", "", "", "eac3"},
            {"AC-3 in a raw E-AC-3 file", "eac3", "", "ac3", "", "", "ac3"},
            {"lossless JPEG in AVI", "avi", "ljpeg", "libmp3lame", "-pix_fmt yuvj420p", "mjpeg", "mp3"},
            {"lossless JPEG in Matroska", "mkv", "ljpeg", "flac", "-pix_fmt yuvj420p", "mjpeg", "flac"},
            // Containers whose muxers keep only a cover picture, which the AIFF muxer writes only with tags.
            {"AIFF", "aiff", "", "", "", "", "pcm_s16be"},
            {"FLAC", "flac", "", "", "", "", "flac"},
            {"AIFF with tags", "aiff", "", "", "-write_id3v2 1", "png", "pcm_s16be"},
        };
        for (const QStringList& row : rows)
            QTest::newRow(qPrintable(row[0])) << row[1] << row[2] << row[3] << row[4] << row[5] << row[6];
    }

    void writesTheCodecsAskedFor()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, videoCodec);
        QFETCH(QString, audioCodec);
        QFETCH(QString, options);
        const QString path = target(suffix);
        COOutput output = outputTo(path);
        output.videoCodec.assignCut(videoCodec);
        output.audioCodec.assignCut(audioCodec);
        output.options.assignCut(options);
        // MPEG-1 and MPEG-2 video allow a fixed set of frame rates, of which 25 is one, and 48000
        // samples a second is a rate that the sound codecs of the table share.
        output.frameRate = 25000;
        output.sampleRate = 48000;
        MX_CONVERT(output, m_seconds);
        // value(0) gives an empty object when there is no such stream, so an empty text in the
        // table stands for a file without a picture.
        QTEST(streamsOf(path, "video").value(0)["codec_name"].toString(), "picture");
        QTEST(streamsOf(path, "audio").value(0)["codec_name"].toString(), "sound");
        QCOMPARE(decodingProblems(path), QString());
    }

    // Every stream comes from the graph, for which the program ignores the options that leave out a kind of stream,
    // so the graph leaves it out, subtitles that would be drawn on the picture among them.
    void optionsLeaveOutAKindOfStream_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("picture") << "-vn";
        QTest::newRow("sound") << "-an";
        QTest::newRow("subtitles") << "-sn";
    }

    void optionsLeaveOutAKindOfStream()
    {
        QFETCH(QString, option);
        const QString folder = newFolder();
        const QString source = folder + "/titled.mkv";
        runFfmpeg({"-i", makeClip(folder + "/red.mkv", {.seconds = 3, .size = {320, 240}}), "-i",
                   writeFile(folder + "/box.sup", boxSubtitles()), "-map", "0", "-map", "1", "-c", "copy",
                   "file:" + source});
        CIInput input = inputOf(source);
        input.EnableSubtitleStream(0, true);
        const QString path = target();
        COOutput output = outputTo(path);
        output.options.assignCut("-preset ultrafast " + option);
        MX_CONVERT(output, input);

        const QString command = target();
        // The command gets the same option and maps no subtitles, so the labels agree only if the
        // conversion leaves out the same kind and writes no subtitle stream.
        runFfmpeg({"-i", source, "-map", "0:v", "-map", "0:a", "-c:v", "libx264", "-c:a", "aac", "-preset", "ultrafast",
                   option, command});
        QCOMPARE(labelsOf(path), labelsOf(command));
        // Second 1.5 lies within the first box. White has to be there when the sound is left out,
        // which shows that the subtitles are drawn at all, and must be gone with -sn. With -vn
        // there is no frame to look at.
        if (option != "-vn")
            QCOMPARE(whitePixels(frameAt(path, 1.5)) > 0, option != "-sn");
    }

    // The sound and the picture keep their distance, also where they are encoded apart.
    void soundKeepsItsTime_data()
    {
        QTest::addColumn<CIInput>("input");
        QTest::addColumn<double>("onset");
        QTest::addColumn<double>("turn"); // To green.
        const QString folder = newFolder();
        // The tone is muted until second 2, where the picture turns green, so sound and picture
        // each have one event that can be timed.
        const Clip clip{
            .seconds = 4, .colours = {Qt::red, Qt::red, Qt::green}, .options = {"-af", "volume=0:enable='lt(t,2)'"}};
        QTest::newRow("mp4") << inputOf(makeClip(folder + "/clip.mp4", clip)) << 2.0 << 2.0;
        // In this format the sound begins a little before the picture, and so does the result.
        const QString transport = makeClip(folder + "/clip.ts", clip);
        // Measured in the source, so that the row expects the distance that is really there and
        // not a round 2.
        const double transportOnset = soundOnset(transport);
        QTest::newRow("MPEG transport stream") << inputOf(transport) << transportOnset << 2.0;

        CIInput trimmed = inputOf(makeClip(folder + "/clip.mkv", clip));
        // Half a second before the event at 2 s, so both changes have to come at 0.5 in the
        // result.
        trimmed.trimStart = 1.5;
        trimmed.trimLength = 2;
        QTest::newRow("trimmed") << trimmed << 0.5 << 0.5;

        Clip silent = clip;
        silent.tones = {};
        CIInput companion = inputOf(makeClip(folder + "/silent.mp4", silent));
        addCompanionAudio(companion,
                          makeClip(folder + "/sound.wav", {.seconds = 4, .size = {}, .options = clip.options}));
        QTest::newRow("companion") << companion << 2.0 << 2.0;

        // The program starts such a file with the earliest stream that it uses, which is not the earliest of all. Here
        // the picture comes late, and the sound starts the result.
        const QString early = folder + "/early.ts";
        // Three copies of one file: the picture is taken 1 s late, the sound that is used 0.7 s
        // late, and a second sound, which is not used, starts first. The result starts with the
        // used sound, so the picture comes 1 - 0.7 = 0.3 s after it and turns green at 2.3.
        runFfmpeg({"-i", transport, "-itsoffset", "1", "-i", transport, "-itsoffset", "0.7", "-i", transport, "-map",
                   "1:v", "-map", "2:a", "-map", "0:a", "-c", "copy", early});
        QTest::newRow("stream that is not used starts earlier") << inputOf(early) << transportOnset << 2.3;
    }

    void soundKeepsItsTime()
    {
        QFETCH(CIInput, input);
        QFETCH(double, onset);
        QFETCH(double, turn);
        const QString path = target();
        MX_CONVERT(outputTo(path), input);
        MX_COMPARE_NEAR(soundOnset(path), onset, 0.01);
        const QList<QImage> frames = framesAt(path, {turn - 0.15, turn + 0.05});
        MX_COMPARE_COLOUR(colourAt(frames[0]), Qt::red);
        MX_COMPARE_COLOUR(colourAt(frames[1]), Qt::green);
    }

    // In each container the sound starts where one ffmpeg command starts it, whether it was encoded apart or not.
    // Ogg times each packet of Vorbis and Opus by its length, and AVI each of Vorbis by the encoder's frame size.
    void soundStartsAsInOneCommand_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("audioCodec");
        const QList<QStringList> rows{
            {"ogg", "libtheora", "libvorbis"}, {"ogg", "libtheora", "libopus"}, {"avi", "mpeg4", "libvorbis"},
            {"mkv", "libx264", "libopus"},     {"mp4", "libx264", "aac"},       {"ts", "libx264", "ac3"},
        };
        for (const QStringList& row : rows)
            QTest::newRow(qPrintable(row.join(' '))) << row[0] << row[1] << row[2];
    }

    void soundStartsAsInOneCommand()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, videoCodec);
        QFETCH(QString, audioCodec);
        const QString source = makeClip(
            newFolder() + "/clip.mp4",
            {.seconds = 4, .colours = {Qt::red, Qt::red, Qt::green}, .options = {"-af", "volume=0:enable='lt(t,2)'"}});
        const QString path = target(suffix);
        COOutput output = outputTo(path);
        output.videoCodec.assignCut(videoCodec);
        output.audioCodec.assignCut(audioCodec);
        // Clears whatever options the output starts with, as the command below passes none to the
        // encoders.
        output.options.assignCut("");
        output.sampleRate = 48000;
        MX_CONVERT(output, inputOf(source));
        const QString command = target(suffix);
        runFfmpeg({"-i", source, "-c:v", videoCodec, "-c:a", audioCodec, "-ar", "48000", command});
        // A millisecond is 48 samples. AAC's start-up delay of 1024 samples, lost or counted
        // twice, would be more than twenty times that.
        MX_COMPARE_NEAR(soundOnset(path), soundOnset(command), 0.001);
    }

    // A player that reads the file as it arrives finds the sound beside the picture, whether the two were encoded
    // apart or together. The sources are longer than the ten seconds for which the muxer holds a stream back to wait
    // for the other.
    void soundLiesBesideThePicture_data()
    {
        QTest::addColumn<std::vector<CIInput>>("inputs");
        const QString folder = newFolder();
        const CIInput clip = inputOf(makeClip(folder + "/long.mp4", {.seconds = 20}));
        QTest::newRow("one source") << std::vector{clip};

        CIInput companion = inputOf(makeClip(folder + "/silent.mp4", {.seconds = 20, .tones = {}}));
        addCompanionAudio(companion, makeClip(folder + "/sound.wav", {.seconds = 20, .size = {}}));
        QTest::newRow("companion sound") << std::vector{companion};

        QTest::newRow("merge") << std::vector{clip, clip};
    }

    void soundLiesBesideThePicture()
    {
        QFETCH(std::vector<CIInput>, inputs);
        const QString path = target();
        const Outcome outcome = convert(outputTo(path), inputs);
        QVERIFY2(!outcome.failed, qPrintable(outcome.log.right(900)));
        // A negative gap means that the picture or the sound is missing, which would otherwise
        // pass as a very small one.
        const double gap = interleavingGap(path);
        QVERIFY2(gap >= 0 && gap < 1, qPrintable(QString::number(gap)));
    }

    void outputsTakeTheStreamsThatThereAre()
    {
        COOutput soundOnly = outputTo(target("mkv"));
        soundOnly.kind = COOutput::AudioOnly;
        const QString path = soundOnly.target.toString().remove("ufile:");
        // The red clip has no sound, and an output for sound alone has nothing to take from it, so
        // the conversion has to fail. The same record is then used again for a source with sound.
        QVERIFY(convert(soundOnly, {m_marked}).failed);
        MX_CONVERT(soundOnly, m_seconds);
        QVERIFY(streamsOf(path, "video").isEmpty());

        const QString fromSound = target();
        MX_CONVERT(outputTo(fromSound), inputOf(path));
        MX_COMPARE_NEAR(toneAt(fromSound, 1).pitch, 440, 10);

        // GIF has no place for sound, so the sound of the source is dropped and the picture alone
        // is kept.
        const QString withoutSound = target("gif");
        MX_CONVERT(outputTo(withoutSound), m_seconds);
        MX_COMPARE_COLOUR(colourAt(frameAt(withoutSound, 2.5)), Qt::blue);
    }

    void subtitlesAreBurntIn_data()
    {
        const QString folder = newFolder();
        const QString source = folder + '/' + OddName + ".mkv";
        // The file's times start at 20 s, so the subtitles have to be timed from the start of the
        // file as the picture is. The frame is 240 x 180 while the bitmap canvas is 320 x 240, so
        // the box does not fit the frame pixel for pixel either.
        runFfmpeg({"-i", makeClip(folder + "/red.mkv", {.seconds = 4, .size = {240, 180}, .tones = {}}), "-i",
                   writeFile(folder + "/box.sup", boxSubtitles()), "-i",
                   writeFile(folder + "/text.srt", "1\n00:00:02,000 --> 00:00:03,000\n<b>HELLO THERE</b>\n"), "-map",
                   "0", "-map", "1", "-map", "2", "-c", "copy", "-output_ts_offset", "20", "file:" + source});

        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("stream");
        QTest::addColumn<bool>("forcedOnly");
        QTest::addColumn<QList<bool>>("shown"); // In the seconds from 1 to 3 of the source.
        QTest::newRow("none") << source << -1 << false << QList{false, false, false};
        QTest::newRow("bitmap") << source << 0 << false << QList{true, true, false};
        QTest::newRow("forced bitmap") << source << 0 << true << QList{false, true, false};
        QTest::newRow("text") << source << 1 << false << QList{false, true, false};
    }

    void subtitlesAreBurntIn()
    {
        QFETCH(QString, source);
        QFETCH(int, stream);
        QFETCH(bool, forcedOnly);
        QFETCH(QList<bool>, shown);
        CIInput input = inputOf(source);
        input.EnableSubtitleStream(stream, true);
        input.forcedSubtitlesOnly = forcedOnly;
        // The output's 0.5, 1.5 and 2.5 are 1.5, 2.5 and 3.5 in the source. The box shows from 1
        // to 3, its forced part and the text from 2 to 3, which gives the last column of the
        // table.
        input.trimStart = 1;
        input.trimLength = 3;
        const QString path = target();
        MX_CONVERT(outputTo(path), input);

        QVERIFY(streamsOf(path, "subtitle").isEmpty());
        MX_COMPARE_NEAR(durationOf(path), 3, 0.01);
        const QList<QImage> frames = framesAt(path, {0.5, 1.5, 2.5});
        for (int second = 0; second < shown.size(); ++second)
            QCOMPARE(whitePixels(frames[second]) > 10, shown[second]);
    }

    // Drawn on what is kept of the picture, upright, and at the size that the output frame gives it. The bitmap box
    // moves from the lower left to the upper right; what is kept may leave it out, or be turned clockwise.
    void subtitlesStandOnTheKeptPicture_data()
    {
        const QString folder = newFolder();
        const QString source = folder + "/titled.mkv";
        runFfmpeg({"-i", makeClip(folder + "/red.mkv", {.seconds = 3, .size = {320, 240}, .tones = {}}), "-i",
                   writeFile(folder + "/box.sup", boxSubtitles()), "-i",
                   writeFile(folder + "/text.srt", "1\n00:00:00,000 --> 00:00:03,000\nHELLO THERE\n"), "-i",
                   writeFile(folder + "/placed.ass", PlacedScript), "-map", "0", "-map", "1", "-map", "2", "-map", "3",
                   "-c", "copy", "file:" + source});
        const QString wider = folder + "/wider.mkv";
        runFfmpeg({"-i", folder + "/red.mkv", "-i", writeFile(folder + "/wider.sup", boxSubtitles(96)), "-map", "0",
                   "-map", "1", "-c", "copy", "file:" + wider});
        const QString wideObjects = folder + "/wide objects.mkv";
        runFfmpeg({"-i", folder + "/red.mkv", "-i", writeFile(folder + "/wide objects.sup", boxSubtitles(48, true)),
                   "-map", "0", "-map", "1", "-c", "copy", "file:" + wideObjects});
        // Scripts of another shape than their pictures.
        const auto scripted = [&folder](const QString& name, const QString& clip, const QByteArray& script) {
            const QString path = folder + '/' + name + ".mkv";
            runFfmpeg({"-i", clip, "-i", writeFile(folder + '/' + name + ".ass", script), "-map", "0", "-map", "1",
                       "-c", "copy", "file:" + path});
            return path;
        };
        // The last argument is the size that the script's coordinates refer to. This script states
        // it; a height of 480 alone is taken with a width of 640, and a script without a size has
        // libass's default of 384 x 288.
        const QString wideScript = scripted("wide script", folder + "/red.mkv",
                                            cornerScript("PlayResX: 1920\nPlayResY: 1080\n", {1920, 1080}));
        const QString widePicture = makeClip(folder + "/wide.mkv", {.seconds = 3, .size = {320, 180}, .tones = {}});
        const QString heightOnly = scripted("height only", widePicture, cornerScript("PlayResY: 480\n", {640, 480}));
        const QString sizeless = scripted("sizeless", widePicture, cornerScript("", {384, 288}));

        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("stream");
        QTest::addColumn<CICropAndZoom>("crop");
        QTest::addColumn<CIRotateAndFlip>("orientation");
        QTest::addColumn<double>("start");           // Of each segment, which lasts to the end of the source.
        QTest::addColumn<int>("segments");           // Merged.
        QTest::addColumn<QList<double>>("times");    // Of the output.
        QTest::addColumn<QList<QSize>>("sizes");     // At those times; empty for any.
        QTest::addColumn<QList<double>>("acrosses"); // Of its middle, across the picture, at those times.
        QTest::addColumn<QList<int>>("edges");       // Of the picture that it lies against, at those times.
        const CICropAndZoom whole;
        const CICropAndZoom topHalf = {0, 0, 320, 120};
        const QList<double> times = {1.5, 2.5};
        // The box is 48 wide and starts at 16, then ends at 304, of 320 columns: its middle is at
        // 40 / 320 = 0.125 and later at 280 / 320 = 0.875.
        const QList<double> leftThenRight = {0.125, 0.875};
        const QList<int> none = {0, 0};
        const QList box = {QSize(48, 32), QSize(48, 32)};
        const CIRotateAndFlip upright;
        const CIRotateAndFlip turned = {.angle = 90};
        // The lower box, in rows 176 to 208, lies outside the kept rows 0 to 120 and is moved up
        // against their lower edge. The later one, in rows 16 to 48, is inside and stays.
        QTest::newRow("bitmap, top half") << source << 0 << topHalf << upright << 0.0 << 1 << times << box
                                          << leftThenRight << QList<int>{Qt::BottomEdge, 0};
        QTest::newRow("bitmap, turned") << source << 0 << whole << turned << 0.0 << 1 << times << box << leftThenRight
                                        << none;
        // It fits the narrower picture as it is.
        QTest::newRow("bitmap, left half") << source << 0 << CICropAndZoom{0, 0, 160, 240} << upright << 0.0 << 1
                                           << times << box << QList{0.25, 0.85} << QList<int>{0, Qt::RightEdge};
        // Only what the objects paint has to fit.
        QTest::newRow("bitmap, objects as wide as the canvas, left half")
            << wideObjects << 0 << CICropAndZoom{0, 0, 160, 240} << upright << 0.0 << 1 << times << box
            << QList{0.25, 0.85} << QList<int>{0, Qt::RightEdge};
        // The later box, twice as wide, is made smaller to fit it, and the first not.
        QTest::newRow("bitmap, narrow") << wider << 0 << CICropAndZoom{0, 0, 80, 240} << upright << 0.0 << 1 << times
                                        << QList{QSize(48, 32), QSize(80, 27)} << QList{0.5, 0.5}
                                        << QList<int>{0, Qt::LeftEdge | Qt::RightEdge};
        // Lower than the box, which is made smaller to fit it whole.
        QTest::newRow("bitmap, strip") << source << 0 << CICropAndZoom{0, 180, 320, 24} << upright << 0.0 << 1 << times
                                       << QList{QSize(36, 24), QSize(36, 24)} << leftThenRight
                                       << QList<int>{Qt::TopEdge | Qt::BottomEdge, Qt::TopEdge | Qt::BottomEdge};
        // Enlarged, with the box from outside it in its corners.
        QTest::newRow("bitmap, small middle")
            << source << 0 << CICropAndZoom{116, 84, 88, 72} << upright << 0.0 << 1 << times << box
            << QList{0.082, 0.918} << QList<int>{Qt::LeftEdge | Qt::BottomEdge, Qt::RightEdge | Qt::TopEdge};
        // Each segment begins while the box shows at the lower left.
        QTest::newRow("bitmap, segment") << source << 0 << whole << upright << 1.2 << 1 << QList{0.05, 1.3} << box
                                         << leftThenRight << none;
        // Each segment lasts 3 - 1.2 = 1.8 s, so 1.85 is 0.05 s into the second one. There the box
        // has to be back at the lower left, although the first segment ended without it there.
        QTest::newRow("bitmap, merged segments")
            << source << 0 << whole << upright << 1.2 << 2 << QList{0.05, 1.85} << box << QList{0.125, 0.125} << none;
        QTest::newRow("bitmap, turned segment")
            << source << 0 << whole << turned << 1.2 << 1 << QList{0.05, 1.3} << box << leftThenRight << none;
        // This text names no place, so it is centred in whatever is kept of the picture. An empty
        // list of sizes skips the check of its size.
        QTest::newRow("text, top half") << source << 1 << topHalf << upright << 0.0 << 1 << times << QList<QSize>{}
                                        << QList{0.5, 0.5} << none;
        QTest::newRow("text, turned") << source << 1 << whole << turned << 0.0 << 1 << times << QList<QSize>{}
                                      << QList{0.5, 0.5} << none;
        // Placed at a point of the script, which the crop may leave out or bring to an edge, and which turns.
        const QList placed = {QSize(66, 12), QSize(66, 12)};
        // 320, 300 in the script of 640 x 480 is 160, 150 in the picture, inside the kept lower
        // half and in the middle across.
        QTest::newRow("placed text, bottom half") << source << 2 << CICropAndZoom{0, 120, 320, 120} << upright << 0.0
                                                  << 1 << times << placed << QList{0.5, 0.5} << none;
        // The point lies on the right edge of the kept 160 columns, so the line, 66 wide, is moved
        // left until it is whole: its middle comes to 160 - 33 = 127, or 0.79.
        QTest::newRow("placed text, left half")
            << source << 2 << CICropAndZoom{0, 0, 160, 240} << upright << 0.0 << 1 << times << placed
            << QList{0.79, 0.79} << QList<int>{Qt::RightEdge, Qt::RightEdge};
        // Row 150 of 240 is 0.625 down, and a clockwise turn makes that 1 - 0.625 = 0.375 across.
        QTest::newRow("placed text, turned")
            << source << 2 << whole << turned << 0.0 << 1 << times << placed << QList{0.375, 0.375} << none;
        // A line in a corner of a script whose shape is not the picture's, at the size that it has unedited: the
        // picture's mirror or turn brings that corner to the top right, then the bottom left, and the line lies there
        // whole, against the side. A turned picture that is stretched to the frame is whole as well.
        const QList<double> corners = {0.75, 2.25};
        const QList<int> cornerEdges = {Qt::RightEdge, Qt::LeftEdge};
        // The first line lies against the right edge and the second against the left one, so each
        // middle is half a line's width from its edge: widths of 63 and 60 in 320 give 0.90 and
        // 0.09.
        const auto acrossCorners = [](const QList<QSize>& sizes, int width) {
            return QList{1 - sizes[0].width() / 2.0 / width, sizes[1].width() / 2.0 / width};
        };
        const CIRotateAndFlip mirrored = {.flip = Flip::Horizontal};
        const CICropAndZoom stretched = {.zoomMode = ZoomMode::Full};
        const QList wideLines = {QSize(63, 18), QSize(60, 18)};
        QTest::newRow("corner text of a wide script, mirrored")
            << wideScript << 0 << whole << mirrored << 0.0 << 1 << corners << wideLines << acrossCorners(wideLines, 320)
            << cornerEdges;
        QTest::newRow("corner text of a wide script, turned")
            << wideScript << 0 << stretched << turned << 0.0 << 1 << corners << wideLines
            << acrossCorners(wideLines, 320) << cornerEdges;
        const QList heightOnlyLines = {QSize(47, 14), QSize(44, 14)};
        QTest::newRow("corner text of a script of a height only, turned")
            << heightOnly << 0 << stretched << turned << 0.0 << 1 << corners << heightOnlyLines
            << acrossCorners(heightOnlyLines, 320) << cornerEdges;
        const QList sizelessLines = {QSize(46, 13), QSize(45, 13)};
        QTest::newRow("corner text of a script without a size, turned")
            << sizeless << 0 << stretched << turned << 0.0 << 1 << corners << sizelessLines
            << acrossCorners(sizelessLines, 320) << cornerEdges;
        QTest::newRow("text, merged segments") << source << 1 << whole << upright << 1.2 << 2 << QList{0.05, 1.85}
                                               << QList<QSize>{} << QList{0.5, 0.5} << none;
    }

    void subtitlesStandOnTheKeptPicture()
    {
        QFETCH(QString, source);
        QFETCH(int, stream);
        QFETCH(CICropAndZoom, crop);
        QFETCH(CIRotateAndFlip, orientation);
        QFETCH(double, start);
        QFETCH(int, segments);
        QFETCH(QList<double>, times);
        QFETCH(QList<QSize>, sizes);
        QFETCH(QList<double>, acrosses);
        QFETCH(QList<int>, edges);
        CIInput input = inputOf(source);
        input.EnableSubtitleStream(stream, true);
        input.crop = crop;
        input.rotateFlip = orientation;
        // A start of 0 leaves the input untrimmed. Otherwise the trim runs to the end of the 3 s
        // that the sources last.
        if (start > 0) {
            input.trimStart = start;
            input.trimLength = 3 - start;
        }
        COOutput output = outputTo(target());
        // The frame stays as large as the source's, whatever the crop or turn, so the kept picture
        // is fitted into it, with bars where its shape differs and the row does not stretch it.
        const QSize frame = input.GetFirstEnabledVideoInfo()->size();
        output.width = frame.width();
        output.height = frame.height();
        const Outcome outcome = convert(output, std::vector<CIInput>(segments, input));
        QVERIFY2(!outcome.failed, qPrintable(outcome.log.right(900)));

        const QList<QImage> frames = framesAt(output.target.toString().remove("ufile:"), times);
        for (int i = 0; i < frames.size(); ++i) {
            // Both areas are read from the pixels: the white one is the subtitle, the other the
            // picture without the bars. Places are judged within the picture, so the width of the
            // bars does not matter.
            const QRect subtitle = areaOf(frames[i], Qt::white);
            const QRect picture = pictureAreaOf(frames[i]);
            const auto where = QString("At %1 s the subtitle is at %2, %3, %4 x %5 of a picture at %6, %7, %8 x %9")
                                   .arg(times[i])
                                   .arg(subtitle.x())
                                   .arg(subtitle.y())
                                   .arg(subtitle.width())
                                   .arg(subtitle.height())
                                   .arg(picture.x())
                                   .arg(picture.y())
                                   .arg(picture.width())
                                   .arg(picture.height());
            QVERIFY2(!subtitle.isEmpty() && picture.contains(subtitle), qPrintable(where));
            // An upright line or box is wider than it is high; one that was turned with the
            // picture would fail here.
            QVERIFY2(subtitle.width() > subtitle.height(), qPrintable(where));
            MX_COMPARE_NEAR((QRectF(subtitle).center().x() - picture.x()) / picture.width(), acrosses[i], 0.03);
            if (!sizes.isEmpty()) {
                MX_COMPARE_NEAR(subtitle.width(), sizes[i].width(), 2);
                MX_COMPARE_NEAR(subtitle.height(), sizes[i].height(), 2);
            }
            // An edge that the row does not name is not checked. Two pixels are allowed for what
            // scaling and encoding blur.
            const Qt::Edges against = Qt::Edges::fromInt(edges[i]);
            QVERIFY2(!against.testFlag(Qt::LeftEdge) || subtitle.left() - picture.left() <= 2, qPrintable(where));
            QVERIFY2(!against.testFlag(Qt::RightEdge) || picture.right() - subtitle.right() <= 2, qPrintable(where));
            QVERIFY2(!against.testFlag(Qt::TopEdge) || subtitle.top() - picture.top() <= 2, qPrintable(where));
            QVERIFY2(!against.testFlag(Qt::BottomEdge) || picture.bottom() - subtitle.bottom() <= 2, qPrintable(where));
        }
    }

    void mergeJoinsUnlikeSourcesInStep()
    {
        const QString folder = newFolder();
        CIInput trimmed = m_seconds;
        trimmed.trimStart = 1;
        trimmed.trimLength = 1;
        // Its sound ends early, which must not pull the following sound forward.
        const CIInput other =
            inputOf(makeClip(folder + "/other.mkv", {.size = {100, 200},
                                                     .frameRate = 25,
                                                     .colours = {Qt::blue},
                                                     .tones = {1000},
                                                     .options = {"-af", "atrim=end=1", "-ar", "22050", "-ac", "2"}}));
        const CIInput song = inputOf(makeClip(folder + "/song.wav", {.seconds = 1, .size = {}, .tones = {700}}));
        CIInput mutedSong = song;
        // Without its sound the song has nothing to show or play, yet it still has to take up its
        // second, black and silent.
        mutedSong.EnableAudioStream(-1, true);

        const QString path = target();
        // The parts last 1, 2, 1, 1, 1 and 1 s. They differ in size, frame rate, sample rate and
        // channels, and the first has no sound at all, so they have to be made alike before they
        // can be joined.
        MX_CONVERT(outputTo(path), m_marked, other, song, mutedSong, trimmed, m_marked);

        MX_COMPARE_NEAR(durationOf(path), 7, 0.11);
        QCOMPARE(streamsOf(path, "audio").value(0)["channels"], 2);
        const QList<std::pair<QColor, int>> expected = {{Qt::red, 0},     {Qt::blue, 1000}, {Qt::blue, 0},
                                                        {Qt::black, 700}, {Qt::black, 0},   {Qt::green, 440},
                                                        {Qt::red, 0}};
        const QList<double> times = {0.15, 1.15, 2.15, 3.15, 4.15, 5.15, 6.15};
        const QList<QImage> frames = framesAt(path, times);
        const QList<Tone> tones = tonesAt(path, times, 0.7);
        for (int second = 0; second < expected.size(); ++second) {
            const QImage& frame = frames[second];
            // The merge takes the first input's size, so the upright 100 x 200 clip and the song's
            // black picture come out at 160 x 120 too.
            QCOMPARE(frame.size(), QSize(160, 120));
            MX_COMPARE_COLOUR(colourAt(frame), expected[second].first);
            const Tone& tone = tones[second];
            // A silent second is entered with pitch 0, since a pitch measured in silence means
            // nothing.
            MX_COMPARE_NEAR(tone.amplitude > 0.01 ? tone.pitch : 0, expected[second].second, 10);
        }
    }

    void mergeTakesASoundThatChangesItsChannels()
    {
        // As from television: the sound begins half a second after the picture, and turns from stereo into 5.1.
        const QString folder = newFolder();
        const auto part = [&](const QColor& colour, int pitch, const QString& options) {
            const Clip clip{.frameRate = 25, .colours = {colour}, .tones = {pitch}, .options = options.split(' ')};
            return readFile(makeClip(folder + "/part.ts", clip));
        };
        // Two finished files one behind the other, which MPEG-TS allows. The second is shifted by
        // 2.04 s, the first one's 2 s and a frame at 25 a second, so that the times go on.
        const QByteArray stream = part(Qt::green, 600, "-c:a ac3 -ac 2 -af atrim=start=0.5")
                                  + part(Qt::blue, 900, "-c:a ac3 -af pan=5.1|FL=c0 -output_ts_offset 2.04");
        const CIInput recording = inputOf(writeFile(folder + "/recording.ts", stream));
        const QString path = target();
        MX_CONVERT(outputTo(path), m_marked, recording, m_seconds);

        // No intermediate file may be left beside the result.
        QCOMPARE(entriesOf(QFileInfo(path).path()), {"result.mp4"});
        MX_COMPARE_NEAR(durationOf(path), 9, 0.15);
        MX_COMPARE_COLOUR(colourAt(frameAt(path, 3.1)), Qt::blue);
        // The recording starts at 1 s of the result. 1.05 falls before its sound begins at 1.5,
        // 2.55 in the stereo part, 4.55 in the 5.1 part, and 5.15 in the clip that follows, whose
        // tone would be out of place if the change of channels had moved the sound.
        const QList<Tone> tones = tonesAt(path, {1.05, 2.55, 4.55, 5.15});
        QVERIFY(tones[0].amplitude < 0.01);
        MX_COMPARE_NEAR(tones[1].pitch, 600, 10);
        MX_COMPARE_NEAR(tones[2].pitch, 900, 10);
        MX_COMPARE_NEAR(tones[3].pitch, 440, 10);
    }

    void mergeCutsAStillAtTheEndOfItsTrim()
    {
        // Dropping the frames from 0.5 to 3 s makes the last one before them stand for that time.
        // The trim ends at 1 s, inside the still; if the still were kept up to the next frame, the
        // merge would last about 4 s instead of 2.
        const QStringList pausing = {"-vf", "select='not(between(t,0.5,3))'"};
        CIInput still = inputOf(makeClip(newFolder() + "/still.mkv", {.seconds = 4, .options = pausing}));
        still.trimLength = 1;
        const QString path = target();
        MX_CONVERT(outputTo(path), still, m_marked);
        MX_COMPARE_NEAR(durationOf(path), 2, 0.11);
    }

    void trimThatStartsInAStillShowsIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("length");
        QTest::addColumn<QColor>("lastColour");
        // The clip is red for its first second and blue after it, but the frames from 0.5 to 3 s
        // are dropped, so red stands until then. A trim from 1.5 for 1 s meets no other frame; one
        // for 2.2 s reaches 3.7 and ends on blue.
        QTest::newRow("wholly inside") << "still.mp4" << 1.0 << QColor(Qt::red);
        QTest::newRow("beyond it") << "still.mkv" << 2.2 << QColor(Qt::blue);
    }

    void trimThatStartsInAStillShowsIt()
    {
        QFETCH(QString, name);
        QFETCH(double, length);
        QFETCH(QColor, lastColour);
        // vfr keeps the gap in the frame times. At a constant rate copies would fill it, and there
        // would be no still to start in.
        const QStringList pausing = {"-vf", "select='not(between(t,0.5,3))'", "-fps_mode", "vfr"};
        CIInput still = inputOf(
            makeClip(newFolder() + '/' + name, {.seconds = 4, .colours = {Qt::red, Qt::blue}, .options = pausing}));
        still.trimStart = 1.5;
        still.trimLength = length;
        const QString path = target();
        MX_CONVERT(outputTo(path), still);

        MX_COMPARE_NEAR(durationOf(path), length, 0.11);
        const QList<QImage> frames = framesAt(path, {0, length - 0.3});
        MX_COMPARE_COLOUR(colourAt(frames[0]), Qt::red);
        MX_COMPARE_COLOUR(colourAt(frames[1]), lastColour);
    }

    void sourcesThatMisstateTheirLength_data()
    {
        QTest::addColumn<QString>("source");
        const QString folder = newFolder();
        // The file's times begin at 50 s, so an end time taken for a length would be far too long.
        QTest::newRow("late start") << makeClip(folder + "/late.mkv",
                                                {.seconds = 3, .options = {"-output_ts_offset", "50"}});
        // The bit rate of the silence at its beginning suggests a much longer file.
        QTest::newRow("estimated") << makeClip(
            folder + "/varying.mp3",
            {.seconds = 3,
             .size = {},
             .options = QString("-af aeval='gt(t,1)*random(0)' -q:a 0 -write_xing 0").split(' ')});
        // 100000 microseconds, so a page holds about a tenth of a second and few enough sizes to
        // take a hundred more.
        const QString ogg = makeClip(folder + "/padded.ogg", {.seconds = 3, .options = {"-page_duration", "100000"}});
        QTest::newRow("empty packets") << writeFile(ogg, withEmptySoundPackets(readFile(ogg)));
    }

    void sourcesThatMisstateTheirLength()
    {
        QFETCH(QString, source);
        const QString path = target();
        // The source, 3 s long, comes first in a merge with a clip of 1 s. A length misjudged from
        // the file's own figures would move the clip or stretch the whole, so the total has to be
        // 4.
        MX_CONVERT(outputTo(path), inputOf(source), m_marked);
        MX_COMPARE_NEAR(durationOf(path), 4, 0.2);
    }
};

MX_TEST_MAIN(ConvertedMediaTest)
#include "tst_convertedmedia.moc"
