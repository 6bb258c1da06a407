/*
 * Makes small media files, a cue sheet, a DVD and a Blu-ray, then damages one of their files at a
 * time and reads it through the wrappers. Each row pairs the path to damage with a Reader that
 * opens whatever depends on that file. The Reader has to succeed on the intact bytes first; after
 * that its answer is ignored, and only lengths, thumbnail sizes and the error output are judged.
 * Rows share one folder, so each puts its intact bytes back for the rows that follow.
 */
#include "FfmpegWrapper/QFFBDInfoWrapper.h"
#include "FfmpegWrapper/QFFCUEInfoWrapper.h"
#include "FfmpegWrapper/QFFDVDInfoWrapper.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <unistd.h>

using namespace TestSupport;

namespace {

// Set MX_MUTATIONS to search further than the usual run does.
int rounds()
{
    // An unset or unreadable variable counts as 0, so 60 rounds are the least that run.
    return std::max(60, qEnvironmentVariableIntValue("MX_MUTATIONS"));
}

// One kind in eight cuts the file short, one changes bytes anywhere, two aim at the first 16384
// bytes and four at the first 1024. The aimed kinds draw from the nonzero bytes found there, so
// there has to be at least one.
QByteArray mutated(QByteArray bytes, QRandomGenerator& random)
{
    const auto below = [&](qsizetype limit) { return qsizetype(random.bounded(qint64(limit))); };
    const int kind = random.bounded(8);
    if (kind == 0)
        return bytes.left(below(bytes.size()));

    // Tables are mostly padding, and media files mostly payload: aim at the bytes that give structure.
    QList<qsizetype> targets;
    for (qsizetype i = 0; i < std::min<qsizetype>(bytes.size(), kind < 4 ? 16384 : 1024); ++i) {
        // The byte before is a target too, so that the zero high byte of a number such as 00 2a is
        // also hit.
        if (bytes[i] != 0)
            targets << i << std::max<qsizetype>(0, i - 1);
    }
    for (int count = random.bounded(1, 8); count > 0; --count) {
        const qsizetype place = kind == 1 ? below(bytes.size()) : targets[below(targets.size())];
        // Zero, 0xff, a value below 4 and any byte are equally likely. The list is built before
        // the pick, so both random values are drawn each time.
        bytes[place] = char(QList{0, 0xff, random.bounded(4), random.bounded(256)}[below(4)]);
    }
    return bytes;
}

// Collects what the libraries write to the standard error, behind the back of Qt.
class ErrorOutput
{
public:
    ErrorOutput()
        : m_original(stderr)
    {
        stderr = std::tmpfile();
    }
    // The exchange puts the original stream back before the temporary one is closed.
    ~ErrorOutput() { std::fclose(std::exchange(stderr, m_original)); }

    QByteArray text() const
    {
        // What is still buffered would not be in the file yet. Reading at offset 0 with pread
        // leaves the position for later writes alone, and a failed read gives an empty text.
        std::fflush(stderr);
        QByteArray bytes(200, 0);
        bytes.resize(std::max<qsizetype>(0, pread(fileno(stderr), bytes.data(), bytes.size(), 0)));
        return bytes;
    }

private:
    FILE* m_original;
};

bool isLength(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0;
}

// These answer whether anything could be read.
bool probe(const QString& address)
{
    AVFileMediaInfo info;
    QImage image;
    bool taken = false;
    const bool probed = QFFPreviewWrapper::GetFileInfoAndThumbnail(address, info, {160, 120}, image, taken);
    // QVERIFY returns without a value, so it needs a function of its own here. A failure marks the
    // test, and the probe still gives its answer.
    [&] {
        QVERIFY(isLength(info.duration));
        QVERIFY(!taken || image.size() == QSize(160, 120));
    }();
    return probed;
}

bool readCue(const QString& path)
{
    const QFFCUEInfoWrapper sheet(path);
    for (int track = 0; track < sheet.getTrackNumber(); ++track)
        [&] { QVERIFY(isLength(sheet.getTrackStart(track)) && isLength(sheet.getTrackLength(track))); }();
    return sheet.getTrackNumber() > 0;
}

bool readDvd(const QString& root)
{
    QFFDVDInfoWrapper reader;
    if (!reader.loadDVD(root) || !reader.load_ifo(1))
        return false;
    bool read = false;
    for (int title = 0; title < reader.get_title_num(); ++title) {
        const QString address = "udvd:" + root + '/' + QString::number(reader.get_title_id(title));
        reader.isEncrypted(reader.get_title_id(title));
        probe(address + ":1");
        // The operator does not stop at the first success, so each title is probed.
        read |= probe(address);
    }
    return read;
}

bool readBluray(const QString& root)
{
    QFFBDInfoWrapper reader;
    QFFBDInfoWrapper::PlaylistHandle playlist = 0;
    reader.isBDEncrypted(root);
    if (reader.openBDFile(root, "00001.m2ts"))
        probe("ubf:" + root + "/1");
    return reader.openBDDisc(root) && reader.openPlaylist("00001.mpls", playlist) && !reader.getPlaylistHas3D(playlist)
           && probe("ubd:" + root + "/1");
}

using Reader = std::function<bool()>;

} // namespace

Q_DECLARE_METATYPE(Reader)

// Whatever a file holds, reading it neither crashes, nor hangs, nor prints. The damage is the same in every run.
class TestDamagedInput : public QObject
{
    Q_OBJECT

private slots:
    void survivesDamage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Reader>("reader");
        const QString folder = newFolder();

        for (const char* name : {"a.mp4", "a.mkv", "a.avi", "a.ts", "a.wmv", "a.mp3", "a.wav"}) {
            Clip clip{.seconds = 1, .size = {64, 48}};
            // The index then stands at the front of the file, among the bytes that the damage aims
            // at.
            if (QByteArray(name).endsWith("mp4"))
                clip.options = QStringList{"-movflags", "faststart"};
            else if (QByteArray(name).endsWith("mp3") || QByteArray(name).endsWith("wav"))
                clip.size = {};
            const QString path = makeClip(folder + '/' + name, clip);
            QTest::newRow(name) << path << Reader([path] { return probe(path); });
        }

        // The second track starts at frame 40 of 75 in a second, 0.53 s into the one-second sound
        // made above.
        const QString sheet = writeFile(folder + "/a.cue", "FILE \"a.mp3\" MP3\nTRACK 01 AUDIO\nTITLE \"One\"\n"
                                                           "INDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:00:40\n");
        QTest::newRow("a.cue") << sheet << Reader([sheet] { return readCue(sheet); });

        const DiscClip clip{{.seconds = 1}, {{0.2, 0.8}}};
        makeDvd(folder, {{.titles = {{.clips = {clip, clip}}}}});
        for (const char* name : {"VIDEO_TS.IFO", "VTS_01_0.IFO", "VTS_01_1.VOB"})
            QTest::newRow(name) << folder + "/VIDEO_TS/" + name << Reader([folder] { return readDvd(folder); });

        makeBluray(folder, {.clips = {{1, clip}}, .playlists = {{1, {1, 1}}}});
        for (const char* name :
             {"index.bdmv", "MovieObject.bdmv", "PLAYLIST/00001.mpls", "CLIPINF/00001.clpi", "STREAM/00001.m2ts"})
            QTest::newRow(name) << folder + "/BDMV/" + name << Reader([folder] { return readBluray(folder); });
    }

    void survivesDamage()
    {
        QFETCH(QString, path);
        QFETCH(Reader, reader);
        QVERIFY(reader());

        const QByteArray intact = readFile(path);
        const ErrorOutput errors;
        QRandomGenerator random(1);
        for (int round = 0; round < rounds() && !QTest::currentTestFailed(); ++round) {
            // Each round starts from the intact bytes, so that damage does not add up.
            writeFile(path, mutated(intact, random));
            reader();
        }
        // Done before the comparison, which would leave the function on a failure and the file
        // damaged.
        writeFile(path, intact);
        QCOMPARE(errors.text(), "");
    }
};

MX_TEST_MAIN(TestDamagedInput)
#include "tst_damagedinput.moc"
