/*
 * Exercises how files, folders, cue sheets and finished downloads become rows of a video list
 * model, and what is reported for those that fail. Most tests build real media in a fresh folder,
 * hand the paths to the model or its loader, wait for the runs to end, and then compare row names,
 * output names and failure texts. Many hook the model's insertion signals to act in the middle of
 * a run: they delete files, clear the list, cancel, or destroy the model. Expected lists are
 * ordered, so the sequence of rows and failures is checked as well as their content.
 */
#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "MxVideoEditor/MxDownloadItem.h"
#include "MxVideoEditor/loading/MxLoadFilesThread.h"
#include "MxVideoEditor/loading/ProbeAhead.h"
#include "MxVideoEditor/model/MxCUEItem.h"
#include "MxVideoEditor/model/MxCUEMediaItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "loading/AddingFixture.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QSignalSpy>

#include <stdexcept>

using namespace TestSupport;

namespace {

// Passed to columnOf where a test needs the output file names. Without it columnOf yields the name
// column, which holds the source file or track name.
const char* const OutputName = MxVideoModelItem::mxvideo_column_output;

QString makeSound(const QString& path, double seconds)
{
    // The empty size asks for no picture, so the result suits sound-only containers such as wav
    // and flac.
    return makeClip(path, {.seconds = seconds, .size = {}});
}

// The start is minutes, seconds and frames, with 75 frames to the second, as cue sheets count
// them. The zero before the number is fixed text, so only numbers from 1 to 9 give a two-digit
// track.
QByteArray cueTrack(int number, const QByteArray& title, const QByteArray& start)
{
    return "  TRACK 0" + QByteArray::number(number) + " AUDIO\n    TITLE \"" + title + "\"\n    INDEX 01 " + start
           + '\n';
}

// The starts are 0, 112 (75 + 37) and 301 (4 * 75 + 1) frames. With a sound file of six seconds,
// which is 450 frames, the tracks last 112, 189 and 149 frames. Tests that expect those figures
// depend on both the sheet and the six seconds.
QByteArray albumSheet()
{
    return "FILE \"album.wav\" WAVE\n" + cueTrack(1, "One", "00:00:00") + cueTrack(2, "Two", "00:01:37")
           + cueTrack(3, "Three", "00:04:01");
}

// The using-declarations make two inherited loading methods public, so that a test can call them
// directly and not through the queued loader.
class SynchronousModel : public MxVideoModel
{
public:
    using MxVideoModel::loadSubDirFiles;
    using MxVideoModel::scanSubDirFolder;
};

// Counts the steps that any file loader hands over. A handler takes the place of the step, and may delete the loader.
struct StepWatcher : QObject
{
    // A filter on the application object sees events before their receivers do, so loaders that a
    // test never gets a pointer to are covered too. Qt drops the filter when the watcher is
    // destroyed.
    StepWatcher() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Queued slot and functor calls reach an object as MetaCall events. Other events, and
        // calls queued to other kinds of object, pass through uncounted.
        if (event->type() != QEvent::MetaCall || !qobject_cast<MxLoadFilesThread*>(receiver))
            return false;
        ++count;
        if (handler)
            handler();
        // Returning true stops delivery. That is needed after a handler has run, because the
        // receiver may be gone by then. Without a handler the step is only counted and goes on to
        // the loader.
        return bool(handler);
    }

    // Grows by one per step and is never reset, so a test that waits for further steps has to
    // compare against an earlier reading.
    int count = 0;
    std::function<void()> handler;
};

} // namespace

class AddFilesTest : public QObject
{
    Q_OBJECT

    QString copyClip(const QString& path) const { return writeFile(path, m_clip); }

    // Names are padded to two digits (00.mp4, 01.mp4 and so on), so that sorting by name and by
    // number agree for up to 100 clips. Tests rely on this when they compare row order.
    QString folderOfClips(int count) const
    {
        const QString folder = newFolder();
        for (int i = 0; i < count; ++i)
            copyClip(folder + QString("/%1.mp4").arg(i, 2, 10, QChar('0')));
        return folder;
    }

    // The cast is unchecked. It holds here because the item is looked up by the id that was added
    // just before.
    static MxDownloadItem* addDownload(const AddingFixture& list, int id)
    {
        list.model->addDownloadItem(id);
        return static_cast<MxDownloadItem*>(list.model->getDownloadItem(id));
    }

    // Contents of clips that are encoded once and then written out wherever a test needs a file,
    // which spares an encoding run per copy.
    QByteArray m_clip;
    QByteArray m_largeClip;

private slots:
    // Qt Test calls this once before the first test. The other private slots are run as tests in
    // the order of their declaration, and a slot ending in _data supplies the rows for the test it
    // is named after.
    void initTestCase()
    {
        m_clip = readFile(makeClip(newFolder() + "/clip.mp4"));
        // The 720p picture makes a probe slow compared with that of a text or empty file, which
        // the test of the handover order depends on.
        m_largeClip = readFile(makeClip(newFolder() + "/large.mp4", {.seconds = 0.5, .size = {1280, 720}}));
    }

    // Fifteen files are counted: seven become rows and eight fail. The hidden file and the missing
    // path appear in neither list, while the library entry is counted and fails as film.m4v.
    void mixedFolderGivesRowsInOrderAndListsTheRest()
    {
        const QString folder = newFolder();
        // The odd name carries markup, an argument placeholder, quotes, a non-ASCII letter, a pipe
        // and a colon, so any step that treats a name as a pattern or as rich text would change
        // it. Names are joined with + here, because passing them through arg() could replace the
        // placeholder.
        for (const char* name : {"b.mp4", "C.mp4", "A/e.mp4", ".hidden.mp4", "<b>%1 'ü'|x:y.mp4", "A/b.mp4"})
            copyClip(folder + '/' + name);
        makeSound(folder + "/song.wav", 1);
        // 14 pixels lies just below the limit of 16 and the next file sits exactly on it, so the
        // pair pins the limit down: the first is refused and the second becomes a row.
        makeClip(folder + "/narrow.mkv", {.size = {14, 64}});
        makeClip(folder + "/square.mkv", {.size = {16, 16}});
        makeClip(folder + "/locked.mp4", {.options = {"-encryption_scheme", "cenc-aes-ctr", "-encryption_key",
                                                      QString(32, '1'), "-encryption_kid", QString(32, '2')}});
        writeFile(folder + "/cut.mp4", m_clip.left(m_clip.size() / 3));
        writeFile(folder + "/empty.avi", {});
        writeFile(folder + "/notes.txt", "text");
        writeFile(folder + "/words.mkv", "1\n00:00:00,000 --> 00:00:01,000\nHello\n\n");
        copyClip(folder + '/' + QString(250, 'y') + '/' + QString(250, 'z') + "/deep.mp4");
        // One link leads back to the folder itself and one to its parent. Following either would
        // list the same clips again, so the exact row list and the total also prove that links are
        // not entered.
        QVERIFY(QFile::link(folder, folder + "/A/loop"));
        QVERIFY(QFile::link(QFileInfo(folder).path(), folder + "/A/above"));

        AddingFixture list;
        QSignalSpy appended(list.model.get(), &MxVideoModel::filesAppended);
        int total = 0;
        // The maximum is read while a row is being inserted, since the progress dialog is open
        // only during the run.
        connect(list.model.get(), &MxVideoModel::rowsInserted,
                [&] { total = child<QProgressBar>(openDialog("MxAddFileProcessingDlg"), "loadProgress")->maximum(); });
        list.add({folder, folder + "/missing.mp4", "APPLE:library/film.m4v"});

        // The files of a folder come before those of its subfolders, and capitals sort before
        // small letters: C.mp4 precedes b.mp4, and the contents of A come last.
        QCOMPARE(columnOf(list.model->rootItem()),
                 QStringList({"<b>%1 'ü'|x:y.mp4", "C.mp4", "b.mp4", "song.wav", "square.mkv", "b.mp4", "e.mp4"}));
        // Two sources are called b.mp4, one of them in A. Their outputs would collide, so the
        // second gets a number. The pattern skips the name that starts with a bracket.
        QCOMPARE(columnOf(list.model->rootItem(), OutputName).filter(QRegularExpression("^b[.(]")),
                 QStringList({"b.mp4", "b(1).mp4"}));
        QCOMPARE(list.failures,
                 QStringList({"cut.mp4: Failed to load file.", "empty.avi: Failed to load file.",
                              "locked.mp4: DRM protected.", "narrow.mkv: Video width or height is less than 16.",
                              "notes.txt: Unsupported file formats.", "words.mkv: No video and audio found.",
                              "deep.mp4: Failed to load file.", "film.m4v: Failed to load file."}));
        QVERIFY(list.user.seenTexts().contains("Failed: 8"));
        QCOMPARE(total, 15);
        QCOMPARE(appended.size(), 1);
        MX_COMPARE_COLOUR(colourAt(list.row(1)->thumbnail()), Qt::red);
    }

    // The true flag makes sound a requirement for this one call, hence the refusal of the mute
    // clip. The two parameters act on every call: one rules out the sound-only file, the other the
    // cue sheet.
    void callerAndProductMayDemandStreams()
    {
        const QString folder = newFolder();
        const QStringList files{makeClip(folder + "/mute.mp4", {.tones = {}}), makeSound(folder + "/album.wav", 1),
                                writeFile(folder + "/album.cue", albumSheet())};
        const ScopedParam videoOnly("isMustHaveVideoStream", "1");
        const ScopedParam noSheets("isCUEFileUnsupported", "1");

        AddingFixture list;
        QSignalSpy appended(list.model.get(), &MxVideoModel::filesAppended);
        list.add(files, true);
        // An empty folder gives neither a row nor a failure, so no second result dialog opens.
        // That is why the dialog count below stays at 1.
        list.add({newFolder()});
        QCOMPARE(list.failures, QStringList({"mute.mp4: No audio found.", "album.wav: Unsupported file formats.",
                                             "album.cue: Unsupported file formats."}));
        QCOMPARE(list.user.count("MxAddFileResultDlg"), 1);
        QCOMPARE(appended.size(), 0);
    }

    // Three requests are made with different profiles, the last of them from inside the first run.
    // Each output name shows which profile its row got, and the order of the rows shows that
    // requests do not overtake one another.
    void runsQueueWithTheirOwnArguments()
    {
        const QString folder = newFolder();
        AddingFixture list;
        MxVideoModel* model = list.model.get();
        QSignalSpy appended(model, &MxVideoModel::filesAppended);
        model->appendFiles({copyClip(folder + "/a.mp4"), writeFile(folder + "/bad.mp4", {})}, false,
                           list.profiles.indexByName("AVI"), nullptr);
        model->appendFilesWithProfiles({copyClip(folder + "/b.mp4")}, false, {list.profiles.indexByName("MKV")}, true,
                                       false, nullptr, false);
        const auto addDuringRun = [&] {
            model->appendFile(copyClip(folder + "/c.mp4"), false, list.profiles.indexByName("MP3"), nullptr);
        };
        // The single-shot type keeps the rows of later runs, including the one that this request
        // adds, from queuing yet another file. Qt takes a connection type only in the overload
        // with a context object, hence the repeated model.
        connect(model, &MxVideoModel::rowsInserted, model, addDuringRun, Qt::SingleShotConnection);

        // The signal is expected once per request, and the failure of bad.mp4 does not hold back
        // the one for the first request, since a.mp4 was added there.
        MX_WAIT_FOR(appended.size() == 3);
        QCOMPARE(columnOf(model->rootItem(), OutputName), QStringList({"a.avi", "b-MKV(libx264-aac).mkv", "c.mp3"}));
        QCOMPARE(list.failures.size(), 1);
    }

    // With variants on, the MKV profile yields four rows, two video codecs times two audio codecs,
    // while AVI yields one. The codecs must be stored in the outputs of each row: writing them
    // into the shared profile would alter every other user of it, which the last two checks rule
    // out.
    void variantsGoToTheRowsAndLeaveTheProfile()
    {
        AddingFixture list;
        const QModelIndex mkv = list.profiles.indexByName("MKV");
        list.model->appendFilesWithProfiles({copyClip(newFolder() + "/a.mp4")}, false,
                                            {mkv, list.profiles.indexByName("AVI")}, true, true, nullptr, false);
        list.waitForRuns();

        QCOMPARE(columnOf(list.model->rootItem(), OutputName),
                 QStringList({"a-MKV(libx264-aac).mkv", "a-MKV(libx264-ac3).mkv", "a-MKV(libx265-aac).mkv",
                              "a-MKV(libx265-ac3).mkv", "a-AVI(-).avi"}));
        QCOMPARE(list.row(2)->output(0, false)->videoCodec.toString(), "libx265");
        QCOMPARE(list.row(1)->output(0, false)->audioCodec.toString(), "ac3");
        QCOMPARE(list.profiles.profileByModelIndex(mkv)->videoCodec, "libx264");
        QCOMPARE(list.profiles.profileByModelIndex(mkv)->audioCodec, "aac");
    }

    // Files that disappear after counting are reported one by one, but a folder that disappears is
    // passed over without a failure for x.mp4. The run goes on to the next folder, so y.mp4
    // follows the seven clips that are left, at index 7.
    void whatVanishesMidRunDoesNotEndIt()
    {
        const QString folder = folderOfClips(8);
        copyClip(folder + "/gone/x.mp4");
        copyClip(folder + "/kept/y.mp4");
        const QString single = copyClip(newFolder() + "/single.mp4");

        AddingFixture list;
        connect(list.model.get(), &MxVideoModel::rowsInserted, [&] {
            // This runs on every insertion. After the first one there is nothing left to remove,
            // and the repeated calls have no effect.
            QFile::remove(folder + "/07.mp4");
            QFile::remove(single);
            QDir(folder + "/gone").removeRecursively();
        });
        list.add({folder, single});
        QCOMPARE(list.failures, QStringList({"07.mp4: File doesn't exist.", "single.mp4: File doesn't exist."}));
        QCOMPARE(list.row(7)->name(), "y.mp4");
    }

    // The first run uses the profile and its end deletes it, while the second request already
    // holds an index to it. The rows of that second run, and the tracks inside the sheet row, have
    // to fall back to the default profile.
    void profileDeletedBeforeItsRunGivesWayToTheDefault()
    {
        AddingFixture list;
        const QModelIndex own = list.addUserProfile();
        connect(list.model.get(), &MxVideoModel::filesAppended, [&] { list.profiles.deleteUserProfile(own); });
        const QString folder = newFolder();
        makeSound(folder + "/album.wav", 6);
        list.model->appendFile(folder + "/album.wav", false, own, nullptr);
        list.model->appendFiles({copyClip(folder + "/a.mp4"), writeFile(folder + "/album.cue", albumSheet())}, false,
                                own, nullptr);
        list.waitForRuns();
        QCOMPARE(list.row(1)->profileIndex(), list.profiles.defaultIndex());
        QCOMPARE(list.row(2)->item(0)->profileIndex(), list.profiles.defaultIndex());
    }

    // The first insertion empties the list, which takes track One and its sheet row away while the
    // loader still has two tracks to place. These must go into a new album.cue row and not into
    // the removed one, so the result is one row with Two and Three.
    void hostMayClearTheListMidSheet()
    {
        const QString folder = newFolder();
        makeSound(folder + "/album.wav", 6);
        AddingFixture list;
        const auto clear = [&] { list.model->removeAll(); };
        connect(list.model.get(), &MxVideoModel::rowsInserted, list.model.get(), clear, Qt::SingleShotConnection);
        list.add({writeFile(folder + "/album.cue", albumSheet())});
        QCOMPARE(columnOf(list.model->rootItem()), QStringList{"album.cue"});
        QCOMPARE(columnOf(list.row(0)), QStringList({"Two", "Three"}));
    }

    // The insertion of the first row is held open while the loader's next steps arrive. A row
    // placed during that time would nest one insertion in another and disturb the order, so it has
    // to wait until the first has ended.
    void noRowArrivesWhileAnotherIsBeingPlaced()
    {
        AddingFixture list;
        StepWatcher steps;
        // As a host that shows a message box would. Meanwhile the next file is announced, and its row offered.
        const auto runEventLoop = [&] {
            const int before = steps.count;
            MX_WAIT_FOR(steps.count >= before + 2);
        };
        connect(list.model.get(), &MxVideoModel::rowsAboutToBeInserted, list.model.get(), runEventLoop,
                Qt::SingleShotConnection);
        list.add({folderOfClips(3)});
        QCOMPARE(columnOf(list.model->rootItem()), QStringList({"00.mp4", "01.mp4", "02.mp4"}));
    }

    // Several files are examined at once, and those that fail without a probe are done long before a 720p picture.
    void filesAreHandedOverInTheirOrder_data()
    {
        // The value counts rows and tracks together from 0. The sheet follows 2.mp4, so 0 to 2 are
        // clips, 3 to 5 are the tracks, and 7 is 4.mp4.
        QTest::addColumn<int>("cancelAtRow"); // -1 for none.
        QTest::newRow("whole run") << -1;
        QTest::newRow("cancel at the first row") << 0;
        QTest::newRow("cancel at the first track") << 3;
        QTest::newRow("cancel near the end") << 7;
    }

    void filesAreHandedOverInTheirOrder()
    {
        QFETCH(int, cancelAtRow);
        const QString folder = newFolder();
        makeSound(folder + "/album.wav", 6);
        QStringList paths;
        QStringList expected;
        // Each round adds one slow clip and two files that fail quickly. If results were handed
        // over as they became ready, the failures would come before the row of the clip.
        for (int i = 0; i < 6; ++i) {
            const QString name = QString::number(i);
            paths << writeFile(folder + '/' + name + ".mp4", m_largeClip)
                  << writeFile(folder + '/' + name + ".txt", "text") << writeFile(folder + '/' + name + ".avi", {});
            expected << "start " + name + ".mp4"
                     << "row " + name + ".mp4"
                     << "start " + name + ".txt"
                     << "failed " + name + ".txt Unsupported file formats."
                     << "start " + name + ".avi"
                     << "failed " + name + ".avi Failed to load file.";
            if (i == 2) {
                paths << writeFile(folder + "/album.cue", albumSheet());
                expected << "start album.cue"
                         << "track One"
                         << "track Two"
                         << "track Three";
            }
        }

        AddingFixture list;
        MxLoadFilesThread loader;
        loader.setLoadParams(paths, false, {160, 120}, &list.filter, list.model.get(), {list.profiles.defaultIndex()},
                             false);
        QStringList events;
        int rows = 0;
        const auto arrived = [&](const QString& event) {
            events << event;
            // The counter starts at 0, so a value of -1 never matches and the run goes through to
            // its end.
            if (rows++ == cancelAtRow)
                loader.cancel();
        };
        connect(&loader, &MxLoadFilesThread::startLoadSingleFile,
                [&](const QString& path) { events << "start " + QFileInfo(path).fileName(); });
        connect(&loader, &MxLoadFilesThread::loadFileResult,
                [&](const QString& path, bool ok, const QString& message, const MxVideoItem* row) {
                    const QString name = QFileInfo(path).fileName();
                    // The row is read only on success. A failure is described by the path and the
                    // message alone.
                    if (ok)
                        arrived("row " + row->name());
                    else
                        events << "failed " + name + ' ' + message;
                });
        connect(&loader, &MxLoadFilesThread::loadedCUEMediaFile,
                [&](MxCUEItem*, const MxCUEMediaItem* track) { arrived("track " + track->name()); });
        loader.start();
        MX_WAIT_FOR(loader.isFinished());

        // The file at hand is finished, and no other one is announced.
        if (cancelAtRow >= 0) {
            // Shortens the full list to what a cancelled run may still report. The first loop
            // stops just past the row or track that triggered the cancel, the second goes on to
            // the next start. For a cancel at track One this keeps 22 events: 18 for the first
            // three rounds, the start of the sheet, and all three tracks, since a sheet that has
            // been begun is completed.
            qsizetype end = 0;
            for (int seen = -1; seen < cancelAtRow; ++end)
                seen += expected[end].startsWith("row ") || expected[end].startsWith("track ");
            while (end < expected.size() && !expected[end].startsWith("start "))
                ++end;
            expected = expected.first(end);
        }
        QCOMPARE(events, expected);
    }

    // A probe that throws costs its own file: its refusal comes in its place, and the files after it still come.
    void aProbeThatThrowsRefusesItsFile()
    {
        ProbeAhead probes;
        QStringList events;
        const auto noting = [&events](const QString& event) {
            // The event is recorded when the returned step is called, not while the work runs. The
            // list therefore shows the order in which results are taken, whatever order the probes
            // finish in.
            return ProbeAhead::Steps{[&events, event] { events << event; }};
        };
        for (const QString& name : {QString("a"), QString("b"), QString("c"), QString("d")}) {
            // The name is captured by value because work may still be pending in the second loop,
            // after the list that the names come from has been destroyed.
            const auto work = [&noting, name]() -> ProbeAhead::Steps {
                // Two unrelated exception types are thrown, so a handler for just one of them
                // would not be enough.
                if (name == "b")
                    throw std::bad_alloc();
                if (name == "c")
                    throw std::runtime_error("damaged");
                return noting("row " + name);
            };
            // Taking the oldest result makes room before the next start, the same first-in,
            // first-out order in which the loop below empties the rest.
            if (probes.isFull())
                probes.takeOldest().first()();
            probes.start(work, [&noting, name] { return noting("refused " + name); });
        }
        while (!probes.isEmpty())
            probes.takeOldest().first()();
        QCOMPARE(events, QStringList({"row a", "refused b", "refused c", "row d"}));
    }

    // The clip itself is silent, so the streams that are counted come from the AUDIO folder beside
    // it. Matching is by clip name: A1 and A2 count, CLIP02A1 belongs to another clip, and the
    // damaged A3 is left out without a failure. A folder spelled Video gets no companions at all.
    void mxfVideoTakesItsCompanionAudio_data()
    {
        QTest::addColumn<QString>("videoFolder");
        QTest::addColumn<int>("audioStreams");
        QTest::newRow("as cameras write it") << "VIDEO" << 2;
        QTest::newRow("other letter case") << "Video" << 0;
    }

    void mxfVideoTakesItsCompanionAudio()
    {
        QFETCH(QString, videoFolder);
        QFETCH(int, audioStreams);
        const QString card = newFolder();
        const QString video = makeClip(card + '/' + videoFolder + "/CLIP01.MXF", {.frameRate = 25, .tones = {}});
        const QByteArray sound =
            readFile(makeClip(card + "/sound.mxf", {.size = {}, .options = {"-ar", "48000", "-f", "mxf_opatom"}}));
        for (const char* name : {"CLIP01A1.MXF", "CLIP01A2.MXF", "CLIP02A1.MXF"})
            writeFile(card + "/AUDIO/" + name, sound);
        writeFile(card + "/AUDIO/CLIP01A3.MXF", "damaged");

        AddingFixture list;
        list.model->appendFilesWithProfiles({video}, false, {list.profiles.index(0), list.profiles.index(1)}, false,
                                            false, nullptr, false);
        list.waitForRuns();
        QCOMPARE(list.failures, QStringList());
        QCOMPARE(list.row(0)->input()->GetAudioStreamCount(), audioStreams);
        // Both rows come from one file with two profiles, and the second must have the added
        // streams just as the first does.
        QCOMPARE(list.row(1)->input()->GetAudioStreamCount(), audioStreams);
    }

    void cueTracksAreExactToTheFrame_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QStringList>("files");  // Six seconds each.
        QTest::addColumn<QStringList>("tracks"); // The title, the file, and the start and the length in 1/75 s.

        QTest::newRow("one file") << albumSheet() << QStringList{"album.wav"}
                                  << QStringList{"One album.wav 0 112", "Two album.wav 112 189",
                                                 "Three album.wav 301 149"};
        QTest::newRow("re-encoded") << albumSheet() << QStringList{"album.flac"}
                                    << QStringList{"One album.flac 0 112", "Two album.flac 112 189",
                                                   "Three album.flac 301 149"};
        // Starts count from the beginning of each track's own file. Two starts at 151 (2 * 75 + 1)
        // and runs to the end of a.wav, 299 frames. The third track starts at 30 in b.wav and
        // lasts 420, and having no title it takes the name of the file.
        const QByteArray twoFiles = "FILE \"a.wav\" WAVE\n" + cueTrack(1, "One", "00:00:00")
                                    + cueTrack(2, "Two", "00:02:01") + "FILE \"b.wav\" WAVE\n"
                                    + cueTrack(3, "", "00:00:30");
        QTest::newRow("two files") << twoFiles << QStringList{"a.wav", "b.wav"}
                                   << QStringList{"One a.wav 0 151", "Two a.wav 151 299", "b.wav b.wav 30 420"};
        QTest::newRow("first file missing") << twoFiles << QStringList{"b.wav"} << QStringList{"b.wav b.wav 30 420"};
        // The second start is 675 frames, beyond the 450 of the file, so that track is dropped.
        // Track One then runs from 75 to the end of the file, 375 frames.
        QTest::newRow("longer than its file")
            << QByteArray("FILE \"a.wav\" WAVE\n" + cueTrack(1, "One", "00:01:00") + cueTrack(2, "Two", "00:09:00"))
            << QStringList{"a.wav"} << QStringList{"One a.wav 75 375"};
        QTest::newRow("no file") << albumSheet() << QStringList() << QStringList();
        QTest::newRow("garbage") << QByteArray("\x01\xff TRACK FILE \"") << QStringList{"album.wav"} << QStringList();
    }

    void cueTracksAreExactToTheFrame()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QStringList, files);
        QFETCH(QStringList, tracks);
        const QString folder = newFolder();
        for (const QString& name : std::as_const(files))
            makeSound(folder + '/' + name, 6);

        AddingFixture list;
        list.model->appendFilesWithProfiles({writeFile(folder + "/album.CUE", sheet)}, false,
                                            {list.profiles.indexByName("MP3"), list.profiles.indexByName("FLAC")},
                                            false, false, nullptr, false);
        list.waitForRuns();
        QCOMPARE(list.failures, tracks.isEmpty() ? QStringList{"album.CUE: No cue item added."} : QStringList());
        // One sheet row per profile, or none if no track could be added. In that case the sheet
        // itself is the failure, reported once and not once per profile.
        QCOMPARE(columnOf(list.model->rootItem()), QStringList(tracks.isEmpty() ? 0 : 2, "album.CUE"));

        for (MxVideoModelItem* cue : list.model->rootItem()->childItems()) {
            QStringList found;
            for (int i = 0; i < cue->itemCount(); ++i) {
                const CIInputFile* file = cue->item(i)->input()->GetMainInput();
                // Start and duration describe a part of the sound file, and this flag marks the
                // input as such.
                QVERIFY(file->excerpt);
                found << QString("%1 %2 %3 %4")
                             .arg(cue->item(i)->name(), QFileInfo(file->name.toString()).fileName())
                             .arg(qRound(file->startOffset * 75))
                             .arg(qRound(file->mediaInfo.duration * 75));
            }
            QCOMPARE(found, tracks);
        }
    }

    // A cancel before loading begins leaves no trace: no row, no signal for appended files, and no
    // dialog left open.
    void cancelWhileCountingAddsNothing()
    {
        AddingFixture list;
        list.user.on("MxAddFileProcessingDlg", press("btnCancel"));
        QSignalSpy appended(list.model.get(), &MxVideoModel::filesAppended);
        list.add({folderOfClips(20)});
        QCOMPARE(list.model->rowCount(), 0);
        QCOMPARE(appended.size(), 0);
        QVERIFY(!openDialog("QDialog"));
    }

    void cancelWhileLoadingKeepsWhatWasAdded()
    {
        const QString folder = folderOfClips(8);
        // 0.mp4 sorts before 00.mp4, because a dot comes before a digit. Its failure is thus on
        // record before the cancel at the second row, and it has to be reported even though the
        // run was cut short.
        writeFile(folder + "/0.mp4", {});
        AddingFixture list;
        QSignalSpy appended(list.model.get(), &MxVideoModel::filesAppended);
        connect(list.model.get(), &MxVideoModel::rowsInserted, [&] {
            // Closing the dialog counts as a cancel. Acting at exactly two rows makes the outcome
            // fixed, although the same folder was passed twice.
            if (list.model->rowCount() == 2)
                openDialog("MxAddFileProcessingDlg")->close();
        });
        list.add({folder, folder});
        QCOMPARE(columnOf(list.model->rootItem()), QStringList({"00.mp4", "01.mp4"}));
        QCOMPARE(list.failures.size(), 1);
        QCOMPARE(appended.size(), 1);
    }

    // Four stages times two victims give eight cases. Queued means before the event loop has run
    // at all, and reporting means while the result dialog is open.
    void modelOrWindowMayBeDestroyedAtAnyStage_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("destroyModel");
        for (const char* stage : {"queued", "counting", "loading", "reporting"}) {
            QTest::addRow("model, %s", stage) << stage << true;
            QTest::addRow("window, %s", stage) << stage << false;
        }
    }

    void modelOrWindowMayBeDestroyedAtAnyStage()
    {
        QFETCH(QString, stage);
        QFETCH(bool, destroyModel);
        const QString folder = folderOfClips(10);
        writeFile(folder + "/bad.mp4", {});
        AddingFixture list;
        auto window = std::make_unique<QWidget>();
        // Resetting an empty pointer does nothing, so it does no harm if a later signal or dialog
        // calls this again.
        const auto destroy = [&](const QDialog* = nullptr) { destroyModel ? list.model.reset() : window.reset(); };

        list.model->loadFolder(folder, false, list.profiles.defaultIndex(), window.get());
        list.model->appendFile(folder + "/00.mp4", false, list.profiles.defaultIndex(), window.get());
        // In the loading case the call is queued, so the model is deleted after its insertion has
        // returned and not from inside its own signal. The context is the user object because it
        // outlives both the model and the window.
        if (stage == "queued")
            destroy();
        else if (stage == "loading")
            connect(
                list.model.get(), &MxVideoModel::rowsInserted, &list.user, [&] { destroy(); }, Qt::QueuedConnection);
        else
            list.user.on(stage == "counting" ? "MxAddFileProcessingDlg" : "MxAddFileResultDlg", [&](QDialog* dialog) {
                if (window)
                    destroy(dialog);
            });

        MX_WAIT_FOR(!list.model || !window);
        if (list.model) {
            list.waitForRuns();
            // A complete run of the folder ends with 09.mp4, so after one, a last row of 00.mp4
            // can only come from the request that was queued behind it. Losing the window does not
            // discard that request.
            QCOMPARE(columnOf(list.model->rootItem()).last(), "00.mp4");
        }
        QVERIFY(!openDialog("QDialog"));
    }

    void synchronousLoaderTakesOrdinaryFiles()
    {
        const QString folder = folderOfClips(2);
        writeFile(folder + "/sub/notes.txt", "text");
        QVERIFY(QFile::link(folder, folder + "/sub/loop"));
        MxProfileModel profiles;
        MxFileInputFilter filter;
        SynchronousModel model;
        model.setProfileModel(&profiles);
        model.setFileInputFilter(&filter);

        // The loader adds to these counters and lists through references. The call for the missing
        // folder returns false and must leave them as they were: three files counted, two added,
        // one failed. The link in sub is not followed, or the count would be higher.
        int count = 0, added = 0, failed = 0;
        QStringList names, reasons;
        QVERIFY(model.scanSubDirFolder(nullptr, folder, false, count));
        QVERIFY(model.loadSubDirFiles(nullptr, folder, false, added, failed, names, reasons));
        QVERIFY(!model.loadSubDirFiles(nullptr, folder + "/missing", false, added, failed, names, reasons));
        QCOMPARE(QList<int>({count, added, failed}), QList<int>({3, 2, 1}));
        QCOMPARE(reasons, QStringList{"Not supported file formats."});
        QCOMPARE(columnOf(model.rootItem(), OutputName), QStringList({"00.mp4", "01.mp4"}));
    }

    // Seven originals with 25 damaged copies each make 175 paths. Whatever the damage does, each
    // path must end as exactly one row or one failure, so none is lost or reported twice.
    void everyDamagedFileGivesARowOrAFailure()
    {
        const QString good = newFolder();
        const QString folder = newFolder();
        // The sound file lies in the folder of the damaged copies, so that a damaged sheet which
        // can still be read finds intact sound to refer to.
        QStringList originals{writeFile(good + "/album.cue", albumSheet()), makeSound(folder + "/album.wav", 6)};
        for (const char* name : {"a.mp4", "a.mkv", "a.avi", "a.ts", "a.flv"})
            originals << makeClip(good + '/' + name);

        // The fixed seed gives the same damage on every run, so a failing case can be repeated.
        std::mt19937 random(4);
        QStringList paths;
        for (const QString& original : std::as_const(originals)) {
            for (int i = 0; i < 25; ++i) {
                const QString path = folder + QString("/%1.%2").arg(paths.size()).arg(QFileInfo(original).suffix());
                paths << writeFile(path, damaged(readFile(original), random));
            }
        }
        AddingFixture list;
        list.add(paths);
        QCOMPARE(list.model->rowCount() + list.failures.size(), paths.size());
        // Guards the sum above against a trivial pass in which all files fail or all succeed.
        QVERIFY(list.model->rowCount() > 0 && !list.failures.isEmpty());
    }

    // Of the eight setter calls only three may signal a change: the switch to downloading, the
    // progress of 50, and the title Film. Going back to waiting, setting success directly, a lower
    // progress, an empty title and the idle speed text all leave the row unchanged and silent.
    void downloadRowOnlyMovesForward()
    {
        AddingFixture list;
        MxDownloadItem* row = addDownload(list, 7);
        QVERIFY(!list.model->getDownloadItem(8));
        // Rows that are still downloads have no file to convert, so checking everything passes
        // them by and conversion stays unavailable.
        list.model->checkAll();
        QCOMPARE(row->checkState(), Qt::Unchecked);
        QVERIFY(!list.model->canPerformConvert());

        QList<int> roles;
        connect(row, &MxVideoModelItem::videoItemDataChanged, [&](const char*, int role) { roles << role; });
        for (const auto state :
             {MxDownloadItem::Download_Downloading, MxDownloadItem::Download_Waiting, MxDownloadItem::Download_Success})
            row->setDownloadState(state);
        for (const int progress : {50, 40})
            row->setDownloadProgress(progress);
        for (const char* title : {"Film", ""})
            row->setTitle(title);
        row->setDownloadSpeed("0 KB/s", "--/--");

        QCOMPARE(roles, QList<int>({Qt::DisplayRole, ItemRole::DownloadProgress, Qt::DisplayRole}));
        QCOMPARE(row->stateToString(), "Downloading");
        QCOMPARE(row->data({}, ItemRole::DownloadProgress), 50);
        QCOMPARE(row->title(), "Film");
    }

    // The same row is tried three times. A missing file and one cut to 99 bytes leave it a
    // download that can be tried again. The intact file turns it into a file row, after which its
    // download id is no longer found.
    void finishedDownloadBecomesAFileRow()
    {
        const QString folder = newFolder();
        AddingFixture list;
        list.add({copyClip(folder + "/film.mp4")});
        MxDownloadItem* row = addDownload(list, 7);
        const QList<QModelIndex> profiles{list.profiles.defaultIndex(), list.profiles.indexByName("MP3")};

        for (const QString& path : {folder + "/missing.mp4", writeFile(folder + "/cut.mp4", m_clip.left(99))}) {
            row->initVideoItemAfterDownload(path, profiles);
            MX_WAIT_FOR(row->initVideoItemFinished());
            QCOMPARE(row->itemType(), MxVideoModelItem::Type_Download);
        }

        row->initVideoItemAfterDownload(folder + "/film.mp4", profiles);
        MX_WAIT_FOR(row->initVideoItemFinished());
        QCOMPARE(row->itemType(), MxVideoModelItem::Type_VideoItem);
        QVERIFY(!list.model->getDownloadItem(7));
        QVERIFY(list.model->isVirtualRootChecked());
        // The list already has a row whose output is film.mp4, so the first output here becomes
        // film(1).mp4. The MP3 output has its own extension and needs no number.
        QCOMPARE(columnOf(row->outputContainer(), OutputName), QStringList({"film(1).mp4", "film.mp3"}));
        MX_COMPARE_NEAR(row->input()->sourceDuration(), 2, 0.1);
        MX_COMPARE_COLOUR(colourAt(row->thumbnail()), Qt::red);
    }

    // A download that finishes while a host waits inside a change of the list gets its outputs once that has ended.
    void downloadFinishedDuringAnotherChangeGetsEveryOutput()
    {
        const QString file = copyClip(newFolder() + "/film.mp4");
        AddingFixture list;
        MxDownloadItem* row = addDownload(list, 7);
        addDownload(list, 8);
        const QList<QModelIndex> profiles{list.profiles.defaultIndex(), list.profiles.indexByName("MP3")};
        // The download finishes while another row is being removed. Adding outputs at that moment
        // would nest one change of the list in another, so they have to be held back, and none of
        // the two may be lost.
        const WaitingHost host(
            *list.model, [&] { row->initVideoItemAfterDownload(file, profiles); }, "MxLoadFilesThread", 2);

        MxVideoModelItem* focus = nullptr;
        QVERIFY(list.model->removeIndex(list.model->itemIndex(list.row(1)), focus));
        QVERIFY(host.waited);
        MX_WAIT_FOR(row->initVideoItemFinished());
        QCOMPARE(row->itemType(), MxVideoModelItem::Type_VideoItem);
        QCOMPARE(columnOf(row->outputContainer(), OutputName), QStringList({"film.mp4", "film.mp3"}));
        QCOMPARE(row->outputContainer()->item(1)->profileIndex(), profiles[1]);
    }

    void downloadRowMayBeRemovedWhileItIsProbed()
    {
        const QString file = copyClip(newFolder() + "/film.mp4");
        AddingFixture list;
        addDownload(list, 7)->initVideoItemAfterDownload(file, {list.profiles.defaultIndex()});
        // The row is removed right after its probe was started, before the event loop has had a
        // chance to deliver anything to it.
        QVERIFY(list.model->removeAll());

        // And with the loader waiting for its first step.
        StepWatcher steps;
        // The list is cleared when the first step is about to be delivered, and the watcher then
        // swallows that step, as its receiver may have gone with the row.
        steps.handler = [&] { list.model->removeAll(); };
        addDownload(list, 8)->initVideoItemAfterDownload(file, {list.profiles.defaultIndex()});
        MX_WAIT_FOR(list.model->rowCount() == 0);
        // Gives a step that is still pending the chance to arrive. The count must stay at 1, which
        // shows that removing the row ended its loader.
        QCoreApplication::processEvents();
        QCOMPARE(steps.count, 1);
    }
};

// The class carries Q_OBJECT and is defined in a source file, so the moc output has to be included
// after its definition.
MX_TEST_MAIN(AddFilesTest)
#include "tst_addfiles.moc"
