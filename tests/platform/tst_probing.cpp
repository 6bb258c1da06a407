/*
 * Checks what the prober reports about media files, how exactly a reader seeks, and how CUE sheets
 * are read. Apart from the address test, the tests create their own files in a new folder, open
 * them with the code under test, and compare the answer with what went into the files or with what
 * ffprobe says. Probed runs the probe in its constructor, so a test gets the result, the stream
 * information and the thumbnail from one object. Qt Test calls the private slots; a slot ending in
 * _data fills the rows that the slot of the same name then fetches one at a time.
 */
#include "FfmpegWrapper/QFFCUEInfoWrapper.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "FfmpegWrapper/source/FrameReader.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QThreadPool>

#include <atomic>
#include <sys/stat.h>

using namespace TestSupport;

namespace {

const QSize ThumbnailSize(160, 120);

struct Probed
{
    explicit Probed(const QString& address)
        : ok(QFFPreviewWrapper::GetFileInfoAndThumbnail(address, info, ThumbnailSize, thumbnail, taken))
    {}

    AVFileMediaInfo info;
    QImage thumbnail;
    bool taken = false;
    // Must stay the last member. Members are initialised in the order of their declaration, and
    // the call that sets ok also fills info, thumbnail and taken; if ok came first, their own
    // initialisation would follow and wipe out what the probe had written.
    bool ok;
};

QStringList words(const QString& text)
{
    return text.split(' ', Qt::SkipEmptyParts);
}

} // namespace

class TestProbing : public QObject
{
    Q_OBJECT

private slots:
    void addressesSplitAndJoin()
    {
        // The prefix is recognised in capitals and written back in small letters. The colon in
        // "a:1" and the earlier slashes belong to the path: just the last slash begins the number,
        // so "/discs/a:1/2//3:4" gives the path "/discs/a:1/2/", number 3 and chapter 4.
        const SourceAddress chapter = SourceAddress::parse("UDVD:/discs/a:1/2//3:4");
        QCOMPARE(chapter.path, "/discs/a:1/2/");
        QCOMPARE(chapter.number, 3);
        QCOMPARE(chapter.chapter, 4);
        QCOMPARE(chapter.toString(), "udvd:/discs/a:1/2//3:4");
        QCOMPARE(SourceAddress::parse("ubf3d:/disc/0").kind, SourceAddress::BDFile3D);
        QCOMPARE(SourceAddress::parse("ubd:/disc/x").number, SourceAddress::NoNumber);
        // A prefix counts at the very beginning alone. Here "ufile:" is part of a file name, so
        // the address is taken as a plain path and gets a prefix of its own.
        QCOMPARE(SourceAddress::parse("/films/ufile:1").toString(), "ufile:/films/ufile:1");
    }

    void agreesWithFfprobe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QSize>("aspect");
        QTest::addColumn<bool>("interlaced");
        QTest::newRow("mp4") << "a.mp4"
                             << "" << QSize(4, 3) << false;
        // The stored size stays 160 x 120 in this row too, so the pixels themselves must be wider
        // than high: 16:9 divided by 4:3 makes them 4:3.
        QTest::newRow("wide pixels") << "a.mkv"
                                     << "-aspect 16:9" << QSize(16, 9) << false;
        QTest::newRow("avi") << "a.avi"
                             << "" << QSize(4, 3) << false;
        QTest::newRow("interlaced") << "a.ts"
                                    << "-flags +ilme+ildct -top 1" << QSize(4, 3) << true;
        // The name has a leading dash, both kinds of quotes, a placeholder of QString::arg, a
        // number pattern, a pipe, a colon, a question mark and letters beyond ASCII. A place that
        // treats a path as an option, a pattern or a format string fails on this row.
        QTest::newRow("awkward name") << "-it's \"%1\" %03d|a:b? Фильм 映画.mp4"
                                      << "" << QSize(4, 3) << false;
    }

    void agreesWithFfprobe()
    {
        QFETCH(QString, name);
        QFETCH(QString, options);
        // The name is joined with + and not put in with arg(), because the "%1" inside the awkward
        // name would be taken for a placeholder by a further arg().
        const QString path = makeClip(newFolder() + '/' + name, {.frameRate = 25, .options = words(options)});
        const Probed probed("ufile:" + path);
        QVERIFY(probed.ok);
        MX_COMPARE_NEAR(probed.info.duration, durationOf(path), 0.001);
        QVERIFY(!probed.info.durationEstimated);
        QCOMPARE(probed.info.flags, 0);

        QCOMPARE(probed.info.videoStreams.size(), 1);
        const AVVideoInfo& video = probed.info.videoStreams.first();
        QCOMPARE(video.codecName, streamsOf(path, "video").first()["codec_name"].toString());
        QCOMPARE(video.size(), QSize(160, 120));
        // Multiplied out, the check accepts 25/1 as well as 50/2 and needs no division.
        QCOMPARE(video.frameRateNum, 25 * video.frameRateDen);
        QVERIFY(video.bitRate > 0);
        QTEST(video.displayAspect(), "aspect");
        QTEST(video.interlaced, "interlaced");

        QCOMPARE(probed.info.audioStreams.size(), 1);
        QCOMPARE(probed.info.audioStreams.first().sampleRate, 48000);
        QCOMPARE(probed.info.audioStreams.first().channelText, "mono");

        QVERIFY(probed.taken);
        QCOMPARE(probed.thumbnail.size(), ThumbnailSize);
        MX_COMPARE_COLOUR(colourAt(probed.thumbnail), Qt::red);
    }

    void listsTracksWithTheirLanguages()
    {
        const QString folder = newFolder();
        const QString clip = makeClip(folder + "/plain.mkv", {.tones = {440, 880}});
        const QString text = writeFile(folder + "/a.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
        // Streams are copied in the order of the maps: the picture is 0, the two tones are 1 and
        // 2, and the subtitles are 3. The options count within a kind, so s:a:1 is the second
        // tone, which has the index 2 in the file. The first tone gets no language and must be
        // reported with an empty one.
        runFfmpeg(QStringList{"-i", clip, "-i", text}
                  + words("-map 0 -map 1 -c copy -metadata:s:a:1 language=fre -metadata:s:s language=ger")
                  + QStringList{folder + "/a.mkv"});

        const AVFileMediaInfo info = Probed(folder + "/a.mkv").info;
        QCOMPARE(info.audioStreams.size(), 2);
        QCOMPARE(info.audioStreams[0].language, "");
        QCOMPARE(info.audioStreams[1].language, "fre");
        QCOMPARE(info.audioStreams[1].index, 2);
        MX_COMPARE_NEAR(info.audioStreams[1].duration, 2, 0.05);
        QCOMPARE(info.subtitleStreams.size(), 1);
        QCOMPARE(info.subtitleStreams[0].language, "ger");
        QVERIFY(!info.subtitleStreams[0].bitmap);
    }

    void coverArtIsNoVideo()
    {
        // The MP3 format keeps a picture stream as cover art. One frame in ten seconds leaves a
        // single picture for the short clip.
        const QString path = makeClip(newFolder() + "/a.mp3", {.options = words("-c:v png -r 0.1")});
        QCOMPARE(streamsOf(path, "video").size(), 1);
        const Probed probed(path);
        // A file with sound and no video is still a success; it just yields no thumbnail.
        QVERIFY(probed.ok && !probed.taken);
        QVERIFY(probed.info.videoStreams.isEmpty());
        QCOMPARE(probed.info.audioStreams.size(), 1);
    }

    void showsARotatedClipUpright()
    {
        const QString folder = newFolder();
        const QString stored = makeClip(folder + "/stored.mp4", {.cornerMark = true});
        for (const int angle : {90, 180, 270}) {
            const QString path = QString("%1/%2.mp4").arg(folder).arg(angle);
            // Copying the streams leaves the stored pixels as they are and adds the angle as a
            // tag, so the upright picture can come from nothing but honouring that tag.
            runFfmpeg({"-i", stored, "-c", "copy", "-metadata:s:v", QString("rotate=%1").arg(angle), path});
            const QImage shown = frameAt(path, 0);

            const Probed probed(path);
            QCOMPARE(probed.info.videoStreams.first().size(), shown.size());
            // The thumbnail keeps its full size and the picture sits in its middle. A clip of 160
            // x 120 turned by 90 degrees is 120 x 160, which fits as 90 x 120 with 35 pixels free
            // on either side. The area cuts those margins off before the corners are compared.
            QRect area({}, shown.size().scaled(ThumbnailSize, Qt::KeepAspectRatio));
            area.moveCenter(probed.thumbnail.rect().center());
            // All four corners are compared because the size can't tell 90 from 270 degrees, nor
            // 180 degrees from no turn at all.
            for (const double x : {0.1, 0.9}) {
                for (const double y : {0.1, 0.9})
                    MX_COMPARE_COLOUR(colourAt(probed.thumbnail.copy(area), x, y), colourAt(shown, x, y));
            }
        }
    }

    void thumbnailSkipsABlackOpening()
    {
        // With a key frame at least every ten frames, the blue part offers many places where a
        // seek can land.
        const Clip clip{.seconds = 25, .colours = {Qt::black, Qt::blue}, .tones = {}, .options = {"-g", "10"}};
        MX_COMPARE_COLOUR(colourAt(Probed(makeClip(newFolder() + "/a.mp4", clip)).thumbnail), Qt::blue);
    }

    void measuresARecordingThatStatesNoLength()
    {
        // In live mode the Matroska muxer writes no duration into the header, so the three seconds
        // have to be found from the content.
        const QString path = makeClip(newFolder() + "/a.mkv", {.seconds = 3, .tones = {}, .options = {"-live", "1"}});
        MX_COMPARE_NEAR(Probed(path).info.duration, 3, 0.05);
    }

    void marksEncryptedContent()
    {
        const QString key(32, '1');
        // Key and key ID are 16 bytes each, written as 32 hexadecimal digits. The same string
        // serves for both, as nothing here decrypts the clip.
        const QStringList options{"-encryption_scheme", "cenc-aes-ctr", "-encryption_key", key, "-encryption_kid", key};
        const Probed probed(makeClip(newFolder() + "/a.mp4", {.options = options}));
        // The flags are a bit mask, so the one bit is tested and others may be set beside it.
        QVERIFY(probed.info.flags & AVFileMediaInfo::Protected);
    }

    void refusesWhatIsNoMediaFile()
    {
        const QString folder = newFolder();
        const QString secret = makeClip(folder + "/secret.ts");
        QByteArray noise(64 * 1024, 0);
        // The fixed seed gives the same noise on every run, so a failure can be repeated.
        QRandomGenerator(1).generate(noise.begin(), noise.end());
        // Opening a pipe for reading waits until somebody writes, and nobody does here. A probe
        // that opened it in the ordinary way would hang the test rather than fail it.
        QCOMPARE(mkfifo(qPrintable(folder + "/pipe.mp4"), 0600), 0);

        // The clip secret.ts is a sound media file, so the lists and the prefixed addresses that
        // lead to it would succeed if the prober followed them. They must be refused: a list is
        // not a media file itself, and what follows "ufile:" is a path, not another protocol.
        const QStringList addresses{
            folder,
            folder + "/missing.mp4",
            folder + "/pipe.mp4",
            writeFile(folder + "/empty.mp4", {}),
            writeFile(folder + "/noise.avi", noise),
            writeFile(folder + "/list.avi", "ffconcat version 1.0\nfile secret.ts\n"),
            writeFile(folder + "/list.m3u8",
                      "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nsecret.ts\n#EXT-X-ENDLIST\n"),
            "concat:" + secret,
            "ufile:file:" + secret,
            "apple:" + secret,
            "udvd:" + folder + "/1",
            "ubd:" + folder + "/1",
            "",
        };
        for (const QString& address : addresses) {
            const Probed probed(address);
            QVERIFY2(!probed.ok && !probed.taken, qPrintable(address));
        }
    }

    void probesOnSeveralThreadsAtOnce()
    {
        const QString path = makeClip(newFolder() + "/a.mp4");
        constexpr int Count = 16;
        std::atomic<int> good = 0;
        QThreadPool pool;
        // The tasks only count; the comparison is made afterwards on the test's own thread, since
        // a failing QCOMPARE inside the lambda would merely return from the lambda. The lambda
        // holds references to path and good, so both must outlive the pool's work.
        for (int i = 0; i < Count; ++i)
            pool.start([&] { good += looksLike(colourAt(Probed(path).thumbnail), Qt::red); });
        pool.waitForDone();
        QCOMPARE(good, Count);
    }

    void seeksToTheExactFrame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("options");
        QTest::newRow("index") << "a.mp4"
                               << "-g 25";
        QTest::newRow("milliseconds") << "a.mkv"
                                      << "-g 25";
        QTest::newRow("order of decoding only") << "a.avi"
                                                << "-g 25 -bf 2";
        QTest::newRow("program stream") << "a.mpg"
                                        << "-c:v mpeg2video -bf 2";
        // Key frames lie 200 frames apart and a change of colour adds none, so reaching frame 175
        // means decoding from frame 0 and dropping what comes before.
        QTest::newRow("key frames far apart") << "a.ts"
                                              << "-c:v libx264 -g 200 -sc_threshold 0";
    }

    void seeksToTheExactFrame()
    {
        QFETCH(QString, name);
        QFETCH(QString, options);
        // Each colour lasts one second, which is 25 frames: 0 to 174 are red, and 175 is the first
        // green one.
        QList<QColor> colours(7, Qt::red);
        colours << Qt::green << Qt::blue;
        const Clip clip{.seconds = 10, .frameRate = 25, .colours = colours, .tones = {}, .options = words(options)};
        const QString path = makeClip(newFolder() + '/' + name, clip);
        const AVVideoInfo video = Probed(path).info.videoStreams.first();
        const Engine::MediaSource source = *Engine::MediaSource::resolve(path);

        const auto reader = Engine::FrameReader::open(source, video);
        QList<double> positions;
        while (const Engine::TimedFrame frame = reader->next())
            positions << frame.position;
        QCOMPARE(positions.size(), 250);

        // The order mixes jumps forwards and backwards. 24, 25 and 26 lie around a key frame in
        // the rows with "-g 25", and 248 is the highest usable number, because the frame after it
        // is compared as well.
        for (const int frame : {175, 0, 174, 24, 25, 26, 248, 1, 200}) {
            // A frame lasts 0.04 seconds, so 0.01 after its start is still inside it. The seek
            // must return the frame shown at that time, not the next one to begin.
            QVERIFY(reader->seek(positions[frame] + 0.01));
            QCOMPARE(reader->next().position, positions[frame]);
            QCOMPARE(reader->next().position, positions[frame + 1]);
        }
        // A time past the end leads to the last frame, and after that the reader reports the end.
        QVERIFY(reader->seek(99));
        QCOMPARE(reader->next().position, positions.last());
        QVERIFY(!reader->next());

        // From the last red frame, the program must see that and then the first green one.
        const QByteArray pixels =
            runFfmpeg(source.programArguments(positions[174] - 0.001)
                      + words("-vsync passthrough -frames:v 2 -s 1x1 -pix_fmt rgb24 -f rawvideo -"));
        // Each frame is scaled to one pixel of three bytes. The line length of 6 is given because
        // QImage otherwise expects lines padded to a multiple of four bytes, here 8. The image
        // doesn't copy the data, so pixels must stay alive while it is used.
        const QImage frames(reinterpret_cast<const uchar*>(pixels.constData()), 2, 1, 6, QImage::Format_RGB888);
        QCOMPARE(pixels.size(), 6);
        MX_COMPARE_COLOUR(frames.pixelColor(0, 0), Qt::red);
        MX_COMPARE_COLOUR(frames.pixelColor(1, 0), Qt::green);
    }

    void readsACueSheetOfSeveralFiles()
    {
        const QString folder = newFolder();
        makeClip(folder + "/one.flac", {.seconds = 5, .size = {}});
        // The third track's gap lies in the first file, as rippers write it. There is no final newline.
        const QFFCUEInfoWrapper sheet(writeFile(folder + "/a.cue", R"(REM GENRE Rock
PERFORMER "The Band"
TITLE "Album"
FILE "one.flac" FLAC
  TRACK 01 AUDIO
    TITLE "The "Real" Thing"
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    PERFORMER Guest
    INDEX 00 00:01:00
    INDEX 01 00:02:30
  TRACK 03 AUDIO
    INDEX 00 00:04:00
FILE two.ogg OGG
    INDEX 01 00:00:00
  ?? damaged line
  TRACK 04 AUDIO
    INDEX 01 101:00:74
  TRACK 05 MODE1/2352
    INDEX 01 102:00:00)"));

        // The fifth track is data, not audio, and is left out; the damaged line doesn't stop the
        // reading.
        QCOMPARE(sheet.getTrackNumber(), 4);
        // Just the outer quotes are removed. The performer of this track comes from the head of
        // the sheet, while a missing title, as in the second track, stays empty.
        QCOMPARE(sheet.getTitlePerformer(0, QFFCUEInfoWrapper::Title), R"(The "Real" Thing)");
        QCOMPARE(sheet.getTitlePerformer(0, QFFCUEInfoWrapper::Performer), "The Band");
        QCOMPARE(sheet.getTitlePerformer(1, QFFCUEInfoWrapper::Title), "");
        QCOMPARE(sheet.getTitlePerformer(1, QFFCUEInfoWrapper::Performer), "Guest");
        // A CUE time counts 75 frames to the second, so 00:02:30 is 2 + 30/75 = 2.4 seconds. The
        // first track runs up to INDEX 01 of the second, and the gap from INDEX 00 belongs to it.
        QCOMPARE(sheet.getTrackLength(0), 2.4);
        QCOMPARE(sheet.getTrackStart(1), 2.4);
        // The next track begins in another file, so this one runs to the end of one.flac: 5 - 2.4
        // = 2.6. The gap noted at four seconds doesn't shorten it.
        QCOMPARE(sheet.getTrackLength(1), 2.6);
        QCOMPARE(sheet.getTrackFileName(2), "two.ogg");
        QCOMPARE(sheet.getTrackFileName(3), "two.ogg");
        // The value is the time of the fourth track's INDEX 01: 101 x 60 = 6060 seconds and 74
        // frames. Minutes may have three digits.
        QCOMPARE(sheet.getTrackLastLength(3), 6060 + 74 / 75.0);
        // A track number past the last one gives zero.
        QCOMPARE(sheet.getTrackLength(4), 0);
    }

    void readsCueSheetsInAnyEncoding_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("name");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << false << "Été 夏";
        QTest::newRow("marked UTF-8") << QByteArray("UTF-8") << true << "Été 夏";
        QTest::newRow("UTF-16") << QByteArray("UTF-16LE") << true << "Été 夏";
        QTest::newRow("western") << QByteArray("windows-1252") << false << "L’été";
        QTest::newRow("Cyrillic") << QByteArray("windows-1251") << false << "Лето";
        QTest::newRow("Japanese") << QByteArray("Shift_JIS") << false << "夏のソナタ";
        // Too short for the text to tell its encoding, which is guessed wrong.
        QTest::newRow("short Cyrillic") << QByteArray("windows-1251") << false << "Ёж";
        QTest::newRow("short Japanese") << QByteArray("Shift_JIS") << false << "夏";
    }

    void readsCueSheetsInAnyEncoding()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, marked);
        QFETCH(QString, name);
        const QString folder = newFolder();
        // The file is empty because its name is what matters: it must exist before the sheet is
        // read, so that the right encoding can be recognised by the FILE line naming a file that
        // is there. The short rows depend on this.
        writeFile(folder + '/' + name + ".wav", {});
        // Qt has no converter of its own for encodings such as windows-1251 or Shift_JIS; these
        // names need a Qt built with ICU.
        QStringEncoder encoder(encoding.constData(),
                               marked ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        const QString text = "FILE \"%1.wav\" WAVE\r\nTRACK 01 AUDIO\r\nTITLE \"%1\"\r\nINDEX 01 00:00:00\r\n";

        const QFFCUEInfoWrapper sheet(writeFile(folder + "/a.cue", encoder.encode(text.arg(name))));
        QCOMPARE(sheet.getTrackFileName(0), name + ".wav");
        QCOMPARE(sheet.getTitlePerformer(0, QFFCUEInfoWrapper::Title), name);
    }

    // Where the file names are plain ASCII, only the text can tell the encoding.
    void readsLegacySheetsInTheEncodingOfTheirText_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("performer");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("Cyrillic") << QByteArray("windows-1251") << "Кино"
                                  << QStringList{"Группа крови", "Закрой за мной дверь, я ухожу", "Война",
                                                 "Спокойная ночь"};
        QTest::newRow("Japanese") << QByteArray("Shift_JIS") << "坂本九"
                                  << QStringList{"上を向いて歩こう", "見上げてごらん夜の星を", "明日があるさ",
                                                 "幸せなら手をたたこう"};
    }

    void readsLegacySheetsInTheEncodingOfTheirText()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QString, performer);
        QFETCH(QStringList, titles);
        const QString folder = newFolder();
        writeFile(folder + "/album.flac", {});
        // The performer stands at the head alone, so each track has to take it from there.
        QString text =
            QString("PERFORMER \"%1\"\r\nTITLE \"%2\"\r\nFILE \"album.flac\" WAVE\r\n").arg(performer, titles.first());
        // Tracks begin a minute apart, at 00:00:00, 01:00:00 and so on. The fixed zero before the
        // number allows for nine tracks at the most.
        for (int track = 0; track < titles.size(); ++track)
            text += QString("  TRACK 0%1 AUDIO\r\n    TITLE \"%2\"\r\n    INDEX 01 0%3:00:00\r\n")
                        .arg(QString::number(track + 1), titles[track], QString::number(track));

        const QFFCUEInfoWrapper sheet(
            writeFile(folder + "/album.cue", QStringEncoder(encoding.constData()).encode(text)));
        QCOMPARE(sheet.getTrackNumber(), titles.size());
        for (int track = 0; track < titles.size(); ++track) {
            QCOMPARE(sheet.getTitlePerformer(track, QFFCUEInfoWrapper::Title), titles[track]);
            QCOMPARE(sheet.getTitlePerformer(track, QFFCUEInfoWrapper::Performer), performer);
        }
    }
};

MX_TEST_MAIN(TestProbing)
#include "tst_probing.moc"
