/*
 * Runs the conversion manager on real clips and checks the states, files and pages that come of
 * it. A test adds copies of a clip to a Job, setUp() prepares their targets and hands the entries
 * to the manager, and startConvert() sets them off. The outcome is read from states(), from the
 * output folder and from the widgets of the converters. The Job owns the manager, so leaving a
 * test destroys it, and cleanup() then demands that no ffmpeg process is left.
 */
#include "CommonCtrls/KvVideoViewer.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoConverter.h"
#include "MxVideoEditor/MxVideoConverterManger.h"
#include "support/Conversions.h"
#include "support/ListFixture.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QLabel>
#include <QMovie>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace TestSupport;

namespace {

// A list and its job.
struct Job : ListFixture
{
    // Each row reads a copy of its own.
    MxVideoItem* addCopy(const QString& source, const QString& profileName = {})
    {
        // The file is named after the number of rows so far, so the first copy of a clip in an
        // empty list is "0.mp4". Tests that compare output names, such as "0.flac", count on this.
        const QString path = QString("%1/%2.%3").arg(sources).arg(model.rowCount()).arg(QFileInfo(source).suffix());
        return addFile(writeFile(path, readFile(source)), profileName);
    }

    // Makes the job ready without starting it. The converters exist from here on, so a test can
    // connect to them or change an output before it calls startConvert().
    void setUp(int limit)
    {
        entries = prepare(folder);
        manager->setVideoModel(&model);
        manager->setMaxConverterCount(limit);
        manager->setConvertItemsList(entries);
    }

    void start(int limit)
    {
        setUp(limit);
        manager->startConvert();
    }

    // A letter for each entry: waiting, converting, paused, finished, cancelled (x) or failed (!).
    QString states() const
    {
        // The state plus one picks the letter: -1 gives "?", 0 gives "w" and 3 gives "f". A new
        // state needs its letter at the matching place.
        QString letters;
        for (const QModelIndex& entry : entries)
            letters += "?wcpfx!"[manager->getConvertstate(entry) + 1];
        return letters;
    }

    // isConvertFinished() alone would not do: after cancleConvert() it is true while entries are
    // still converting, as pauseStopAndCancel() shows.
    bool isIdle() const { return manager->isConvertFinished() && !states().contains('c') && !states().contains('p'); }

    void remove(const QModelIndex& entry)
    {
        // Takes the row to focus after the removal, which nobody here needs. A failing QVERIFY
        // leaves only this helper; the test is marked as failed but goes on.
        MxVideoModelItem* focus = nullptr;
        QVERIFY(model.removeIndex(indexOf(model.itemByModelIndex(entry)), focus));
    }

    MxVideoConverter* converter(int entry) const { return manager->getManger(entries[entry])->converter; }

    QString sources = newFolder();
    QString folder = newFolder();
    QList<QModelIndex> entries;
    std::unique_ptr<MxVideoConverterManger> manager = std::make_unique<MxVideoConverterManger>();
};

// Gives the bare path that the file helpers take, without the "ufile:" in front. The output is
// counted among the ticked ones only.
QString targetOf(MxVideoModelItem* row, int output = 0)
{
    return row->output(output, true)->target.toString().remove("ufile:");
}

// The file name of the animation or picture on the status page, or what else a converter shows.
QString shownBy(const MxVideoConverter& converter)
{
    const int page = child<QStackedWidget>(&converter, "stackedWidget")->currentIndex();
    if (page != 2)
        return page == 0 ? "viewer" : "black";

    // An animation counts only while it runs and has more than one frame. A stopped or
    // single-framed one gives "?", which no test expects.
    const auto* label = child<QLabel>(&converter, "wdgPreviewMovie");
    if (const QMovie* movie = label->movie())
        return movie->state() == QMovie::Running && movie->frameCount() > 1 ? movie->fileName().section('/', -1) : "?";
    // A pixmap knows no file name, so the picture is compared by its pixels with the two it may
    // be. One that does not load is passed over, since its null image would equal that of an empty
    // label.
    for (const QString name : {"complete.png", "failed.png"}) {
        const QPixmap picture(KvResourceMgr::productResourceRoot() + '/' + name);
        if (!picture.isNull() && picture.toImage() == label->pixmap().toImage())
            return name;
    }
    return {};
}

// isHidden() asks for the label's own state, so the text is found even when the page around it is
// not on screen. A missing label and a hidden one both give an empty string.
QString overlayOf(const MxVideoConverter& converter)
{
    const auto* label = converter.findChild<QLabel*>("lblWaiting");
    return label && !label->isHidden() ? label->text() : QString();
}

} // namespace

// QTest runs the private slots as tests, in the order of their declaration. A slot ending in
// "_data" fills the table for the test of the same name, which then runs once for each row.
class ManagerTest : public QObject
{
    Q_OBJECT

    QString m_short;
    QString m_long; // Takes minutes after slowDownFfmpeg().

private slots:
    // Runs once, before the tests. They convert copies made by addCopy(), so both clips stay as
    // they were made.
    void initTestCase()
    {
        m_short = makeClip(newFolder() + "/short.mp4", {.colours = {Qt::green, Qt::blue}});
        m_long = makeClip(newFolder() + "/long.avi", {.seconds = 300, .size = {32, 32}, .tones = {}});
    }

    // Runs after each test and each data row, even a failed one, so a slowed ffmpeg does not leak
    // into the next. The Job of the test is gone by now, so a child found here has outlived its
    // manager.
    void cleanup()
    {
        restoreFfmpeg();
        QVERIFY(ffmpegChildren().isEmpty());
    }

    void everyShippedProfileGivesAPlayableFile()
    {
        // One second at one frame a second leaves little to encode, as the clip goes through each
        // of the shipped profiles.
        const QString source = makeClip(newFolder() + "/tiny.mp4", {.seconds = 1, .frameRate = 1});
        Job job;
        QList<MxVideoItem*> rows;
        for (int i = 0; i < job.profiles.rowCount(); ++i)
            rows << job.addCopy(source, job.profiles.index(i).data().toString());
        job.start(4);
        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), QString(rows.size(), 'f'));

        for (MxVideoItem* row : rows) {
            const QString path = targetOf(row);
            MX_COMPARE_NEAR(toneAt(path, 0.1).pitch, 440, 10);
            // An audio profile must leave the picture out altogether, so its file is checked for
            // having no video stream. The others must still show the red of the source.
            if (row->output(0, true)->isAudioOnly())
                QVERIFY(streamsOf(path, "video").isEmpty());
            else
                MX_COMPARE_COLOUR(colourAt(frameAt(path, 0), 0.25), Qt::red);
        }
    }

    void runsInOrderUpToTheLimit()
    {
        Job job;
        for (int i = 0; i < 3; ++i)
            job.addCopy(m_short);
        // A limit of 0 starts nothing, and the job stays unfinished. The same list goes on once
        // the limit is raised and startConvert() is called again.
        job.start(0);
        QCOMPARE(job.states(), "www");
        QVERIFY(!job.manager->isConvertFinished());
        QVERIFY(!job.manager->doStopConvert(job.entries[0]));

        job.manager->setMaxConverterCount(2);
        job.manager->startConvert();
        QCOMPARE(job.states(), "ccw");
        MX_WAIT_FOR(job.manager->isConvertFinished());
        QCOMPARE(job.states(), "fff");
        QCOMPARE(entriesOf(job.folder).size(), 3);

        const QModelIndex last = job.entries.last();
        // A finished entry reports a progress between 95 and 99, not 100. The two lengths below
        // are seconds: one a fraction near 2, the other the whole number.
        MX_COMPARE_NEAR(job.manager->getConvertProgress(last), 97, 2);
        MX_COMPARE_NEAR(job.manager->getConvertLength(last), 2, 0.1);
        QCOMPARE(job.manager->getm_nConvertLength(last), 2);
        // With a list of entries an invalid index names none of them. For a merged item it names
        // the one entry there is, as mergedItemIsOneEntry() shows.
        QCOMPARE(job.manager->getConvertstate({}), Convert_NoEntry);
        QCOMPARE(job.manager->getConvertProgress({}), -1);

        const QString log = job.manager->getManger(last)->logPath;
        QCOMPARE(log, KvResourceMgr::productDataDir() + '/' + entriesOf(job.folder).last() + ".txt");
        const QString file = newFolder() + "/log.txt";
        MxVideoConverterManger::writetologfile(file, "a");
        // The second call must add to the file, not replace it.
        MxVideoConverterManger::writetologfile(file, "b");
        QCOMPARE(readFile(file), "ab");
    }

    void emptyAndStaleLists()
    {
        Job job;
        job.start(2);
        // A job without entries has nothing to run, yet does not count as finished.
        QVERIFY(!job.manager->isConvertFinished());

        job.addCopy(m_short);
        job.addCopy(m_short);
        job.entries = job.prepare(job.folder);
        job.remove(job.entries[0]);
        // One of the two indexes has lost its row. The manager takes in the other and answers how
        // many it took, and states() shows "?" for the lost one.
        QCOMPARE(job.manager->setConvertItemsList(job.entries), 1);
        QCOMPARE(job.states(), "?w");
    }

    // The second of three entries gets the width and codec of the row, under a limit of 3. With
    // "ccw" it still starts beside the first, but the third is held back; with "ccc" nothing is.
    // The widths 1922 and 1920 lie on either side of the border for libx264, and mpeg4 is let
    // through even at 3840.
    void wideEncodeRunsAlone_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("states");
        QTest::newRow("H.265") << 3840 << "libx265"
                               << "ccw";
        QTest::newRow("H.264") << 1922 << "libx264"
                               << "ccw";
        QTest::newRow("not wide") << 1920 << "libx264"
                                  << "ccc";
        QTest::newRow("another codec") << 3840 << "mpeg4"
                                       << "ccc";
    }

    void wideEncodeRunsAlone()
    {
        QFETCH(int, width);
        QFETCH(QString, codec);
        Job job;
        job.addCopy(m_short);
        COOutput* output = job.addCopy(m_short)->output(0, true);
        job.addCopy(m_short);
        output->width = width;
        output->videoCodec.assignCut(codec);
        job.start(3);
        QTEST(job.states(), "states");
    }

    void failedOutputFailsItsEntryButNotTheOtherOutputs()
    {
        Job job;
        MxVideoItem* row = job.addCopy(m_short);
        // Three outputs, each with a part: the first will fail for its unknown codec, the AVI is
        // unticked and must be left out, and the WAV must still be made.
        job.addOutput(row, "AVI")->setCheckState(Qt::Unchecked);
        job.addOutput(row, "WAV");
        row->output(0, true)->videoCodec.assignCut("none_such");
        job.setUp(1);
        const QSignalSpy total(job.converter(0), &MxVideoConverter::totalProgressChanged);
        // What the page shows as each output starts.
        QStringList shown;
        connect(job.converter(0), &MxVideoConverter::convertStarted, this,
                [&] { shown << shownBy(*job.converter(0)); });
        job.manager->startConvert();

        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "!");
        // One "converterWaiting.gif" for each of the two ticked outputs: the failure of the first
        // must not show before the second has run.
        QCOMPARE(shown, QStringList(2, "converterWaiting.gif"));
        QCOMPARE(shownBy(*job.converter(0)), "failed.png");
        QCOMPARE(entriesOf(job.folder).size(), 1);
        // Output 1 is the WAV, since the unticked AVI is not counted.
        MX_COMPARE_NEAR(toneAt(targetOf(row, 1), 1).pitch, 440, 10);
        // Two ticked outputs of 2 seconds make 4, so the failed one counts in full towards the
        // total.
        MX_COMPARE_NEAR(total.last()[0].toDouble(), 4, 0.1);
    }

    void entriesThatCannotStartFail()
    {
        Job job;
        job.addCopy(m_short);
        job.addCopy(m_short);
        job.setUp(1);
        // An empty folder as the search path keeps ffmpeg from being found.
        qputenv("PATH", newFolder().toLocal8Bit());
        job.manager->startConvert();
        // The failed launch is not known at once, so the first entry counts as converting for a
        // while and the second waits its turn.
        QCOMPARE(job.states(), "cw");
        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "!!");
    }

    // The user may untick all the outputs of an entry after the job was made: nothing of it is left to convert.
    void entryWithoutTickedOutputsIsCancelled()
    {
        Job job;
        job.addOutput(job.addCopy(m_short), "WAV");
        job.addCopy(m_short);
        job.setUp(1);
        job.model.uncheckIndex(job.entries[0]);
        job.manager->startConvert();
        // The entry without outputs is passed over at the start and does not use up the limit of
        // 1, so the second converts at once.
        QCOMPARE(job.states(), "xc");
        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "xf");
        QCOMPARE(entriesOf(job.folder), QStringList({"1.mp4"}));
    }

    // The rule looks at the output being converted, not at the entry's first one.
    void wideEncodeRuleFollowsTheOutputBeingConverted()
    {
        slowDownFfmpeg();
        Job job;
        MxVideoItem* wideFirst = job.addCopy(m_short);
        job.addOutput(wideFirst, "AVI");
        job.addCopy(m_short);
        COOutput* wide = wideFirst->output(0, true);
        wide->width = 3840;
        wide->videoCodec.assignCut("libx264");
        // Fails at once, so that the narrow output comes next.
        wide->audioCodec.assignCut("none_such");
        job.setUp(2);
        QSignalSpy started(job.converter(0), &MxVideoConverter::convertStarted);
        job.manager->startConvert();
        // The limit would allow both, but the wide output that converts first holds the second
        // entry back.
        QCOMPARE(job.states(), "cw");

        // The first start is the wide output's, the second the narrow one's.
        MX_WAIT_FOR(started.size() == 2);
        // A pass of the scheduler while the narrow output converts.
        job.manager->pauseConvert();
        job.manager->continueConvert();
        QCOMPARE(job.states().at(1), 'c');
        job.manager->cancleConvert();
        MX_WAIT_FOR(job.isIdle());
    }

    void fileThatAppearsWhileAnEntryWaitsIsKept()
    {
        Job job;
        MxVideoItem* replacing = job.addCopy(m_short);
        MxVideoItem* late = job.addCopy(m_short);
        // The steps of setUp() are taken apart here. prepare() settles the targets, and the old
        // file has to lie at one of them before the list reaches the manager.
        job.entries = job.prepare(job.folder);
        // As if the user had agreed to replace it.
        writeFile(targetOf(replacing), "old");
        job.manager->setVideoModel(&job.model);
        job.manager->setMaxConverterCount(1);
        job.manager->setConvertItemsList(job.entries);
        job.manager->startConvert();
        // Written after the start, while the limit of 1 keeps this entry waiting. A target that
        // appears this late must fail its entry rather than be overwritten.
        writeFile(targetOf(late), "precious");

        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "f!");
        // A length of 2 seconds shows that the clip has taken the place of the text "old".
        MX_COMPARE_NEAR(durationOf(targetOf(replacing)), 2, 0.1);
        QCOMPARE(readFile(targetOf(late)), "precious");
    }

    void pauseStopAndCancel()
    {
        slowDownFfmpeg();
        Job job;
        for (int i = 0; i < 4; ++i)
            job.addOutput(job.addCopy(m_long), "AVI");
        job.start(2);
        // Waits for the first entry to make headway, so that the pause meets a conversion under
        // way.
        MX_WAIT_FOR(job.manager->getConvertLength(job.entries[0]) > 0);

        job.manager->pauseConvert();
        QCOMPARE(job.states(), "ppww");
        // A paused entry can be stopped by itself. The place it frees stays empty until the job
        // continues, so both waiting entries still show "w" below.
        QVERIFY(job.manager->doStopConvert(job.entries[1]));
        MX_WAIT_FOR(job.states() == "pxww");
        job.manager->continueConvert();
        QCOMPARE(job.states(), "cxcw");
        // Continuing a job that is not paused must change nothing.
        job.manager->continueConvert();
        QCOMPARE(job.states(), "cxcw");

        job.manager->cancleConvert();
        QVERIFY(job.manager->isConvertFinished());
        // Cancelling ends the waiting entry at once, while those converting keep their "c" until
        // they have really stopped. The job counts as finished all the same.
        QCOMPARE(job.states(), "cxcx");
        QVERIFY(overlayOf(*job.converter(0)).contains("Stopping"));
        // The entry that had ended before is not stopping.
        job.manager->setCurrentManger(job.entries[1]);
        QCOMPARE(shownBy(*job.converter(1)), "complete.png");
        QCOMPARE(overlayOf(*job.converter(1)), "");
        MX_WAIT_FOR(job.states() == "xxxx");
        // Stopped conversions must leave no partial files behind.
        QCOMPARE(entriesOf(job.folder), QStringList());
    }

    void pauseHoldsBackTheNextOutput()
    {
        Job job;
        MxVideoItem* row = job.addCopy(m_short);
        job.addOutput(row, "WAV");
        job.setUp(1);
        QSignalSpy stopped(job.converter(0), &MxVideoConverter::convertStopped);
        job.manager->startConvert();
        job.manager->pauseConvert();
        // Stands for a task that had all but ended when the pause came.
        job.converter(0)->onContinue();

        QVERIFY(stopped.wait(Patience));
        // The first output has ended, yet the entry stays paused: its WAV may begin only after
        // continueConvert().
        QCOMPARE(job.states(), "p");
        job.manager->continueConvert();
        MX_WAIT_FOR(job.states() == "f");
        QCOMPARE(entriesOf(job.folder).size(), 2);
    }

    void noOrderOfCommandsBreaksTheJob_data()
    {
        QTest::addColumn<int>("seed");
        for (int seed = 0; seed < 6; ++seed)
            QTest::addRow("seed %d", seed) << seed;
    }

    // Gives the manager 50 random commands and checks after each that the limit holds, for entries
    // as well as for ffmpeg processes. The random numbers come from the seed, so a failing row
    // draws the same commands when it is run again, though the timing may differ.
    void noOrderOfCommandsBreaksTheJob()
    {
        QFETCH(int, seed);
        constexpr int Limit = 2;
        QRandomGenerator random(seed);
        Job job;
        for (int i = 0; i < 5; ++i)
            job.addCopy(m_short, "WAV");
        job.setUp(Limit);
        // Counts for each entry how often its converter reports a stop.
        QList<int> tasks(job.entries.size());
        for (int i = 0; i < tasks.size(); ++i)
            connect(job.converter(i), &MxVideoConverter::convertStopped, this, [&tasks, i] { ++tasks[i]; });

        const QList<std::function<void()>> commands = {
            [&] { job.manager->startConvert(); },
            [&] { job.manager->pauseConvert(); },
            [&] { job.manager->continueConvert(); },
            [&] { job.manager->doStopConvert(job.entries[random.bounded(job.entries.size())]); },
            [&] { QTest::qWait(random.bounded(80)); },
        };
        for (int step = 0; step < 50; ++step) {
            commands[random.bounded(commands.size())]();
            // Odd seeds cancel the job at step 20, and the 29 steps after it must not bring it
            // back to life.
            if (step == 20 && seed % 2)
                job.manager->cancleConvert();
            // A paused entry keeps its place, so it counts towards the limit like a converting
            // one.
            QVERIFY(job.states().count('c') + job.states().count('p') <= Limit);
            QVERIFY(ffmpegChildren().size() <= Limit);
        }
        // The last command drawn may have been a pause, which would keep the wait below from
        // ending.
        job.manager->continueConvert();

        MX_WAIT_FOR(job.isIdle());
        // Each entry must have finished or been cancelled; none may have failed or been forgotten,
        // and only the finished ones have left a file.
        QCOMPARE(job.states().count('f') + job.states().count('x'), tasks.size());
        QCOMPARE(entriesOf(job.folder).size(), job.states().count('f'));
        // An entry has a single WAV output here, so a second stop would mean that it was converted
        // or reported twice.
        QVERIFY(*std::max_element(tasks.begin(), tasks.end()) <= 1);
    }

    void rowsMayMoveAndGoDuringAJob()
    {
        slowDownFfmpeg();
        const QString brief = makeClip(newFolder() + "/brief.mp4", {.seconds = 1});
        Job job;
        job.addCopy(m_long);
        job.addCopy(m_long);
        MxVideoItem* kept = job.addCopy(brief);
        job.addOutput(kept, "WAV");
        job.start(1);
        MX_WAIT_FOR(!ffmpegChildren().isEmpty());

        // Moves the waiting third entry to the top of the list. The job must still know it,
        // whether asked through the index kept from before or through a new one.
        job.model.moveTop(job.entries[2]);
        QCOMPARE(job.manager->getConvertstate(job.indexOf(kept)), Convert_Waiting);
        job.remove(job.entries[1]);
        // This is the entry that converts. Removing its row must cancel it and let the next one
        // start.
        job.remove(job.entries[0]);
        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "xxf");
        // The kept entry has two outputs, its own and the WAV, so two files are right.
        QCOMPARE(entriesOf(job.folder).size(), 2);
    }

    void editingTheOutputsPassesOverNone_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("removed") << true;
        QTest::newRow("unchecked") << false;
    }

    void editingTheOutputsPassesOverNone()
    {
        QFETCH(bool, removed);
        Job job;
        MxVideoItem* row = job.addCopy(m_short);
        job.addOutput(row, "WAV");
        job.addOutput(row, "FLAC");
        job.start(1);

        // Takes the output that is being converted, the first of the ticked ones, and removes or
        // unticks it. What follows must not slip forward by one place and lose the WAV.
        MxVideoModelItem* running = row->activeOutputs()->item(0);
        removed ? job.remove(job.indexOf(running)) : running->setCheckState(Qt::Unchecked);
        // Nobody has given this one a target.
        job.addOutput(row, "AVI");
        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "f");
        // The three outputs that were prepared all give a file, even the one taken away while it
        // ran. The AVI added during the job gives none.
        QCOMPARE(entriesOf(job.folder), QStringList({"0.flac", "0.mp4", "0.wav"}));
    }

    // An output deleted before its turn may leave its place to a new one that was never prepared for the job.
    void outputMadeWhereADeletedOneWasIsNotConverted()
    {
        Job job;
        MxVideoItem* row = job.addCopy(m_short);
        MxVideoModelItem* wav = job.addOutput(row, "WAV");
        job.setUp(1);
        // Only the address is kept, to be compared further down. Once the row is removed the
        // pointer must not be followed.
        const COOutput* gone = wav->output(0, false);
        job.remove(job.indexOf(wav));

        // Outputs are the same size, so the allocator soon hands out the freed place again.
        QList<MxVideoModelItem*> made;
        // The outputs made so far stay alive, so that the allocator cannot offer the same wrong
        // place twice. It gives up after 64.
        for (int tries = 0; tries < 64 && (made.isEmpty() || made.last()->output(0, false) != gone); ++tries)
            made << job.addOutput(row, "FLAC");
        // Without an output at the old address the test would prove nothing, so it is skipped
        // instead of passed.
        if (made.last()->output(0, false) != gone)
            QSKIP("The freed place was not reused");
        // Leaves only the output at the old address ticked, besides the row's first one. A manager
        // that knew outputs by address alone would take it for the deleted WAV.
        for (MxVideoModelItem* other : made.first(made.size() - 1))
            other->setCheckState(Qt::Unchecked);

        job.manager->startConvert();
        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "f");
        QCOMPARE(entriesOf(job.folder), QStringList({"0.mp4"}));
    }

    void managerMayBeDeletedDuringAJob()
    {
        slowDownFfmpeg();
        Job job;
        job.addCopy(m_long);
        job.addCopy(m_long);
        job.start(2);
        MX_WAIT_FOR(ffmpegChildren().size() == 2);
        // Deletes the manager from within a signal of one of its own converters, so the converter
        // is destroyed while its emit is still on the stack.
        connect(job.converter(0), &MxVideoConverter::progressChanged, this, [&job] { job.manager.reset(); });
        MX_WAIT_FOR(!job.manager);
        QCOMPARE(entriesOf(job.folder), QStringList());
    }

    void mergedItemIsOneEntry()
    {
        Job job;
        job.addCopy(m_short)->input()->trimLength = 0.2;
        job.addCopy(m_short)->input()->trimLength = 1;
        int reason = 0;
        MxVideoModelItem* merged = job.model.getMergeItem(reason);
        // A merged item is not among the entries that prepare() deals with, so it gets its target
        // here.
        QVERIFY(merged && merged->prepareConvert(job.folder, nullptr));

        job.manager->setMaxConverterCount(1);
        // Null is taken as no entry and answered with 0.
        QCOMPARE(job.manager->setConvertMergeItem(nullptr), 0);
        QCOMPARE(job.manager->setConvertMergeItem(merged), 1);
        QCOMPARE(job.manager->getm_nConvertLength({}), 3);
        job.manager->startConvert();
        MX_WAIT_FOR(job.manager->getConvertstate({}) == Convert_Finished);
        MX_COMPARE_NEAR(durationOf(targetOf(merged)), 3, 0.11);
        MX_COMPARE_COLOUR(colourAt(frameAt(targetOf(merged), 2.5)), Qt::green);
    }

    // A long batch would otherwise hold the last picture of every entry.
    void finishedPageLetsItsPictureGo()
    {
        slowDownFfmpeg();
        Job job;
        job.addCopy(m_short);
        job.start(1);
        const auto* viewer = child<KvVideoViewer>(job.converter(0), "wdgPreview");
        // The viewer must have held a picture first, or finding none at the end would prove
        // nothing.
        MX_WAIT_FOR(!viewer->shownPicture().isNull());
        MX_WAIT_FOR(job.isIdle());
        QCOMPARE(job.states(), "f");
        QVERIFY(viewer->shownPicture().isNull());
    }

    void onlyTheShownPageDrawsItsStatus()
    {
        slowDownFfmpeg();
        Job job;
        job.addCopy(m_long);
        job.addCopy(m_long);
        job.setUp(1);
        MxVideoConverter& first = *job.converter(0);
        MxVideoConverter& second = *job.converter(1);
        // The first entry's page is the shown one from the beginning, without a call of
        // setCurrentManger().
        QCOMPARE(shownBy(first), "converterWaiting.gif");
        QVERIFY(overlayOf(first).contains("Preprocessing"));
        QCOMPARE(child(&first, "lblWaiting")->geometry(), QRect(0, 200, 400, 100));
        // Neither drawn nor stored.
        second.updateUi(MxVideoConverter::Status_Finished);
        QCOMPARE(shownBy(second), "");

        job.manager->startConvert();
        MX_WAIT_FOR(shownBy(first) == "viewer");
        // The two calls switch the page by hand: audio preview gives the black page, and no
        // preview at all gives the animation on the status page.
        first.showAudioPriview(true);
        QCOMPARE(shownBy(first), "black");
        first.showPreview(false);
        QCOMPARE(shownBy(first), "convert.gif");
        QCOMPARE(overlayOf(first), "");

        job.manager->setCurrentManger(job.entries[1]);
        // A page that is no longer shown gives up its animation, and the one now shown draws the
        // state its entry has.
        QCOMPARE(shownBy(first), "");
        QCOMPARE(shownBy(second), "converterWaiting.gif");
        job.manager->doStopConvert(job.entries[0]);
        MX_WAIT_FOR(job.states() == "xc");
        job.manager->setCurrentManger(job.entries[0]);
        // The entry was stopped while its page was not shown, so its picture is drawn only now. A
        // cancelled entry shows "complete.png", as a finished one does.
        QCOMPARE(shownBy(first), "complete.png");
    }
};

MX_TEST_MAIN(ManagerTest)
#include "tst_manager.moc"
