/*
 * Builds small DVDs and Blu-rays whose colours, tones and subtitle times are known, and checks
 * that tables, probing, frame reading, previews and conversions give them back. initTestCase makes
 * five discs that the tests share; a test that changes a disc works on a copy or on one of its
 * own. An address names a DVD title and perhaps a chapter (udvd:), a Blu-ray playlist (ubd:) or a
 * stream file (ubf:). A ReaderFault disturbs the reading of discs for as long as the object lives,
 * so its scope decides which calls meet the fault. Table edits go straight to byte offsets in the
 * files.
 */
#include "FfmpegWrapper/FileStamp.h"
#include "FfmpegWrapper/QFFBDInfoWrapper.h"
#include "FfmpegWrapper/QFFDVDInfoWrapper.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/disc/DiscReading.h"
#include "FfmpegWrapper/disc/DvdDisc.h"
#include "FfmpegWrapper/disc/ReaderProtocol.h"
#include "FfmpegWrapper/preview/PicturePlayer.h"
#include "FfmpegWrapper/preview/PlaybackClock.h"
#include "FfmpegWrapper/preview/SoundPlayer.h"
#include "FfmpegWrapper/source/FrameReader.h"
#include "support/Conversions.h"
#include "support/MediaChecks.h"
#include "support/Processes.h"
#include "support/SoundRecorder.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

// The DVD tables point to one another in these units, so an offset read from them is multiplied by
// it.
constexpr int SectorSize = 2048;
// One pitch for each audio track. The tests choose the second track, so they expect 880 and not
// 440.
const QList<int> Tones{440, 880};

// What is seen and, on the second audio track, heard at a time.
struct Moment
{
    // Counted from the start of the result, after any trimming: with a trim at 5.4 s, 0.6 means 6
    // s of the source.
    double seconds;
    QColor colour;
    int pitch; // 0 where the sound changes, or ends, too soon to tell.
    bool subtitled = false;
};

// Streams count from 0, so 1 is the second audio track. Hearing its pitch proves that the choice
// was kept, as a fallback to the first track would sound an octave lower.
CIInput secondTrackWithSubtitle(const QString& address)
{
    CIInput input = inputOf(address);
    input.EnableAudioStream(1, true);
    input.EnableSubtitleStream(0, true);
    return input;
}

// Without a subtitle its place has to show the colour of the picture, so a subtitle that comes too
// early or stays too long fails as well as one that is absent.
void checkFrame(const QImage& frame, const Moment& moment)
{
    const QColor subtitle = moment.subtitled ? SubtitleColour : moment.colour;
    QVERIFY2(looksLike(colourAt(frame), moment.colour) && looksLike(colourAt(frame, SubtitleX, SubtitleY), subtitle),
             qPrintable(QString("At %1 s the picture is %2 and the subtitle's place %3")
                            .arg(moment.seconds)
                            .arg(colourAt(frame).name(), colourAt(frame, SubtitleX, SubtitleY).name())));
}

// Checks the length of both streams, then picture and sound at each moment. The tolerance is a
// little over one frame, which lasts 0.04 s at 25 frames a second and 0.042 s at 24.
void checkFile(const QString& path, double seconds, const QList<Moment>& moments)
{
    for (const char* type : {"video", "audio"})
        MX_COMPARE_NEAR(streamsOf(path, type).value(0)["duration"].toString().toDouble(), seconds, 0.045);
    QList<double> times;
    // Asked a millisecond early, so that rounding in a frame's time does not make the search pass
    // it: 5.96 s becomes 5.959 s. A moment at 0 stays at 0.
    for (const Moment& moment : moments)
        times << std::max(0.0, moment.seconds - 0.001);
    const QList<QImage> frames = framesAt(path, times);
    const QList<Tone> tones = tonesAt(path, times);
    for (int i = 0; i < moments.size(); ++i) {
        checkFrame(frames[i], moments[i]);
        // The pitches in use lie at least 220 Hz apart, so 60 Hz either way cannot confuse two of
        // them.
        if (moments[i].pitch > 0)
            MX_COMPARE_NEAR(tones[i].pitch, moments[i].pitch, 60);
    }
}

// An answer without a video stream counts as a failure, so a source that opens but holds nothing
// to show is not taken for a readable one.
bool probes(const QString& address)
{
    AVFileMediaInfo info;
    return QFFPreviewWrapper::GetFileInfo(address, info) && !info.videoStreams.isEmpty();
}

// A failure is not reported here. Callers compare a field of the result, which then does not have
// the value they expect.
AVFileMediaInfo infoOf(const QString& address)
{
    AVFileMediaInfo info;
    QFFPreviewWrapper::GetFileInfo(address, info);
    return info;
}

QColor thumbnailColour(const QString& address)
{
    AVFileMediaInfo info;
    QImage image;
    bool taken = false;
    QFFPreviewWrapper::GetFileInfoAndThumbnail(address, info, {160, 120}, image, taken);
    return colourAt(image);
}

// Reads the first video stream to its end and keeps the position of each frame. A source that
// cannot be resolved or opened gives an empty list, which the callers' counts then reject.
QList<double> framePositions(const QString& address)
{
    const auto source = Engine::MediaSource::resolve(address);
    const auto reader = source ? Engine::FrameReader::open(*source, infoOf(address).videoStreams.value(0)) : nullptr;
    QList<double> positions;
    while (const Engine::TimedFrame frame = reader ? reader->next() : Engine::TimedFrame())
        positions << frame.position;
    return positions;
}

// The rename is given each path relative to the root, with its leading slash, so it can change
// folder names as well as file names. Without one the names stay as they are.
QString copyOf(const QString& root, const std::function<QString(QString)>& rename = std::identity())
{
    const QString copy = newFolder();
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        writeFile(copy + rename(path.mid(root.size())), readFile(path));
    }
    return copy;
}

// Rewrites the whole file, so the change may also make it longer or shorter. Its time is not kept;
// editUnseen is for that.
void edit(const QString& path, const std::function<void(QByteArray&)>& change)
{
    QByteArray bytes = readFile(path);
    change(bytes);
    writeFile(path, bytes);
}

qsizetype openDescriptors()
{
    // Descriptors of pipes and sockets are links that lead to no regular file, and the System
    // filter is what lets them into the list.
    return QDir("/proc/self/fd").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size();
}

// Virtual memory: what was reserved counts, whether or not it was used.
qint64 peakKilobytes()
{
    const QByteArray status = readFile("/proc/self/status");
    const qsizetype line = status.indexOf("VmPeak:");
    // Seven is the length of "VmPeak:". From a line such as "VmPeak:   12345 kB" the padding is
    // trimmed and the first word, 12345, is taken. The peak never falls, so the difference of two
    // calls shows only what went beyond the earlier peak.
    return status.mid(line + 7, status.indexOf('\n', line) - line - 7).trimmed().split(' ').value(0).toLongLong();
}

bool hasUnreapedChild()
{
    // waitpid gives 0 while a child runs, its id if one has ended, and -1 with ECHILD when there
    // is none. A child that still runs therefore counts too. Asking reaps one that has ended, so a
    // second call may answer differently.
    return ::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

// A child of this process runs, and none has ended. Reaps nothing.
bool hasRunningChild()
{
    // Zeroed first, because si_pid is what tells that no child has ended yet. Without any child
    // the call itself fails, and the answer is false.
    siginfo_t ended{};
    return ::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
}

// What the descriptor of this process is, such as "pipe:[1234]"; empty when it is not open.
QString descriptorTarget(int descriptor)
{
    return QFileInfo(QString("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
}

// Puts the files of another disc where the disc was, as a change of disc in the drive does.
void replaceDisc(const QString& root, const QString& other)
{
    // Removed first, so that files which only the former disc had do not stay behind among the new
    // ones.
    QVERIFY(QDir(root).removeRecursively());
    for (QDirIterator files(other, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        writeFile(root + path.mid(other.size()), readFile(path));
    }
}

// Collects the disc-wide numbers of the titles in the first three title sets. The load stands in
// the loop's condition, so the disc is loaded again before each set and once more at the end. A
// set that cannot be loaded adds nothing, which is how a lost step shows up in the list.
QList<int> dvdTitles(const QString& root)
{
    QFFDVDInfoWrapper reader;
    QList<int> titles;
    for (int set = 1; reader.loadDVD(root) && set <= 3; ++set) {
        for (int title = 0; reader.load_ifo(set) && title < reader.get_title_num(); ++title)
            titles << reader.get_title_id(title);
    }
    return titles;
}

// Like dvdTitles, opens the disc again before each entry. The name "00800.mpls" is cut at its
// first dot and becomes 800.
QList<int> blurayPlaylists(const QString& root)
{
    QFFBDInfoWrapper reader;
    QList<int> playlists;
    for (int i = 0; reader.openBDDisc(root) && i < reader.getPlaylistCount(); ++i)
        playlists << reader.getPlaylistID(i).section('.', 0, 0).toInt();
    return playlists;
}

// Changes a byte of a file where it is, and gives the file back its time, so that nothing but its content tells.
void editUnseen(const QString& path, const std::function<void(QByteArray&)>& change)
{
    struct stat before = {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    change(bytes);
    // Written over the old bytes in the same file, which keeps its inode; a new file would have
    // another one. The resize cuts off what is left of a longer former content.
    QVERIFY(file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()));
    // Closed before the times are set, since a write that was still buffered would give the file a
    // new time.
    file.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

// Writes the files of another disc over those of the disc, each where it is and with its times kept: discs of one
// series that share their layout look so to the file system.
void overwriteUnseen(const QString& root, const QString& other)
{
    for (QDirIterator files(other, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        // Each file has to exist on the disc already, or editUnseen fails at its first check.
        // Sizes become those of the other disc, so the stamps agree only where both discs' files
        // are equally long.
        editUnseen(root + path.mid(other.size()), [&](QByteArray& bytes) { bytes = readFile(path); });
    }
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot named before it. The discs made
// by initTestCase are only read after that, so the tests do not depend on their order.
class TestDiscs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Holds quotes, a bar, a comma, a percent sign with a digit, a line break, a backslash and
        // Cyrillic letters. A path that is quoted, split, formatted or encoded wrongly on its way
        // to a library then leads nowhere.
        const QString awkward = "/it's a|b,\"c\" %1\n\\ диск";
        // Each colour lasts a second and the last one holds to the end: red to 2 s, green to 3,
        // blue to 5, then yellow. The chapters begin at 0, 2 and 5 s and last 2, 3 and 4 s.
        // Subtitles show from 3 to 4 s and from 6.5 to 8.5 s.
        const DvdTitle chaptered{.clips = {{{.seconds = 9,
                                             .colours = {Qt::red, Qt::red, Qt::green, Qt::blue, Qt::blue, Qt::yellow},
                                             .tones = Tones},
                                            {{.start = 3, .end = 4}, {.start = 6.5, .end = 8.5}}}},
                                 .chapters = {2, 5}};
        // Two clips of 6 and 3 s in one title. The timestamps begin again with the second clip,
        // which has pitches of its own, so the sound tells which clip is playing.
        const DvdTitle restarting{
            .clips = {{{.seconds = 6, .colours = {Qt::cyan}, .tones = Tones}},
                      {{.seconds = 3, .colours = {Qt::magenta, Qt::white}, .tones = {660, 1320}}, {{1, 2}}}}};
        // The only title of the second set, thus title 3 of the disc. It has one language and no
        // subtitle.
        const DvdTitle brief{.clips = {{{.seconds = 1, .colours = {Qt::blue}}}}};
        m_dvd = makeDvd(newFolder() + awkward, {{{chaptered, restarting}, {"en", "fr"}}, {{brief}, {"de"}}});
        // The subtitle from 5 to 7 s falls from 2 to 4 s in the second chapter, which begins at 3
        // s.
        const DvdTitle subtitled{.clips = {{{.seconds = 8, .colours = {Qt::blue}, .tones = Tones}, {{5, 7}}}},
                                 .chapters = {3},
                                 .picturesAhead = true};
        m_subtitledDvd = makeDvd(newFolder(), {{{subtitled}, {"en", "fr"}}});

        // One title in each of three sets, so that title, set and reading step go together: losing
        // step 1, counted from 0, loses title 2.
        const DvdTitleSet set{{{.clips = {{{.seconds = 1}}}}}};
        m_threeSetDvd = makeDvd(newFolder(), {set, set, set});
        m_threePlaylistBluray =
            makeBluray(newFolder(), {.clips = {{1, {{.seconds = 1}}}}, .playlists = {{1, {1}}, {2, {1}}, {3, {1}}}});

        // Playlist 800 plays both clips, 6 and 3 s, while playlist 1 plays only the stretch from 2
        // to 5 s of the first. The second clip's subtitle, from 1 to 2 s of that clip, is at 7 to
        // 8 s in playlist 800.
        m_bluray = makeBluray(
            newFolder() + awkward,
            {.clips = {{1,
                        {{.seconds = 6, .colours = {Qt::red, Qt::red, Qt::green, Qt::blue}, .tones = Tones}, {{3, 4}}}},
                       {2, {{.seconds = 3, .colours = {Qt::magenta, Qt::white}, .tones = {660, 1320}}, {{1, 2}}}}},
             .playlists = {{1, {1}}, {800, {1, 2}}},
             .excerpts = {{1, {2, 5}}}});
    }

    void readsTheTablesOfADvd()
    {
        QFFDVDInfoWrapper reader;
        QSignalSpy progress(&reader, &QFFDVDInfoWrapper::displayDVDMenu);
        QVERIFY(reader.authorizeDVD(m_dvd) && reader.loadDVD(m_dvd + '/'));
        // One signal for each of the two title sets.
        QCOMPARE(progress.size(), 2);
        QVERIFY(!reader.load_ifo(3));

        QVERIFY(reader.load_ifo(1));
        QCOMPARE(reader.get_title_num(), 2);
        QCOMPARE(reader.get_title_time(0), 9);
        QCOMPARE(reader.get_title_parts_num(0), 3);
        // Titles and chapters count from 0 in these calls: this is the second chapter, from 2 to 5
        // s. Addresses count both from 1.
        QCOMPARE(reader.get_title_part_time(0, 1), 3);
        QCOMPARE(reader.get_title_time(1), 9);
        QVERIFY(!reader.isEncrypted(1));

        DVDAudioInfo audio;
        // The third track has to be refused first. The second call then fills the structure that
        // the lines below compare.
        QVERIFY(!reader.get_audio_stream_info(0, 2, audio) && reader.get_audio_stream_info(0, 1, audio));
        QCOMPARE(audio.format, DVDAudioFormat::AC3);
        QCOMPARE(audio.language, "fr");
        CI_Subtitle subtitle;
        QVERIFY(reader.get_subp_stream_info(0, 0, subtitle));

        // The loader matches the tables' streams with the probed ones by their ids.
        const AVFileMediaInfo info = infoOf("udvd:" + m_dvd + "//2");
        QCOMPARE(info.audioStreams.value(1).id, audio.id);
        QCOMPARE(info.audioStreams.value(1).language, "fr");
        QCOMPARE(info.subtitleStreams.value(0).id, subtitle.id);
        QVERIFY(info.subtitleStreams[0].bitmap);

        QVERIFY(reader.load_ifo(2));
        // Title numbers run on across the sets. The first set holds titles 1 and 2, so the first
        // title here is 3.
        QCOMPARE(reader.get_title_id(0), 3);
        QCOMPARE(reader.get_subp_stream_cnt(0), 0);

        // Cancels at the first title set of a new load. The load fails, and one signal comes
        // instead of two, which makes three with the earlier ones.
        connect(&reader, &QFFDVDInfoWrapper::displayDVDMenu, &reader, [&] { reader.setUserCanceled(true); });
        QVERIFY(!reader.loadDVD(m_dvd));
        QCOMPARE(progress.size(), 3);
    }

    void readsTheTablesOfABluray()
    {
        QFFBDInfoWrapper reader;
        QVERIFY(!reader.openBDDisc(newFolder()));
        QVERIFY(!reader.isBDEncrypted(m_bluray) && reader.openBDDisc(m_bluray));
        QCOMPARE(reader.getPlaylistCount(), 2);
        QCOMPARE(reader.getPlaylistID(1), "00800.mpls");

        QFFBDInfoWrapper::PlaylistHandle playlist = 0;
        // The disc has no playlist 2, so the first call has to fail without spoiling the handle
        // for the second.
        QVERIFY(!reader.openPlaylist("00002.mpls", playlist) && reader.openPlaylist("00800.mpls", playlist));
        QCOMPARE(reader.getPlaylistDuration(playlist), 9);
        QVERIFY(!reader.getPlaylistHas3D(playlist));
        QCOMPARE(reader.getPlaylistVideoStreamCount(playlist), 1);
        CI_AudioInfo audio;
        QVERIFY(reader.getPlaylistAudioStreamInfo(playlist, 1, audio));
        QCOMPARE(audio.formatName, "AC3");
        // Blu-ray tables give languages in three letters where the DVD's gave two: "fra" here and
        // "fr" there.
        QCOMPARE(audio.language, "fra");
        QCOMPARE(infoOf("ubd:" + m_bluray + "/800").audioStreams.value(1).id, audio.id);
        reader.closePlaylist(playlist);
        // A closed handle has to answer with no streams, not with those it had.
        QCOMPARE(reader.getPlaylistAudioStreamCount(playlist), 0);

        CI_Subtitle subtitle;
        QVERIFY(reader.openBDFile(m_bluray, "00002.m2ts") && reader.getBDFileSubtitleStreamInfo(0, subtitle));
        QCOMPARE(subtitle.language, "eng");
        QCOMPARE(infoOf("ubf:" + m_bluray + "/2").subtitleStreams.value(0).id, subtitle.id);
    }

    void deliversEveryFrameOnTime_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<QColor>("opening");
        QTest::newRow("title") << "udvd:" + m_dvd + "/1" << 9 << 25 << QColor(Qt::red);
        // The second chapter begins 2 s into the title, where the green starts. The playlist's
        // stretch further down starts at the same colour for the same reason.
        QTest::newRow("chapter") << "udvd:" + m_dvd + "/1:2" << 3 << 25 << QColor(Qt::green);
        QTest::newRow("restarting timestamps") << "udvd:" + m_dvd + "/2" << 9 << 25 << QColor(Qt::cyan);
        QTest::newRow("two clips") << "ubd:" + m_bluray + "/800" << 9 << 24 << QColor(Qt::red);
        QTest::newRow("stretch of a clip") << "ubd:" + m_bluray + "/1" << 3 << 24 << QColor(Qt::green);
        QTest::newRow("stream file") << "ubf:" + m_bluray + "/2" << 3 << 24 << QColor(Qt::magenta);
    }

    // Length, first colour, number of frames and the place of each frame have to agree. Nine
    // seconds at 25 frames make 225. In the title whose timestamps restart, frame 150 still has to
    // stand at 6 s, though its own time began again.
    void deliversEveryFrameOnTime()
    {
        QFETCH(QString, address);
        QFETCH(int, seconds);
        QFETCH(int, frameRate);
        QFETCH(QColor, opening);
        QCOMPARE(infoOf(address).duration, seconds);
        MX_COMPARE_COLOUR(thumbnailColour(address), opening);

        const QList<double> positions = framePositions(address);
        QCOMPARE(positions.size(), seconds * frameRate);
        for (int i = 0; i < positions.size(); ++i)
            MX_COMPARE_NEAR(positions[i], double(i) / frameRate, 0.001);
    }

    // Cuts a title of open groups at 1 and 2 s. Each chapter has to begin with a frame at 0, and
    // the three together have to give the 75 frames of the whole title, so none is lost or given
    // twice at a cut.
    void chaptersKeepThePicturesThatLeanOnTheOneBefore()
    {
        const DvdTitle title{.clips = {{{.seconds = 3}}}, .chapters = {1, 2}, .openGroups = true};
        const QString address = "udvd:" + makeDvd(newFolder(), {{{title}}}) + "/1:";
        qsizetype frames = 0;
        for (const char* chapter : {"1", "2", "3"}) {
            const QList<double> positions = framePositions(address + chapter);
            // An empty list gives -1 here and fails the comparison, where indexing it would not be
            // allowed.
            MX_COMPARE_NEAR(positions.value(0, -1), 0, 0.001);
            frames += positions.size();
        }
        QCOMPARE(frames, 3 * 25);
    }

    void convertsAPlaylistOfHundredsOfClips()
    {
        // The long path makes their list longer than a program's argument may be.
        constexpr int ClipCount = 400;
        const Bluray disc{.clips = {{1, {{.seconds = 0.25}}}}, .playlists = {{1, QList<int>(ClipCount, 1)}}};
        CIInput input = inputOf("ubd:" + makeBluray(newFolder() + '/' + QString(200, 'x'), disc) + "/1");
        // 400 clips of 0.25 s last 100 s, and the last second is taken. The conversion therefore
        // has to find its way to the end of the list.
        input.trimStart = input.sourceDuration() - 1;
        input.trimLength = 1;
        const QString path = newFolder() + "/result.mp4";
        MX_CONVERT(outputTo(path), input);
        MX_COMPARE_NEAR(durationOf(path), 1, 0.05);
    }

    // Rows that both converts and previews use. Moments are in rising order, which previews relies
    // on when it turns them round. A trim start of 0 stands for the whole source.
    void converts_data()
    {
        // How a row follows from the disc: 1.2 s of the second chapter is 3.2 s of the title,
        // where blue and the first subtitle show. 2.96 s is the last frame of the three seconds.
        QTest::addColumn<QString>("address");
        QTest::addColumn<double>("trimStart");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QList<Moment>>("moments");
        // The moments around a change are neighbouring frames.
        QTest::newRow("chapter") << "udvd:" + m_dvd + "/1:2" << 0.0 << 3.0
                                 << QList<Moment>{{0, Qt::green, 880},
                                                  {0.96, Qt::green, 0},
                                                  {1.2, Qt::blue, 0, true},
                                                  {2.56, Qt::blue, 880},
                                                  {2.96, Qt::blue, 0}};
        QTest::newRow("restarting timestamps") << "udvd:" + m_dvd + "/2" << 0.0 << 9.0
                                               << QList<Moment>{{5.56, Qt::cyan, 880},
                                                                {5.96, Qt::cyan, 0},
                                                                {6, Qt::magenta, 1320},
                                                                {7.4, Qt::white, 0, true},
                                                                {8.4, Qt::white, 1320}};
        QTest::newRow("two clips") << "ubd:" + m_bluray + "/800" << 0.0 << 9.0
                                   << QList<Moment>{{3.5, Qt::blue, 880, true},
                                                    {6 - 1 / 24.0, Qt::blue, 0},
                                                    {6, Qt::magenta, 1320},
                                                    {7.5, Qt::white, 0, true},
                                                    {8.5, Qt::white, 1320}};
        // The subtitle's first and last frames are each within a frame of its start and end.
        QTest::newRow("title with a subtitle on time")
            << "udvd:" + m_subtitledDvd + "/1" << 0.0 << 8.0
            << QList<Moment>{
                   {4.92, Qt::blue, 0}, {5.04, Qt::blue, 0, true}, {6.92, Qt::blue, 0, true}, {7.04, Qt::blue, 0}};
        QTest::newRow("chapter with a subtitle on time")
            << "udvd:" + m_subtitledDvd + "/1:2" << 0.0 << 5.0
            << QList<Moment>{
                   {1.92, Qt::blue, 0}, {2.04, Qt::blue, 0, true}, {3.92, Qt::blue, 0, true}, {4.04, Qt::blue, 0}};
        // 8 s lies inside the subtitle from 6.5 to 8.5 s, so the result has to open with a
        // subtitle that began before the cut. 0.8 is 8.8 s, after its end.
        QTest::newRow("trimmed in a late subtitle")
            << "udvd:" + m_dvd + "/1" << 8.0 << 1.0
            << QList<Moment>{{0.2, Qt::yellow, 880, true}, {0.8, Qt::yellow, 0}};
        // The restart at 6 s falls 0.6 s into the result. 1.8 is 7.2 s, inside the second clip's
        // subtitle.
        QTest::newRow("trimmed over a restart")
            << "udvd:" + m_dvd + "/2" << 5.4 << 2.0
            << QList<Moment>{
                   {0, Qt::cyan, 880}, {0.56, Qt::cyan, 0}, {0.6, Qt::magenta, 1320}, {1.8, Qt::white, 0, true}};
        // The cut at 6.5 s lies half a second into the second clip. White and the subtitle both
        // begin at 0.5, and 1.75 is 8.25 s, after the subtitle's end.
        QTest::newRow("trimmed in the second clip")
            << "ubd:" + m_bluray + "/800" << 6.5 << 2.0
            << QList<Moment>{{0.5 - 1 / 24.0, Qt::magenta, 1320}, {0.5, Qt::white, 0, true}, {1.75, Qt::white, 0}};
    }

    void converts()
    {
        QFETCH(QString, address);
        QFETCH(double, trimStart);
        QFETCH(double, seconds);
        QFETCH(QList<Moment>, moments);
        CIInput input = secondTrackWithSubtitle(address);
        input.trimStart = trimStart;
        // A length of 0 sets no limit. checkFile still expects the full length that the row gives.
        input.trimLength = trimStart > 0 ? seconds : 0;

        const QString path = newFolder() + "/result.mp4";
        MX_CONVERT(outputTo(path), input);
        checkFile(path, seconds, moments);
    }

    void previews_data() { converts_data(); }

    // Seeks to the moments of the conversion rows and holds the pictures to the same colours.
    // Sound is not looked at here.
    void previews()
    {
        QFETCH(QString, address);
        QFETCH(double, trimStart);
        QFETCH(QList<Moment>, moments);
        const CIInput input = secondTrackWithSubtitle(address);
        const QSize size = input.GetFirstEnabledVideoInfo()->size();
        QFFPreviewWrapper preview;
        QVERIFY(preview.Init({}, size, size, input.GetFirstEnabledVideoInfo()->displayAspect(), false, 0, &input));

        QImage frame;
        bool arrived = false;
        // A picture that was drawn before the seek has arrived may still show the place before, so
        // pictures are taken only from then on.
        connect(&preview, &QFFPreviewWrapper::hasSeekDone, this, [&] { arrived = true; });
        connect(&preview, &QFFPreviewWrapper::gotOutputRender, this, [&] {
            if (arrived)
                preview.retrieveOutputRender(frame);
        });
        // Latest moment first, so that each further seek goes backwards.
        std::reverse(moments.begin(), moments.end());
        for (const Moment& moment : moments) {
            frame = {};
            arrived = false;
            preview.SeekPosWithCookie(trimStart + moment.seconds, this);
            MX_WAIT_FOR(!frame.isNull());
            checkFrame(frame, moment);
        }
    }

    // Plays from 5.5 to 7 s, over the restart at 6 s. The tone is taken 0.6 s in, at 6.1 s of the
    // title, where the second track of the second clip sounds at 1320 Hz.
    void playsTheChosenTrackOverARestart()
    {
        CIInput input = secondTrackWithSubtitle("udvd:" + m_dvd + "/2");
        input.trimStart = 5.5;
        input.trimLength = 1.5;
        const SoundRecorder recorder;
        QFFPreviewWrapper preview;
        QSignalSpy stopped(&preview, &QFFPreviewWrapper::previewStopped);
        QVERIFY(preview.Init({}, {160, 120}, {160, 120}, {0, 0}, false, 0, &input) && preview.Play());
        QVERIFY(stopped.wait(Patience));
        QCOMPARE(stopped.first().first(), false);
        MX_COMPARE_NEAR(recorder.tone(0.6).pitch, 1320, 30);
    }

    // Joins 2 s of the first chapter, 3 s of the playlist and 3 s of the second title's second
    // clip into 8 s. The playlist starts at 2 s, and 3.5 s is 3.5 s of its clip, within the
    // subtitle from 3 to 4 s.
    void mergesAChapterWithAPlaylist()
    {
        const QString path = newFolder() + "/result.mp4";
        MX_CONVERT(outputTo(path), secondTrackWithSubtitle("udvd:" + m_dvd + "/1:1"),
                   secondTrackWithSubtitle("ubd:" + m_bluray + "/1"),
                   secondTrackWithSubtitle("udvd:" + m_dvd + "/2:2"));
        // The wide picture is letterboxed, which moves its subtitle.
        const QList<QImage> frames = framesAt(path, {2, 3.5});
        MX_COMPARE_COLOUR(colourAt(frames[0]), Qt::green);
        // A 16:9 picture fills three quarters of the height of a 4:3 one, so what lies off the
        // middle comes closer to it by the same factor.
        MX_COMPARE_COLOUR(colourAt(frames[1], SubtitleX, 0.5 + (SubtitleY - 0.5) * 0.75), SubtitleColour);
        checkFile(path, 8,
                  {{1.52, Qt::red, 880}, {1.96, Qt::red, 0}, {5.04, Qt::magenta, 1320}, {6.4, Qt::white, 0, true}});
    }

    // Folders and file names are both put in lower case. Title 3 lies in the second title set, so
    // the file names that carry a set's number are looked up as well.
    void findsFilesInLowerCase()
    {
        const auto lower = [](const QString& name) { return name.toLower(); };
        QVERIFY(probes("udvd:" + copyOf(m_dvd, lower) + "/3"));
        const QString bluray = copyOf(m_bluray, lower);
        QVERIFY(probes("ubd:" + bluray + "/800") && probes("ubf:" + bluray + "/1"));
    }

    void readsATitleAcrossItsFiles()
    {
        const QString copy = copyOf(m_dvd);
        // Cuts the video after 50 sectors and moves the rest to the next file, at a place that no
        // table knows of. The rest has to be written before the truncation drops it.
        edit(copy + "/VIDEO_TS/VTS_01_1.VOB", [&](QByteArray& video) {
            writeFile(copy + "/VIDEO_TS/VTS_01_2.VOB", video.mid(50 * SectorSize));
            video.truncate(50 * SectorSize);
        });
        QCOMPARE(framePositions("udvd:" + copy + "/1").size(), 9 * 25);

        QVERIFY(QFile::remove(copy + "/VIDEO_TS/VTS_01_2.VOB"));
        // Without the second file the first title is refused, not shortened, while title 3 in the
        // other set is not affected.
        QVERIFY(!probes("udvd:" + copy + "/1") && probes("udvd:" + copy + "/3"));
    }

    void skipsTheSectorsOfOtherAngles()
    {
        // The one cell of the third title gets the whole first title set into its middle.
        const QString copy = copyOf(m_dvd);
        const QByteArray foreign = readFile(copy + "/VIDEO_TS/VTS_01_1.VOB");
        quint32 sectors = 0;
        // Turns the video into two units with foreign sectors between them. The second unit begins
        // with a copy of the first sector, which holds the fields that are set here. With 100 own
        // and 400 foreign sectors, the first unit ends at sector 49 and points on to 450, the
        // second ends at its sector 50, and the file has 501. The last value, all ones, says that
        // no unit follows.
        edit(copy + "/VIDEO_TS/VTS_02_1.VOB", [&](QByteArray& video) {
            constexpr int UnitEnd = 0x429;
            constexpr int NextUnit = 0x42d;
            const quint32 own = video.size() / SectorSize;
            const quint32 half = own / 2;
            QByteArray second = video.left(SectorSize) + video.mid(half * SectorSize);
            qToBigEndian<quint32>(half - 1, video.data() + UnitEnd);
            qToBigEndian<quint32>(half + foreign.size() / SectorSize, video.data() + NextUnit);
            qToBigEndian<quint32>(own - half, second.data() + UnitEnd);
            qToBigEndian<quint32>(0xffffffff, second.data() + NextUnit);
            video = video.left(half * SectorSize) + foreign + second;
            sectors = video.size() / SectorSize;
        });
        // Marks the title's cell as interleaved and moves its last sector to the end of the grown
        // file. The count comes from the edit above, so that one has to run first.
        edit(copy + "/VIDEO_TS/VTS_02_0.IFO", [&](QByteArray& table) {
            constexpr char Interleaved = 0x04;
            char* chains = table.data() + qFromBigEndian<quint32>(table.data() + 0xcc) * SectorSize;
            char* chain = chains + qFromBigEndian<quint32>(chains + 12);
            char* cell = chain + qFromBigEndian<quint16>(chain + 0xe8);
            *cell |= Interleaved;
            qToBigEndian<quint32>(sectors - 1, cell + 20);
        });
        // Exactly the title's own second: a sector of the foreign set that got through would add
        // frames.
        QCOMPARE(framePositions("udvd:" + copy + "/3").size(), 25);
    }

    void takesATitleSetFromItsBackup_data()
    {
        QTest::addColumn<QStringList>("damaged");
        QTest::addColumn<QList<int>>("titles");
        // Titles 1 and 2 lie in the first set and 3 in the second. With its backup intact a
        // damaged table costs nothing; with both damaged only title 3 is left.
        QTest::newRow("title set's table") << QStringList{"VTS_01_0.IFO"} << QList<int>{1, 2, 3};
        QTest::newRow("disc's table") << QStringList{"VIDEO_TS.IFO"} << QList<int>{1, 2, 3};
        QTest::newRow("title set's table and backup") << QStringList{"VTS_01_0.IFO", "VTS_01_0.BUP"} << QList<int>{3};
    }

    void takesATitleSetFromItsBackup()
    {
        QFETCH(QStringList, damaged);
        QFETCH(QList<int>, titles);
        const QString copy = copyOf(m_dvd);
        // Less than one sector of 2048 bytes, so even the first sector of the table is incomplete.
        for (const QString& name : damaged)
            QVERIFY(QFile::resize(copy + "/VIDEO_TS/" + name, 1000));

        QFFDVDInfoWrapper reader;
        QVERIFY(reader.loadDVD(copy));
        QList<int> found;
        for (const int set : {1, 2}) {
            for (int title = 0; reader.load_ifo(set) && title < reader.get_title_num(); ++title)
                found << reader.get_title_id(title);
        }
        QCOMPARE(found, titles);
        QCOMPARE(probes("udvd:" + copy + "/1"), titles.contains(1));
    }

    void leavesOutAChapterThatGoesBack()
    {
        // The third chapter of the first title is made to begin where the first one does.
        const QString copy = copyOf(m_dvd);
        // The backup gets the same edit, so that the intact chapter cannot come from there.
        for (const char* name : {"VTS_01_0.IFO", "VTS_01_0.BUP"}) {
            edit(copy + "/VIDEO_TS/" + name, [](QByteArray& table) {
                char* chapters = table.data() + qFromBigEndian<quint32>(table.data() + 0xc8) * SectorSize;
                char* first = chapters + qFromBigEndian<quint32>(chapters + 8);
                // An entry has four bytes, a chain number and a place within the chain. This sets
                // the second half of the third entry to 1, the place of the first chapter.
                qToBigEndian<quint16>(1, first + 2 * 4 + 2);
            });
        }
        QFFDVDInfoWrapper reader;
        QVERIFY(reader.loadDVD(copy) && reader.load_ifo(1));
        // The chapter is left out, yet the title keeps its full 9 s.
        QCOMPARE(reader.get_title_parts_num(0), 2);
        QCOMPARE(reader.get_title_time(0), 9);
        QCOMPARE(infoOf("udvd:" + copy + "/1").duration, 9);
    }

    void followsAChainIntoTheNextOne()
    {
        // The first title's chain goes on in the second's, whose chapters are made to be those of the first.
        const QString copy = copyOf(m_dvd);
        for (const char* name : {"VTS_01_0.IFO", "VTS_01_0.BUP"}) {
            edit(copy + "/VIDEO_TS/" + name, [](QByteArray& table) {
                constexpr int NextChain = 0x9c;
                char* chains = table.data() + qFromBigEndian<quint32>(table.data() + 0xcc) * SectorSize;
                // The first chain names chain 2 as its successor.
                qToBigEndian<quint16>(2, chains + qFromBigEndian<quint32>(chains + 12) + NextChain);
                char* chapters = table.data() + qFromBigEndian<quint32>(table.data() + 0xc8) * SectorSize;
                char* second = chapters + qFromBigEndian<quint32>(chapters + 12);
                // The first half of an entry is its chain number. With 1 in both entries of the
                // second title, its chapters no longer begin in the second chain.
                for (int chapter = 0; chapter < 2; ++chapter)
                    qToBigEndian<quint16>(1, second + 4 * chapter);
            });
        }
        QFFDVDInfoWrapper reader;
        QVERIFY(reader.loadDVD(copy) && reader.load_ifo(1));
        QCOMPARE(reader.get_title_time(0), 18);
        QCOMPARE(reader.get_title_parts_num(0), 3);
        // The last chapter runs on into the next chain: its own 4 s and the 9 s that follow. The
        // chapters then last 2, 3 and 13 s, 18 in all.
        QCOMPARE(reader.get_title_part_time(0, 2), 4 + 9);
        QCOMPARE(infoOf("udvd:" + copy + "/1").duration, 18);
        QCOMPARE(framePositions("udvd:" + copy + "/1").size(), 18 * 25);
    }

    void skipsADamagedPlaylist_data()
    {
        QTest::addColumn<QByteArray>("table");
        const QByteArray intact = readFile(m_bluray + "/BDMV/PLAYLIST/00001.mpls");
        QTest::newRow("truncated") << intact.left(intact.size() / 2);
        QByteArray noise(intact.size(), '\0');
        // The fixed seed gives the same noise in each run, so a failure can be repeated.
        QRandomGenerator random(3);
        std::generate(noise.begin(), noise.end(), [&] { return char(random.bounded(256)); });
        QTest::newRow("random") << noise;
        // With its first eight bytes intact the table passes a look at the signature, and what
        // follows has to be refused for itself.
        QTest::newRow("random after its signature") << intact.left(8) + noise.mid(8);
    }

    void skipsADamagedPlaylist()
    {
        QFETCH(QByteArray, table);
        const QString copy = copyOf(m_bluray);
        writeFile(copy + "/BDMV/PLAYLIST/00001.mpls", table);
        QFFBDInfoWrapper reader;
        QVERIFY(reader.openBDDisc(copy));
        // Only the damaged playlist goes. Playlist 800 plays the same clip and has to stay
        // readable.
        QCOMPARE(reader.getPlaylistCount(), 1);
        QCOMPARE(reader.getPlaylistID(0), "00800.mpls");
        QVERIFY(!probes("ubd:" + copy + "/1") && probes("ubd:" + copy + "/800"));
    }

    void refusesWhatIsNotOnTheDisc()
    {
        // The disc has three titles and the first has three chapters. Both count from 1, so 0 and
        // 4 lie just outside on either side.
        for (const char* end : {"/0", "/4", "/1:0", "/1:4", "/x", ""})
            QVERIFY2(!probes("udvd:" + m_dvd + end), end);

        const QString copy = copyOf(m_bluray);
        makeClip(copy + "/BDMV/STREAM/secret.ts");
        edit(copy + "/BDMV/STREAM/00002.m2ts", [](QByteArray& stream) {
            // A list that would lead a reader to the other file in the folder. Padding keeps the
            // size of the stream, so the size does not give the change away.
            stream = QByteArray("ffconcat version 1.0\nfile secret.ts\n").leftJustified(stream.size(), '\n');
        });
        QVERIFY(!probes("ubf:" + copy + "/2"));
        QVERIFY(QFile::resize(copy + "/BDMV/STREAM/00002.m2ts", 9600));
        // The second stream is now too short for what playlist 800 plays from it; playlist 1 uses
        // only the first.
        QVERIFY(!probes("ubd:" + copy + "/800") && probes("ubd:" + copy + "/1"));
        QVERIFY(QFile::resize(copy + "/BDMV/CLIPINF/00001.clpi", 100));
        // A clip without its table is refused both through a playlist and as a stream file.
        QVERIFY(!probes("ubd:" + copy + "/1") && !probes("ubf:" + copy + "/1"));
    }

    // Only clip 1 has a second view. A playlist counts as stereo when all its clips have one, so
    // the third, which also plays clip 2, does not. The plain address of a stereo playlist can
    // still be read.
    void listsStereoPlaylistsButCannotDecodeThem()
    {
        const Bluray disc{.clips = {{1, {{.seconds = 1}}}, {2, {{.seconds = 1}}}},
                          .playlists = {{1, {1}}, {2, {2}}, {3, {1, 2}}},
                          .stereoClips = {1}};
        const QString root = makeBluray(newFolder(), disc);
        // A file of both views is no proof: that of the second view has to be in the clip's table.
        writeFile(root + "/BDMV/STREAM/SSIF/00002.ssif", readFile(root + "/BDMV/STREAM/00002.m2ts"));
        QFFBDInfoWrapper reader;
        QVERIFY(reader.openBDDisc(root));
        for (const auto& [id, stereo] : {std::pair{"00001.mpls", true}, {"00002.mpls", false}, {"00003.mpls", false}}) {
            QFFBDInfoWrapper::PlaylistHandle playlist = 0;
            QVERIFY(reader.openPlaylist(id, playlist));
            QVERIFY2(reader.getPlaylistHas3D(playlist) == stereo, id);
        }
        QVERIFY(probes("ubd:" + root + "/1"));
        QVERIFY(!probes("ubd3d:" + root + "/1") && !probes("ubf3d:" + root + "/1"));
    }

    // Has a stream file under BDAV and no tables at all. The two audio tracks therefore have to be
    // found in the stream itself.
    void readsTheStreamFilesOfARecorder()
    {
        const QString root = newFolder();
        writeFile(root + "/BDAV/STREAM/00007.m2ts", readFile(m_bluray + "/BDMV/STREAM/00002.m2ts"));
        QFFBDInfoWrapper reader;
        QVERIFY(probes("ubf:" + root + "/7") && reader.openBDFile(root, "00007.m2ts"));
        QCOMPARE(reader.getBDFileAudioStreamCount(), 2);
    }

    void readsAChangedTableAgain()
    {
        const QString copy = copyOf(m_bluray);
        const QString playlist = copy + "/BDMV/PLAYLIST/00001.mpls";
        QFFBDInfoWrapper::initBDCache(true);
        QCOMPARE(infoOf("ubd:" + copy + "/1").duration, 3);
        // The table of playlist 800 under the name of playlist 1, which thereby grows from 3 to 9
        // s.
        writeFile(playlist, readFile(copy + "/BDMV/PLAYLIST/00800.mpls"));
        QCOMPARE(infoOf("ubd:" + copy + "/1").duration, 9);

        // The end of the second clip is moved a second earlier, in a way that the file's size and time do not show.
        editUnseen(playlist, [](QByteArray& table) {
            // Sixteen bytes on from the clip's name stands the end of its stretch, counted in
            // 1/45000 s. Taking away 45000 turns 9 s into 8. The last occurrence of the name is
            // used because it is the second clip's entry.
            char* out = table.data() + table.lastIndexOf("00002M2TS") + 16;
            qToBigEndian(qFromBigEndian<quint32>(out) - 45000, out);
        });
        QCOMPARE(infoOf("ubd:" + copy + "/1").duration, 8);
    }

    void readsOnPastAFailingStep_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QList<int>>("titles");
        QTest::addColumn<QList<int>>("playlists");
        // The second title set, or playlist, ends the program, or leaves it silent for longer than the engine waits.
        QTest::newRow("crash") << QByteArray("crash:1") << QList<int>{1, 3} << QList<int>{1, 3};
        QTest::newRow("hang") << QByteArray("hang:1") << QList<int>{1, 3} << QList<int>{1, 3};
        // Each step takes more than half the patience, and all of them more than all of it.
        QTest::newRow("slow but reporting") << QByteArray("slow:300") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
        // The length of the list of title sets, or of playlists, would have the engine reserve gigabytes for it.
        QTest::newRow("false length") << QByteArray("lie") << QList<int>{} << QList<int>{};
    }

    // Reads both kinds of disc under each fault and expects the steps around the failing one to
    // survive. Descriptors and memory are measured after the copies are made, so that copying does
    // not count.
    void readsOnPastAFailingStep()
    {
        QFETCH(QByteArray, fault);
        QFETCH(QList<int>, titles);
        QFETCH(QList<int>, playlists);
        const QString dvd = copyOf(m_threeSetDvd);
        const QString bluray = copyOf(m_threePlaylistBluray);
        const qsizetype descriptors = openDescriptors();
        const qint64 peak = peakKilobytes();
        {
            // A step may stay silent for 500 ms. The slow row takes 300 ms for each step, within
            // that, though three of them take 900.
            const ReaderFault reading(fault, 500);
            QCOMPARE(dvdTitles(dvd), titles);
            QCOMPARE(blurayPlaylists(bluray), playlists);
        }
        // 256 MiB, in kilobytes: room for ordinary growth, but not for reserving a list of
        // gigabytes.
        QVERIFY(peakKilobytes() - peak < 256 * 1024);
        // Fewer is no leak: on a busy machine the pipe of an earlier row's program may close only during this one.
        QVERIFY2(openDescriptors() <= descriptors, qPrintable(QString::number(openDescriptors())));
        QVERIFY(!hasUnreapedChild());
    }

    void cancelsAReadingAtOnce_data()
    {
        QTest::addColumn<bool>("dvd");
        QTest::newRow("DVD") << true;
        QTest::newRow("Blu-ray") << false;
    }

    void cancelsAReadingAtOnce()
    {
        QFETCH(bool, dvd);
        const QString root = copyOf(dvd ? m_threeSetDvd : m_threePlaylistBluray);
        const ReaderFault reading("hang:1");
        QFFDVDInfoWrapper dvdReader;
        QFFBDInfoWrapper blurayReader;
        std::atomic_int begun = 0; // Title sets.
        // Called directly on the loading thread, which is why the counter is atomic. A queued call
        // would run on the test's own thread instead.
        connect(
            &dvdReader, &QFFDVDInfoWrapper::displayDVDMenu, &dvdReader, [&](int current) { begun = current; },
            Qt::DirectConnection);
        bool read = true;
        std::unique_ptr<QThread> loader(
            QThread::create([&] { read = dvd ? dvdReader.loadDVD(root) : blurayReader.openBDDisc(root); }));
        QSignalSpy finished(loader.get(), &QThread::finished);
        loader->start();
        // Once the program is at the step where it hangs.
        MX_WAIT_FOR(dvd ? begun == 2 : hasRunningChild());
        QElapsedTimer sinceCancel;
        sinceCancel.start();
        // Only one of the two readers is loading; cancelling both spares a distinction.
        dvdReader.setUserCanceled(true);
        blurayReader.setUserCanceled(true);
        QVERIFY(finished.wait(Patience));
        QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
        QVERIFY(!read);
        QVERIFY(!hasUnreapedChild());
    }

    // With descriptors 0 to 2 closed, a new pipe would be given these numbers first. The reading
    // has to keep its pipe off them and still work.
    void readsWithTheStandardDescriptorsClosed()
    {
        const QString root = copyOf(m_threeSetDvd);
        const ReaderFault reading("hang:1", 5000);
        QFFDVDInfoWrapper reader;
        std::atomic_int begun = 0;
        connect(
            &reader, &QFFDVDInfoWrapper::displayDVDMenu, &reader, [&](int current) { begun = current; },
            Qt::DirectConnection);
        int kept[3];
        for (int standard = 0; standard < 3; ++standard) {
            // The copies get numbers from 10 up, so that they do not fill the places being freed,
            // and are not handed on to a program that is started.
            kept[standard] = ::fcntl(standard, F_DUPFD_CLOEXEC, 10);
            ::close(standard);
        }
        bool loaded = false;
        std::thread loader([&] { loaded = reader.loadDVD(root); });
        // While the program hangs, the pipe of its reports is open.
        MX_WAIT_FOR(begun == 2);
        // Only noted for now. A failing check would leave the function here with the thread still
        // running and the standard descriptors still closed.
        QStringList standardTargets;
        for (int standard = 0; standard < 3; ++standard)
            standardTargets << descriptorTarget(standard);
        loader.join();
        // The load is over by now, so it does not see the descriptors come back while it works.
        for (int standard = 0; standard < 3; ++standard) {
            ::dup2(kept[standard], standard);
            ::close(kept[standard]);
        }
        QVERIFY2(std::none_of(standardTargets.begin(), standardTargets.end(),
                              [](const QString& target) { return target.contains("pipe:"); }),
                 qPrintable(standardTargets.join(' ')));
        // The hang cost the second title set and nothing else.
        QVERIFY(loaded && reader.load_ifo(1) && reader.load_ifo(3) && !reader.load_ifo(2));
    }

    // A reading that lost a step is taken by every later caller, and a load of the disc tries the step again.
    void readsADamagedDiscOnceForALoad_data() { cancelsAReadingAtOnce_data(); }
    void readsADamagedDiscOnceForALoad()
    {
        QFETCH(bool, dvd);
        const QString root = copyOf(dvd ? m_threeSetDvd : m_threePlaylistBluray);
        const QString prefix = (dvd ? "udvd:" : "ubd:") + root + '/';
        QFFDVDInfoWrapper dvdReader;
        QFFBDInfoWrapper blurayReader;
        CIInput input;
        {
            // Covers the first reading only. The calls in this block share what it gave, and the
            // input made here keeps the tables for the conversion further down.
            const ReaderFault reading("hang:0", 300);
            QCOMPARE(dvd ? dvdTitles(root) : blurayPlaylists(root), (QList<int>{2, 3}));
            QVERIFY(dvd ? dvdReader.loadDVD(root) : !blurayReader.isBDEncrypted(root));
            input = inputOf(prefix + '2');
        }
        const QStringList unread = dvd ? dvdReader.unreadTitleSets() : blurayReader.unreadTables();
        QCOMPARE(unread.size(), 1);
        QVERIFY2(unread[0].contains(dvd ? "VTS_01_0.IFO" : "00001.mpls") && unread[0].contains("did not answer"),
                 qPrintable(unread[0]));

        // Any reading from now on would fail at once.
        auto reading = std::make_unique<ReaderFault>("exit:1");
        // Title 3 comes from the reading that is kept. Title 1 was lost in it and stays lost.
        QVERIFY(probes(prefix + '3') && !probes(prefix + '1'));
        // Where the disc is forgotten, whoever holds its tables goes on with them.
        if (dvd) {
            // A load tries the lost step again, and the reading now fails as a whole.
            QVERIFY(!QFFDVDInfoWrapper().loadDVD(root));
        } else {
            QFFBDInfoWrapper::initBDCache(true);
            QVERIFY(blurayReader.openBDDisc(root) && blurayReader.openBDFile(root, "00001.m2ts"));
        }
        AVFileMediaInfo info;
        // The tables are handed over with the probe, which therefore needs no reading of its own.
        info.discTables = dvd ? dvdReader.discTables() : blurayReader.discTables();
        QVERIFY(QFFPreviewWrapper::GetFileInfo(prefix + '3', info));
        const QString path = newFolder() + "/result.mp4";
        MX_CONVERT(outputTo(path), input);
        QCOMPARE(streamsOf(path, "video").size(), 1);

        reading.reset();
        if (!dvd)
            QFFBDInfoWrapper::initBDCache(true);
        // With the fault gone the lost step is read, and all three entries are back.
        QCOMPARE(dvd ? dvdTitles(root) : blurayPlaylists(root), (QList<int>{1, 2, 3}));
    }

    // The input is made from one disc and converted after another has taken its folder. It has to
    // stop with a message, as its tables do not describe the files that are there now.
    void refusesToConvertFromAnotherDisc()
    {
        const QString root = copyOf(m_threeSetDvd);
        const CIInput input = inputOf("udvd:" + root + "/1");
        replaceDisc(root, m_dvd);
        const Outcome outcome = convert(outputTo(newFolder() + "/result.mp4"), {input});
        QVERIFY(outcome.failed);
        QVERIFY2(outcome.log.contains("not the one that was loaded"), qPrintable(outcome.log));
    }

    // Discs of one series can share every stamp of their tables: the drive's device, the layout's inodes and sizes,
    // and times that are kept to the second. Only the tables' bytes tell them apart.
    void refusesAnotherDiscWithTheSameStamps_data()
    {
        QTest::addColumn<bool>("dvd");
        QTest::addColumn<bool>("sameTables");
        QTest::newRow("DVD") << true << false;
        QTest::newRow("Blu-ray") << false << false;
        QTest::newRow("DVD with the same tables") << true << true;
        QTest::newRow("Blu-ray with the same tables") << false << true;
    }

    void refusesAnotherDiscWithTheSameStamps()
    {
        QFETCH(bool, dvd);
        QFETCH(bool, sameTables);
        // The two DVDs differ in length and colour, 4 s of blue and 3 s of red, while their
        // languages and shape are alike.
        const auto dvdOf = [](double seconds, const QColor& colour) {
            const DvdTitle title{.clips = {{{.seconds = seconds, .colours = {colour}, .tones = Tones}}}};
            return makeDvd(newFolder(), {{{title}, {"en", "fr"}}});
        };
        // The other disc plays only a stretch of the same clip.
        const auto blurayOf = [](bool excerpt) {
            Bluray disc{.clips = {{1, {{.seconds = 4, .colours = {Qt::blue}, .tones = Tones}}}},
                        .playlists = {{1, {1}}}};
            if (excerpt)
                disc.excerpts = {{1, {1, 3}}};
            return makeBluray(newFolder(), disc);
        };
        const QString root = dvd ? dvdOf(4, Qt::blue) : blurayOf(false);
        // With the same tables the other disc is a plain copy, and the conversion has to go
        // through. This shows that the refusal comes from the bytes and not from the rewriting.
        const QString other = sameTables ? copyOf(root) : dvd ? dvdOf(3, Qt::red) : blurayOf(true);
        const CIInput input = inputOf((dvd ? "udvd:" : "ubd:") + root + "/1");
        const QString tables = root + (dvd ? "/VIDEO_TS/VTS_01_0.IFO" : "/BDMV/PLAYLIST/00001.mpls");
        const FileStamp before = FileStamp::of(tables);
        overwriteUnseen(root, other);
        // Checks the premise: if the stamps differed, a refusal would prove nothing about the
        // tables' bytes.
        QCOMPARE(FileStamp::of(tables), before);

        const QString path = newFolder() + "/result.mp4";
        const Outcome outcome = convert(outputTo(path), {input});
        QCOMPARE(outcome.failed, !sameTables);
        if (sameTables)
            MX_COMPARE_NEAR(durationOf(path), 4, 0.1);
        else
            QVERIFY2(outcome.log.contains("not the one that was loaded"), qPrintable(outcome.log));
    }

    // A preview of an input that holds no tables of its disc reads them as it opens, and its cancel ends that reading.
    void aPreviewsOpenTakesItsCancel()
    {
        const QString root = copyOf(m_threeSetDvd);
        // The title lies in the second set, while the fault below hangs at the first.
        CIInput input = inputOf("udvd:" + root + "/2");
        // As an input that was kept from an earlier run: nothing of its disc has been read yet.
        input.GetMainInput()->mediaInfo.discTables.reset();
        Engine::DvdDisc::forget(root);
        // The reading hangs at a title set that the title does not need, until a cancel ends it.
        const ReaderFault reading("hang:0", 5000);
        bool canceled = false;
        // Asks to stop once the reading program runs, and remembers it: after the program has been
        // ended there is no child left, and the answer must not fall back to no.
        const Engine::Interrupt cancelWhileReading = [&] { return canceled = canceled || hasRunningChild(); };
        Preview::PlaybackClock clock;
        QVERIFY(!Preview::PicturePlayer::open(input, {}, {cancelWhileReading, {}, {}}));
        QVERIFY(canceled);
        QVERIFY(!hasUnreapedChild());
        // Cleared for the sound, whose opening has to start a reading and be cancelled in its
        // turn.
        canceled = false;
        QVERIFY(!Preview::SoundPlayer::open(input, 1, clock, cancelWhileReading));
        QVERIFY(canceled);
        QVERIFY(!hasUnreapedChild());
    }

    // Nothing that it said tells what the disc holds, so the next caller reads the disc again.
    void keepsNothingOfAProgramThatSaidNothing_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QString>("problem");
        // The step -1 comes before step 0, so the program fails before it has said what the disc
        // holds. The 0.3 s are the 300 ms of patience given to the fault below.
        QTest::newRow("silent") << QByteArray("hang:-1") << "said nothing within 0.3 s";
        QTest::newRow("crashed") << QByteArray("crash:-1") << "ended before it said what the disc holds";
        QTest::newRow("cannot start") << QByteArray("exit:127") << "a library that it needs is missing";
    }

    void keepsNothingOfAProgramThatSaidNothing()
    {
        QFETCH(QByteArray, fault);
        QFETCH(QString, problem);
        const QString dvd = copyOf(m_threeSetDvd);
        const QString bluray = copyOf(m_threePlaylistBluray);
        QFFDVDInfoWrapper dvdReader;
        QFFBDInfoWrapper blurayReader;
        {
            const ReaderFault reading(fault, 300);
            QVERIFY(!probes("udvd:" + dvd + "/1") && !probes("ubd:" + bluray + "/1"));
            QVERIFY(!dvdReader.loadDVD(dvd) && !blurayReader.openBDDisc(bluray));
        }
        // Nothing is reset in between: the failed reading alone must not stand in the way of a new
        // one.
        QVERIFY(probes("udvd:" + dvd + "/1") && probes("ubd:" + bluray + "/1"));
        // The message names the program too, so that it can be found on the user's system.
        for (const QString& seen : {dvdReader.readingProblem(), blurayReader.readingProblem()})
            QVERIFY2(seen.contains(problem) && seen.contains(Engine::discReaderProgram()), qPrintable(seen));
    }

    // Its libraries may take long to close down after its last report.
    void waitsNotForAProgramThatHasReported()
    {
        const QString root = copyOf(m_threeSetDvd);
        const ReaderFault reading("linger:120000");
        bool loaded = false;
        std::unique_ptr<QThread> loader(QThread::create([&] { loaded = QFFDVDInfoWrapper().loadDVD(root); }));
        QSignalSpy finished(loader.get(), &QThread::finished);
        loader->start();
        const bool returned = finished.wait(Patience);
        // The thread writes to variables of this function, so it has to end before a check may
        // leave the function, even when the wait above ran out.
        loader->wait();
        QVERIFY(returned && loaded);
        QVERIFY(!hasUnreapedChild());
    }

    // After two steps that said nothing the drive is taken for dead, and the steps left are not tried.
    void givesUpOnADriveThatStopsAnswering()
    {
        const QString dvd = copyOf(m_threeSetDvd);
        const QString bluray = copyOf(m_threePlaylistBluray);
        QFFDVDInfoWrapper dvdReader;
        QFFBDInfoWrapper blurayReader;
        {
            const ReaderFault reading("hang:0,1", 300);
            QVERIFY(dvdReader.loadDVD(dvd) && blurayReader.openBDDisc(bluray));
        }
        QVERIFY(!dvdReader.load_ifo(1) && !dvdReader.load_ifo(3) && blurayReader.getPlaylistCount() == 0);
        const QStringList titleSets = dvdReader.unreadTitleSets();
        QCOMPARE(titleSets.size(), 3);
        QVERIFY2(titleSets[1].contains("did not answer") && titleSets[2].contains("VTS_03_0.IFO")
                     && titleSets[2].contains("not tried"),
                 qPrintable(titleSets.join('\n')));
        // Three playlists and the table of one stream file.
        const QStringList tables = blurayReader.unreadTables();
        QCOMPARE(tables.size(), 4);
        QVERIFY2(tables[3].contains("00001.clpi") && tables[3].contains("not tried"), qPrintable(tables.join('\n')));
    }

    // Stopped together with the reading program, as by Ctrl-Z, for longer than the patience: time that the host did not
    // run counts for nothing, and on waking the program has its chance to report, so the disc is read whole.
    void hostStoppedWithItsReaderReadsOn()
    {
        constexpr int PatienceMs = 1500;
        if (OwnHost::isOwnHost()) {
            // 800 ms for each step stay within the patience of 1500 ms, so without the stop
            // nothing would be lost.
            const ReaderFault reading("slow:800", PatienceMs);
            QFFDVDInfoWrapper reader;
            QVERIFY2(reader.loadDVD(copyOf(m_threeSetDvd)), qPrintable(reader.readingProblem()));
            QVERIFY2(reader.unreadTitleSets().isEmpty(), qPrintable(reader.unreadTitleSets().join('\n')));
            return;
        }

        OwnHost host;
        // Within its first wait before a step.
        MX_WAIT_FOR(!childrenNamed(host.id(), DiscReader::ProgramName).isEmpty() || !host.isRunning());
        QVERIFY2(host.isRunning(), host.lastOutput().constData());
        // 200 ms into a wait of 800, so that the stop falls in the middle of the first step.
        QTest::qSleep(200);
        QVERIFY(host.stopAll());
        // Three seconds, twice the patience: if the time spent stopped counted, the step would be
        // given up.
        QTest::qSleep(2 * PatienceMs);
        // Woken in either order. The host first is the harder case: the program has not yet run to report.
        QVERIFY(host.continueHost());
        // The host runs alone for 375 ms, a quarter of its patience, before the program may go on.
        QTest::qSleep(PatienceMs / 4);
        QVERIFY(host.continueAll());
        const QByteArray failure = host.failure();
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    // A report that stops short keeps nothing of what it said.
    void keepsNothingOfAReportCutShort()
    {
        const QString dvd = copyOf(m_threeSetDvd);
        const QString bluray = copyOf(m_threePlaylistBluray);
        // Steps count from 0: 1 is the second title set or playlist, and 3 is the stream file's
        // table, which follows the three playlists. The DVD has no step 3.
        const ReaderFault reading("short:1,3");
        QCOMPARE(dvdTitles(dvd), (QList<int>{1, 3}));
        QVERIFY(!probes("udvd:" + dvd + "/2"));
        // The second playlist, and the table of the stream file.
        QCOMPARE(blurayPlaylists(bluray), (QList<int>{1, 3}));
        QVERIFY(!probes("ubf:" + bluray + "/1"));
    }

    // The engine's library may be found through a relative folder, which a change of the current folder moves.
    void findsTheReaderAfterTheFolderChanged()
    {
        // The branch of the child process. It leaves the folder that the relative library path
        // starts from, and only then reads the disc.
        if (const QString root = qEnvironmentVariable("MX_TEST_MOVED_DVD"); !root.isEmpty()) {
            QVERIFY(QDir::setCurrent(QDir::rootPath()));
            QCOMPARE(dvdTitles(root), (QList<int>{1, 2, 3}));
            return;
        }
        Dl_info library{};
        // Asks the loader which file holds the function, to learn where the library lies.
        QVERIFY(::dladdr(reinterpret_cast<void*>(&Engine::discReaderProgram), &library) && library.dli_fname);
        const QFileInfo file(QFile::decodeName(library.dli_fname));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // For a library in /x/lib this is "lib", and the child starts in /x, so the path holds
        // only until the child changes its folder.
        environment.insert("LD_LIBRARY_PATH", file.dir().dirName());
        environment.insert("MX_TEST_MOVED_DVD", copyOf(m_threeSetDvd));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(QFileInfo(file.absolutePath()).absolutePath());
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The child is given the name of this test, so that it runs nothing else.
        child.start(QCoreApplication::applicationFilePath(), {QTest::currentTestFunction()});
        QVERIFY(child.waitForFinished(Patience));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    }

    void remembersARefusal()
    {
        // The library takes a folder without an index or playlists for no disc; its stream files can still be read.
        const QString copy = copyOf(m_bluray);
        QVERIFY(QFile::remove(copy + "/BDMV/index.bdmv") && QDir(copy + "/BDMV/PLAYLIST").removeRecursively());
        QVERIFY(!QFFBDInfoWrapper().openBDDisc(copy));
        QVERIFY(probes("ubf:" + copy + "/2"));
        // Any further reading of the disc would fail.
        const ReaderFault reading("lie");
        // The fault is in force now, so this answer can only come from what the first probe left
        // behind, the refusal included.
        QVERIFY(probes("ubf:" + copy + "/2"));
    }

    void reopensASourceFromTheTablesItWasProbedWith_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("DVD title") << "udvd:" + copyOf(m_dvd) + "/1";
        QTest::newRow("Blu-ray playlist") << "ubd:" + copyOf(m_bluray) + "/800";
    }

    void reopensASourceFromTheTablesItWasProbedWith()
    {
        QFETCH(QString, address);
        const CIInput input = inputOf(address);
        QVERIFY(input.GetFirstEnabledVideoInfo());
        // The disc is let go by the engine, and a reading of it would fail.
        QFFBDInfoWrapper::resetBDCache();
        // Loading four other discs drives the first one out of what the engine keeps.
        for (int other = 0; other < 4; ++other)
            QVERIFY(QFFDVDInfoWrapper().loadDVD(copyOf(m_dvd)));
        const ReaderFault reading("lie");
        // Checks the premise: without the tables that the input holds, the source can no longer be
        // opened.
        QVERIFY(!probes(address));

        const QSize size = input.GetFirstEnabledVideoInfo()->size();
        QFFPreviewWrapper preview;
        // The same source as above, now opened with the tables inside the input.
        QVERIFY(preview.Init({}, size, size, input.GetFirstEnabledVideoInfo()->displayAspect(), false, 0, &input));
        QImage frame;
        connect(&preview, &QFFPreviewWrapper::gotOutputRender, this, [&] { preview.retrieveOutputRender(frame); });
        preview.SeekPosWithCookie(0.5, this);
        MX_WAIT_FOR(!frame.isNull());
        MX_COMPARE_COLOUR(colourAt(frame), Qt::red);
    }

    void reportsEncryption()
    {
        const QString dvd = copyOf(m_dvd);
        edit(dvd + "/VIDEO_TS/VTS_02_1.VOB", [](QByteArray& video) {
            // Finds the first video packet by its start code and sets a scrambling bit in the byte
            // after its length.
            const qsizetype packet = video.indexOf(QByteArray::fromHex("000001e0"));
            video[packet + 6] = char(video[packet + 6] | 0x10);
        });
        QFFDVDInfoWrapper reader;
        // The mark is in the second set's video, so title 3 is encrypted and title 2 is not.
        QVERIFY(reader.loadDVD(dvd) && reader.isEncrypted(3) && !reader.isEncrypted(2));

        const QString bluray = copyOf(m_bluray);
        edit(bluray + "/BDMV/STREAM/00002.m2ts", [](QByteArray& stream) {
            stream[0] = '\xc0';
            // Fills the rest of the first 6144 bytes, 32 packets of 192, and leaves the first 16
            // as they are but for the flag above. No packet after the first then begins as one
            // should.
            std::fill_n(stream.begin() + 16, 6128, 'x');
        });
        QVERIFY(QFFBDInfoWrapper().isBDEncrypted(bluray));

        // As sold, and as copied by decrypting the streams but keeping the folder of keys.
        const Bluray sold{.clips = {{1, {{.seconds = 1}}}}, .playlists = {{1, {1}}}, .encrypted = true};
        const QString copy = makeBluray(newFolder(), sold);
        QVERIFY(QFFBDInfoWrapper().isBDEncrypted(copy));
        // A readable stream beside the folder of keys: the folder alone must not count as
        // encryption.
        writeFile(copy + "/BDMV/STREAM/00001.m2ts", readFile(m_bluray + "/BDMV/STREAM/00001.m2ts"));
        QVERIFY(!QFFBDInfoWrapper().isBDEncrypted(copy));
        // A stream that still says it is protected is taken at its word where the disc says so too.
        edit(copy + "/BDMV/STREAM/00001.m2ts", [](QByteArray& stream) { stream[0] = char(stream[0] | 0xc0); });
        QVERIFY(QFFBDInfoWrapper().isBDEncrypted(copy));
        QVERIFY(QDir(copy + "/AACS").removeRecursively());
        // The same stream without the folder of keys: the flag alone does not count either.
        QVERIFY(!QFFBDInfoWrapper().isBDEncrypted(copy));
    }

private:
    // Titles 1 and 2 in the first set and title 3 in the second, under the awkward folder name.
    QString m_dvd;
    QString m_subtitledDvd;
    // Playlists 1 and 800 over two clips, also under the awkward folder name.
    QString m_bluray;
    // Like the Blu-ray below, used only through copies, so that each test starts with a folder
    // that has not been read before.
    QString m_threeSetDvd;
    QString m_threePlaylistBluray;
};

MX_TEST_MAIN(TestDiscs)
#include "tst_discs.moc"
