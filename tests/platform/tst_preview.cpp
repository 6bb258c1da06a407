/*
 * Plays, seeks, edits and snaps generated clips and discs through QFFPreviewWrapper, then compares
 * what comes out with known colours, frame numbers, tones or the file that a real conversion
 * writes. Many tests use Watched, whose connections store the frames, times, progress and stops
 * that a preview announces. These arrive while the event loop runs, so a test starts something and
 * then waits for the records to change. initTestCase() makes the shared clips once, and a test
 * copies such an input before altering it.
 */
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "support/Conversions.h"
#include "support/MediaChecks.h"
#include "support/SoundRecorder.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

constexpr QSize FrameSize(160, 120);
// The same 4:3 shape as FrameSize, so a point given in fractions means the same spot in both,
// while the size tells which of the two pictures was fetched.
constexpr QSize HalfSize(80, 60);

// Four seconds at ten frames a second, each frame a little brighter than the one before.
QString makeCountingClip(const QString& path, const QStringList& options = {})
{
    // Luma is 16 + 5 * N, so the last frame, 39, has 211 and stays below the video white of 235.
    // With key frames up to fifteen frames apart, a seek often has to decode its way forward to
    // the frame wanted.
    return makeClip(path, {.seconds = 4, .options = QStringList{"-vf", "geq=16+5*N:128:128", "-g", "15"} + options});
}

int numberOf(const QImage& frame)
{
    // Undoes the clip's formula. Frame 27 has luma 151, which becomes about 157 when video range
    // is widened to 0..255; 157 * 219 / 255 is 134.8, a fifth of that is 26.97, and rounding gives
    // 27.
    return qRound(colourAt(frame).green() * 219 / 255.0 / 5);
}

QString makePicture(const QString& path, const QColor& colour)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
    // Handing the path back lets a caller draw the picture and assign it to a watermark in one
    // expression.
    return path;
}

int pixelsLike(const QImage& frame, const QColor& colour)
{
    // Counts with a wide tolerance, because small letters lose much of their pure colour to
    // smoothing and compression.
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            count += looksLike(frame.pixelColor(x, y), colour, 90);
    }
    return count;
}

int brightPixelsIn(const QImage& frame)
{
    // Green alone stands for brightness here, which is enough for white letters on a black
    // picture.
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            count += qGreen(frame.pixel(x, y)) > 128;
    }
    return count;
}

// A preview, and what it has announced.
class Watched : public QFFPreviewWrapper
{
public:
    Watched()
    {
        // The frame is fetched before its number is read from it, and times and numbers grow
        // together, so equal positions in the two lists belong to one frame.
        connect(this, &Watched::gotOutputRender, this, [this](double seconds) {
            retrieveOutputRender(frame);
            times << seconds;
            numbers << numberOf(frame);
        });
        connect(this, &Watched::hasSeekDone, this, [this](void* cookie) { cookies << cookie; });
        connect(this, &Watched::progressChanged, this, [this](int seconds) { progress << seconds; });
        connect(this, &Watched::previewStopped, this, [this](bool failed) { stops << failed; });
    }

    // The three sizes are those of the source picture, the rendered frame and the snapshot, in
    // that order. They differ between the first two so that a mix-up shows in the size.
    bool open(const CIInput& input) { return Init(HalfSize, FrameSize, FrameSize, {0, 0}, false, 0, &input); }

    // Returns true for a stop of either kind, so the caller still has to look in stops for a
    // failure. The list isn't cleared here: on an object that has already stopped once, the wait
    // would end at once.
    bool playToEnd(const CIInput& input)
    {
        open(input);
        Play();
        return QTest::qWaitFor([this] { return !stops.isEmpty(); }, Patience);
    }

    QImage frameAfterSeek(double seconds)
    {
        // Forgetting earlier cookies makes sure that the wait ends with this seek and not with one
        // already announced. On a timeout the result is a null image, which fails the caller's
        // comparison.
        cookies.clear();
        SeekPosWithCookie(seconds, this);
        return QTest::qWaitFor([this] { return cookies.contains(this); }, Patience) ? frame : QImage();
    }

    bool shows(const QColor& colour, double x = 0.5, double y = 0.5) const
    {
        // Looks at the frame last received and waits for nothing, so after an edit it belongs
        // inside a wait.
        return looksLike(colourAt(frame, x, y), colour);
    }

    QImage frame;
    QList<double> times;
    QList<int> numbers;
    QList<int> progress;
    QList<void*> cookies;
    QList<bool> stops;
};

} // namespace

// Lets an input travel through a test data column. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(CIInput)

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests.
    void initTestCase()
    {
        m_folder = newFolder();
        m_counting = inputOf(makeCountingClip(m_folder + "/counting.mp4"));
        m_marked = inputOf(makeClip(m_folder + "/marked.mp4", {.cornerMark = true}));
        // The file's own tones become sound streams 0 and 1, and the companion's 1320 Hz becomes
        // stream 2. Its rate of 22050 forces a conversion before it can be played along with the
        // rest.
        m_dubbed = inputOf(makeClip(m_folder + "/main.mkv", {.seconds = 1, .tones = {440, 880}}));
        addCompanionAudio(m_dubbed,
                          makeClip(m_folder + "/dub.wav", {.size = {}, .tones = {1320}, .options = {"-ar", "22050"}}));
    }

    void playsTheTrimRangeInRealTime_data()
    {
        QTest::addColumn<QByteArray>("soundDriver");
        QTest::addColumn<int>("deinterlace");
        QTest::newRow("with a sound device") << QByteArray("dummy") << 0;
        QTest::newRow("without one, deinterlaced") << QByteArray("absent") << 1;
    }

    void playsTheTrimRangeInRealTime()
    {
        QFETCH(QByteArray, soundDriver);
        QFETCH(int, deinterlace);
        // Has to be set before the preview opens its sound output. The guard below puts the dummy
        // driver back even when a check leaves the test early, since the variable holds for the
        // whole process.
        qputenv("SDL_AUDIODRIVER", soundDriver);
        const auto restore = qScopeGuard([] { qputenv("SDL_AUDIODRIVER", "dummy"); });
        CIInput input = m_counting;
        // From 1 to 2.5 seconds at ten frames a second are frames 10 to 24.
        input.trimStart = 1;
        input.trimLength = 1.5;
        input.effectV.deinterlace = deinterlace;

        Watched preview;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(preview.playToEnd(input));

        // The range lasts 1500 ms. The margin allows for a run that ends a little early, while one
        // that doesn't keep time would finish far sooner, with or without a sound device.
        QVERIFY(timer.elapsed() > 1300);
        QCOMPARE(preview.stops, {false});
        QCOMPARE(preview.mxPreviewState(), QFFPreviewWrapper::NeedsInit);
        // Progress counts whole seconds of the source, not of the trimmed range, and announces
        // each once.
        QCOMPARE(preview.progress, QList({1, 2}));
        // The first frames may be dropped while playback gets going, so only a lower bound is set.
        // The last frame of the range may not be lost.
        QVERIFY(preview.numbers.first() >= 10);
        QCOMPARE(preview.numbers.last(), 24);
        // Ties each picture to the time announced with it: the frame for 2.4 seconds has to be
        // number 24.
        for (int i = 0; i < preview.times.size(); ++i)
            QCOMPARE(preview.numbers[i], qRound(preview.times[i] * 10));
    }

    void seeksAndStepsLandOnTheRightFrame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("indexed") << "seek.mkv" << QStringList{"-an"};
        // A transport stream carries no index of its key frames, so the position has to be found
        // in another way than in the Matroska file.
        QTest::newRow("transport stream") << "seek.ts" << QStringList{"-an", "-c:v", "libx264"};
    }

    void seeksAndStepsLandOnTheRightFrame()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        Watched preview;
        QVERIFY(preview.open(inputOf(makeCountingClip(m_folder + '/' + name, options))));

        // A time within a frame gives the frame that is showing then, so 2.75 gives 27. Times
        // outside the clip go to its last or first frame. The order jumps both ways, and ends at
        // 19 for the steps that follow.
        const QList<std::pair<double, int>> seeks = {{2.75, 27}, {1.4, 14}, {99, 39}, {-5, 0}, {1.9, 19}};
        for (const auto& [seconds, number] : seeks)
            QCOMPARE(numberOf(preview.frameAfterSeek(seconds)), number);

        preview.SeekNext();
        preview.SeekNext();
        // Two steps from 19 lead to 21, which lies at 2.1 seconds and so counts as second 2 below.
        MX_WAIT_FOR(preview.numbers.last() == 21);
        int seconds = 0;
        QCOMPARE(preview.GetProgress(&seconds), QFFPreviewWrapper::Paused);
        QCOMPARE(seconds, 2);
        QVERIFY(preview.stops.isEmpty());
    }

    void aBurstOfSeeksServesTheLastAndQueuesNothing()
    {
        Watched preview;
        QVERIFY(preview.open(m_counting));
        for (int i = 0; i < 200; ++i) {
            // The loop doesn't return to the event loop, so what these seeks announce can arrive
            // no sooner than the wait in frameAfterSeek().
            preview.SeekPos(i % 3);
            QThread::msleep(1);
        }
        QCOMPARE(numberOf(preview.frameAfterSeek(3.3)), 33);
        // A few frames may have been finished before the last seek replaced the others, but
        // nowhere near 200. Progress has to report the final position alone.
        QVERIFY(preview.numbers.size() <= 3);
        QCOMPARE(preview.progress, {3});
    }

    void pausesAndGoesOnFromThere()
    {
        Watched preview;
        QSignalSpy paused(&preview, &Watched::previewPaused);
        QSignalSpy started(&preview, &Watched::previewStarted);
        QVERIFY(preview.open(m_counting));
        QVERIFY(preview.Play());
        // Waits until frames are really arriving, so that the pause interrupts a running playback
        // and not its start.
        MX_WAIT_FOR(!preview.numbers.isEmpty() && preview.numbers.last() >= 2);

        preview.Pause();
        QCOMPARE(numberOf(preview.frameAfterSeek(2)), 20);
        // Counted after the seek, because a seek delivers a frame while paused as well.
        const qsizetype shown = preview.numbers.size();
        // Another preview of the clip plays meanwhile. Once it has shown some frames, one that had gone on playing
        // would have shown some too, however slowly the decoders run.
        Watched playing;
        QVERIFY(playing.open(m_counting));
        QVERIFY(playing.Play());
        MX_WAIT_FOR(playing.numbers.size() >= 5);
        QCOMPARE(preview.numbers.size(), shown);
        QCOMPARE(preview.numbers.last(), 20);
        playing.Stop();

        preview.Play();
        // Playback has to go on from the place sought during the pause, 20, and not from the place
        // where it was paused.
        MX_WAIT_FOR(preview.numbers.last() > 20);
        preview.Stop();
        // A second stop must change nothing. Handling events afterwards gives a surplus
        // announcement the chance to arrive before the stops are counted.
        preview.Stop();
        QCoreApplication::processEvents();
        QCOMPARE(started.size(), 2);
        QCOMPARE(paused.size(), 1);
        QCOMPARE(preview.stops, {false});
    }

    void aRunThatHasEndedLeavesTheNextAlone()
    {
        CIInput input = m_counting;
        input.trimLength = 0.5;
        Watched preview;
        // What a player does with a stop that it is told of.
        connect(&preview, &Watched::previewStopped, &preview, [&preview] { preview.Stop(); });
        QVERIFY(preview.open(input));
        preview.Play();

        // The run ends while the event loop is busy, and the user starts the next one before it has looked.
        QThread::sleep(1);
        // Delivers what was posted to this thread, such as queued signals, without going through a
        // full round of the event loop.
        QCoreApplication::sendPostedEvents();
        QVERIFY(preview.open(input));
        preview.Play();
        // Shorter than the half second that the new run lasts, so it must still be playing. A late
        // stop from the first run would reach the slot above and end it.
        QTest::qWait(200);
        QCOMPARE(preview.mxPreviewState(), QFFPreviewWrapper::Playing);
        QCOMPARE(preview.stops, {false});
    }

    void initialisesOnAnotherThread()
    {
        QFFPreviewWrapper preview;
        QSignalSpy autoPaused(&preview, &QFFPreviewWrapper::priviewAutoPaused);
        const std::unique_ptr<QThread> thread(QThread::create([&] {
            // This copy is gone when the thread's function returns, whereas the frame is checked
            // later, so Init() must not leave the preview depending on it.
            const CIInput input = m_marked;
            preview.Init(HalfSize, FrameSize, FrameSize, {0, 0}, false, 0, &input);
            preview.PauseAfterPlay();
            // An object can be moved only from the thread it lives in, so the worker has to send
            // the preview back itself. Waiting for the thread below makes sure that this has
            // happened before the main thread uses it.
            preview.moveToThread(qApp->thread());
        }));
        preview.moveToThread(thread.get());
        thread->start();
        thread->wait();

        MX_WAIT_FOR(autoPaused.size() == 1);
        QImage frame;
        QVERIFY(preview.retrieveOutputRender(frame));
        MX_COMPARE_COLOUR(colourAt(frame), Qt::red);
        QCOMPARE(preview.mxPreviewState(), QFFPreviewWrapper::Paused);
    }

    void editsShowWhilePausedAndLeaveTheSourcePictureAlone()
    {
        Watched preview;
        QVERIFY(preview.open(m_marked));
        preview.PauseAfterPlay();
        // The white mark sits in the top left corner of an otherwise red picture, so its place
        // tells which edits have been applied.
        MX_WAIT_FOR(preview.shows(Qt::white, 0.1, 0.1));

        const CIRotateAndFlip upsideDown = {.angle = 180};
        preview.setRotateFlip(&upsideDown);
        MX_WAIT_FOR(preview.shows(Qt::white, 0.9, 0.9));

        // The crop begins at 0, 0 of the source, the corner with the mark. Enlarged and still
        // upside down, the mark reaches from the far corner in to 0.6. A crop taken after the turn
        // would hold no mark.
        const CICropAndZoom crop = {.width = 80, .height = 60};
        preview.SetCropAndZoom(&crop);
        MX_WAIT_FOR(preview.shows(Qt::white, 0.6, 0.6));

        const CIEffectV grey = {.saturation = -100, .deinterlace = 1};
        // Red without saturation keeps its brightness: 0.299 * 255 is 76. The point checked lies
        // away from the mark, which is white with or without colour.
        preview.SetEffectV(&grey);
        MX_WAIT_FOR(preview.shows(QColor(76, 76, 76), 0.2, 0.8));

        // The same file drawn again, then gone: what an editor does to the picture of a text.
        AVWaterMark mark = {.file = {}, .width = 40, .height = 30, .transparency = 0};
        // Both rounds use the same path, so a picture remembered by its name alone would stay blue
        // in the second.
        for (const QColor colour : {Qt::blue, Qt::green}) {
            QVERIFY(mark.file.assign(makePicture(m_folder + "/mark.png", colour)));
            preview.SetWaterMark(&mark);
            MX_WAIT_FOR(preview.shows(colour, 0.1, 0.1));
        }
        QFile::remove(mark.file.toString());
        preview.SetWaterMark(&mark);
        // With its file gone the watermark has to vanish and the grey beneath it has to return.
        MX_WAIT_FOR(preview.shows(QColor(76, 76, 76), 0.1, 0.1));

        const AVVideo3D sideBySide = {.outputType = Type3D::SideBySide};
        preview.SetV3D(&sideBySide);
        // Side by side places two views of 160 next to each other, hence a width of 320 at the
        // same height.
        MX_WAIT_FOR(preview.frame.size() == QSize(320, 120));

        // None of the edits above may show here: the size is that of the source picture, the mark
        // is back at the top left and the middle is red.
        QImage source;
        QVERIFY(preview.retrieveOutputOriginal(source));
        QCOMPARE(source.size(), HalfSize);
        MX_COMPARE_COLOUR(colourAt(source, 0.1, 0.1), Qt::white);
        MX_COMPARE_COLOUR(colourAt(source), Qt::red);
        // Still the first frame: the edits redrew it and did not move the preview on.
        QCOMPARE(preview.times.last(), 0);
    }

    void aWatermarkThatIsNoFileIsLeftOut()
    {
        // Opening a pipe for reading waits for a writer.
        const QString pipe = m_folder + "/pipe.png";
        QCOMPARE(mkfifo(qPrintable(pipe), 0600), 0);
        CIInput input = m_marked;
        input.watermark = {.file = {}, .width = 40, .height = 30, .transparency = 0};
        QVERIFY(input.watermark.file.assign(pipe));

        // Declared before the guard below, so the guard runs first on the way out and the preview
        // is destroyed after the pipe has been let go. If nobody reads the pipe, its non-blocking
        // open simply fails.
        Watched preview;
        // Should the preview wait on the pipe all the same, this lets it go, so that the test ends.
        const auto release = qScopeGuard([&pipe] { ::close(::open(qPrintable(pipe), O_WRONLY | O_NONBLOCK)); });
        QVERIFY(preview.open(input));
        // The watermark would cover this corner, so white here means that it was left out.
        MX_COMPARE_COLOUR(colourAt(preview.frameAfterSeek(0.5), 0.1, 0.1), Qt::white);
    }

    void showsWhatTheConversionWrites_data()
    {
        QTest::addColumn<CIInput>("input");
        QTest::addColumn<QColor>("mark");      // Seen in the written frame, when valid.
        QTest::addColumn<QRectF>("markArea");  // Where, in fractions of the frame, when valid.
        QTest::addColumn<double>("elsewhere"); // Seconds of the source that look different.

        const QString moving = m_folder + "/moving.mp4";
        // The pattern moves and its hue turns with time, so that even neighbouring frames differ.
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=320x240:10:3,hue=H=8*t", "-pix_fmt", "yuv420p", moving});
        CIInput edited = inputOf(moving);
        edited.crop = {20, 10, 240, 200, ZoomMode::Medium};
        edited.rotateFlip = {.angle = 90, .flip = Flip::Horizontal};
        edited.effectV = {.brightness = 10, .contrast = 20, .hue = 30, .deinterlace = 1};
        edited.watermark = {.file = {}, .x = 100, .y = 20, .width = 40, .height = 40};
        QVERIFY(edited.watermark.file.assign(makePicture(m_folder + "/logo.png", Qt::white)));
        // Without a mark or an area those checks are skipped. The frame compared is the one at 1.5
        // seconds, so 1.6 is its direct neighbour, and being off by one frame is noticed.
        QTest::newRow("edits") << edited << QColor() << QRectF() << 1.6;

        // Subtitles lie low in the picture, where a crop that keeps the top half would leave them out.
        const Clip changing = {.seconds = 3, .colours = {Qt::red, Qt::green, Qt::blue}};
        DvdTitleSet set;
        set.titles = {{.clips = {{changing, {{0, 3}}}}}};
        CIInput disc = inputOf("udvd:" + makeDvd(newFolder(), {set}) + "/1");
        disc.EnableSubtitleStream(0, true);
        // Large letters in a script of a size of its own.
        const QString script = writeFile(m_folder + "/titled.ass", "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\n"
                                                                   "PlayResY: 480\n\n[V4+ Styles]\nFormat: Name, "
                                                                   "Fontsize, PrimaryColour, Alignment, MarginV\n"
                                                                   "Style: Default,100,&H00FFFFFF,2,20\n\n[Events]\n"
                                                                   "Format: Layer, Start, End, Style, Text\nDialogue: "
                                                                   "0,0:00:00.00,0:00:03.00,Default,WW WW\n");
        const QString text = m_folder + "/titled.mkv";
        runFfmpeg({"-i", makeClip(m_folder + "/changing.mkv", changing), "-i", script, "-map", "0", "-map", "1", "-c:v",
                   "copy", "-c:s", "ass", text});
        CIInput titled = inputOf(text);
        titled.EnableSubtitleStream(0, true);
        for (const auto& [name, source, mark] : {std::tuple{"disc subtitle", disc, SubtitleColour},
                                                 std::tuple{"text subtitle", titled, QColor(Qt::white)}}) {
            CIInput topHalf = source;
            const QSize size = source.GetFirstEnabledVideoInfo()->size();
            // The rows differ in kind but not in demand: although the caption's usual place is cut
            // away, its colour must still be found in the written frame and in the preview.
            topHalf.crop.setRect({0, 0, size.width(), size.height() / 2});
            QTest::addRow("%s, top half", name) << topHalf << mark << QRectF() << 2.5;
            CIInput turned = source;
            turned.rotateFlip.angle = 270;
            QTest::addRow("%s, turned", name) << turned << mark << QRectF() << 2.5;
        }

        // The disc's caption, which lies from 147 to 205 across and from 221 to 269 down, at the size that it has on
        // the whole picture: 27 x 20. It fits the left half, which it reaches beyond; a strip lower than itself, in
        // which it is made smaller; and a small middle part, which it lies below.
        const auto cropped = [&disc](const QRect& crop) {
            CIInput input = disc;
            input.crop.setRect(crop);
            return input;
        };
        // The half is 80 pixels wide in the middle of the 160 of the frame and ends at 120. The
        // caption moves left until its right edge meets that: 0.583 + 0.167 is 0.75, and 0.75 *
        // 160 is 120.
        QTest::newRow("disc subtitle, left half")
            << cropped({0, 0, 176, 288}) << SubtitleColour << QRectF(0.583, 0.767, 0.167, 0.167) << 2.5;
        // 24 of 288 lines come to 10 pixels of the frame's 120. The caption of 27 x 20 is
        // therefore halved to about 13 x 10, which is 0.083 both ways, and fills the strip's
        // height.
        QTest::newRow("disc subtitle, strip")
            << cropped({0, 233, 352, 24}) << SubtitleColour << QRectF(0.458, 0.458, 0.083, 0.083) << 2.5;
        // The crop is a quarter of the picture each way and fills the frame, yet the caption keeps
        // its 27 x 20 instead of growing fourfold. It is moved up to the bottom edge: 0.833 +
        // 0.167 is 1.
        QTest::newRow("disc subtitle, small middle")
            << cropped({132, 108, 88, 72}) << SubtitleColour << QRectF(0.417, 0.833, 0.167, 0.167) << 2.5;

        // A line placed below the middle of the script: in the bottom half, and where a quarter turn takes it, against
        // the picture's left edge, which it would reach beyond.
        const QString placedScript = writeFile(
            m_folder + "/placed.ass", "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 480\n\n"
                                      "[V4+ Styles]\nFormat: Name, Fontsize, PrimaryColour, Bold, Alignment\n"
                                      "Style: Default,80,&H00FFFFFF,-1,2\n\n[Events]\nFormat: Layer, Start, End, "
                                      "Style, Text\nDialogue: 0,0:00:00.00,0:00:03.00,Default,"
                                      "{\\pos(320,300)}WWWW\n");
        const QString placedText = m_folder + "/placed.mkv";
        runFfmpeg({"-i", m_folder + "/changing.mkv", "-i", placedScript, "-map", "0", "-map", "1", "-c:v", "copy",
                   "-c:s", "ass", placedText});
        CIInput placed = inputOf(placedText);
        placed.EnableSubtitleStream(0, true);
        CIInput bottomHalf = placed;
        bottomHalf.crop.setRect({0, 60, 160, 60});
        // The half fills a band from 0.25 to 0.75 of the frame's height. The script's line ends at
        // 300 of 480, which is 75 of 120 and so 15 pixels into the band, close to its top.
        QTest::newRow("placed text subtitle, bottom half")
            << bottomHalf << QColor(Qt::white) << QRectF(0.294, 0.25, 0.406, 0.1) << 2.5;
        CIInput turnedPlaced = placed;
        turnedPlaced.rotateFlip.angle = 90;
        // Turned, the picture is 90 x 120 and starts at 35 of 160, or 0.219, which the left edge
        // matches within the tolerance. The area is wider than high, so the line itself stays
        // level.
        QTest::newRow("placed text subtitle, turned")
            << turnedPlaced << QColor(Qt::white) << QRectF(0.213, 0.367, 0.413, 0.1) << 2.5;

        // The line in the bottom right corner of a script whose shape is not the picture's, at the size and the height
        // that it has unedited: mirrored, or turned in a picture that is stretched to the frame and so kept whole, it
        // lies whole against the left edge.
        const auto cornerText = [this](const QString& name, const QString& clip, const QByteArray& sizeLines,
                                       const QSize& size, const CIRotateAndFlip& orientation, int zoomMode) {
            const QString path = m_folder + '/' + name + ".mkv";
            runFfmpeg({"-i", clip, "-i",
                       writeFile(m_folder + '/' + name + ".ass", cornerScript(sizeLines, size, "0:00:01.00", 0.2)),
                       "-map", "0", "-map", "1", "-c:v", "copy", "-c:s", "ass", path});
            CIInput input = inputOf(path);
            input.EnableSubtitleStream(0, true);
            input.rotateFlip = orientation;
            input.crop.zoomMode = zoomMode;
            return input;
        };
        const CIRotateAndFlip mirrored = {.flip = Flip::Horizontal};
        const QByteArray wideScript = "PlayResX: 1920\nPlayResY: 1080\n";
        QTest::newRow("corner text subtitle of a wide script, mirrored")
            << cornerText("mirrored", m_folder + "/changing.mkv", wideScript, {1920, 1080}, mirrored,
                          ZoomMode::Letterbox)
            << QColor(Qt::white) << QRectF(0, 0.842, 0.29, 0.117) << 2.5;
        // The quarter turn takes the bottom right corner to the bottom left just as mirroring
        // does, so the same area is expected as in the row before.
        QTest::newRow("corner text subtitle of a wide script, turned")
            << cornerText("turned", m_folder + "/changing.mkv", wideScript, {1920, 1080}, {.angle = 90}, ZoomMode::Full)
            << QColor(Qt::white) << QRectF(0, 0.842, 0.29, 0.117) << 2.5;
        // On a wider picture, between bars.
        const QString wideClip =
            makeClip(m_folder + "/wide.mkv", {.seconds = 3, .size = {160, 90}, .colours = changing.colours});
        // A picture of 160 x 90 leaves bars of 15 pixels, so it ends at 0.875 of the height, and
        // the line has to lie above that. A script that names no size is laid out on 384 x 288.
        QTest::newRow("corner text subtitle of a script without a size, mirrored")
            << cornerText("sizeless", wideClip, "", {384, 288}, mirrored, ZoomMode::Letterbox) << QColor(Qt::white)
            << QRectF(0, 0.75, 0.22, 0.083) << 2.5;
        // The missing width follows from the height at 4:3, 640 for 480. That is the shape of the
        // row before, so the area is the same.
        QTest::newRow("corner text subtitle of a script of a height only, mirrored")
            << cornerText("height only", wideClip, "PlayResY: 480\n", {640, 480}, mirrored, ZoomMode::Letterbox)
            << QColor(Qt::white) << QRectF(0, 0.75, 0.22, 0.083) << 2.5;

        // The segment begins while a caption shows.
        const Bluray bluray = {{{1, {changing, {{0.9, 2.5}}}}}, {{1, {1}}}};
        // The caption runs from 0.9 to 2.5 seconds and the conversion starts at 1, so its
        // beginning lies before the part that is read.
        CIInput blurayTitle = inputOf("ubd:" + makeBluray(newFolder(), bluray) + "/1");
        blurayTitle.EnableSubtitleStream(0, true);
        QTest::newRow("Blu-ray subtitle") << blurayTitle << SubtitleColour << QRectF() << 2.5;
    }

    void showsWhatTheConversionWrites()
    {
        QFETCH(CIInput, input);
        QFETCH(QColor, mark);
        QFETCH(QRectF, markArea);
        QFETCH(double, elsewhere);
        input.trimStart = 1;
        input.trimLength = 2;
        const QString path = newFolder() + "/converted.mp4";
        COOutput output = outputTo(path);
        output.width = FrameSize.width();
        output.height = FrameSize.height();
        MX_CONVERT(output, input);
        // Half a second into the file is 1.5 seconds of the source, because the trim starts at 1.
        // The preview below is sought in source time, hence its 1.5.
        const QImage written = frameAt(path, 0.5);
        QVERIFY(!mark.isValid() || pixelsLike(written, mark) > 10);
        const auto verifyMarkArea = [&](const QImage& frame, const char* which) {
            const QRectF seen = shareOf(areaOf(frame, mark), frame.size());
            const auto where = QString("In the %1 the mark lies at %2, %3, %4 x %5")
                                   .arg(which)
                                   .arg(seen.x())
                                   .arg(seen.y())
                                   .arg(seen.width())
                                   .arg(seen.height());
            for (const auto& [value, expected] : {std::pair{seen.left(), markArea.left()},
                                                  {seen.top(), markArea.top()},
                                                  {seen.right(), markArea.right()},
                                                  {seen.bottom(), markArea.bottom()}}) {
                // Of a frame of 160 x 120 this allows nearly 5 pixels across and 3.6 down, room
                // for blurred edges but not for a misplaced mark.
                QVERIFY2(qAbs(value - expected) < 0.03, qPrintable(where));
            }
        };
        if (markArea.isValid())
            verifyMarkArea(written, "file");
        // A failed check inside the lambda leaves only the lambda, so the test has to ask whether
        // to go on.
        if (QTest::currentTestFailed())
            return;

        Watched preview;
        QVERIFY(preview.open(input));
        QCOMPARE(preview.frameAfterSeek(1.5).size(), written.size());
        // Text subtitles show once the preview has copied them.
        MX_WAIT_FOR(!mark.isValid() || pixelsLike(preview.frame, mark) > 10);
        MX_COMPARE_NEAR(meanDifference(preview.frame, written), 0, 5);
        if (markArea.isValid())
            verifyMarkArea(preview.frame, "preview");
        // Guards the comparison above against being too lenient: a frame from another moment has
        // to differ clearly.
        QVERIFY(meanDifference(preview.frameAfterSeek(elsewhere), written) > 10);
    }

    void aSnapshotHasTheFullSizeAndStandsUpright()
    {
        const QString turned = m_folder + "/turned.mp4";
        // The streams are copied and just the rotation tag is added, so the stored picture still
        // lies on its side and the preview has to turn it.
        runFfmpeg({"-i", m_folder + "/marked.mp4", "-c", "copy", "-metadata:s:v", "rotate=90", turned});
        const CIInput input = inputOf(turned);
        QFFPreviewWrapper preview;
        // The empty first size asks for no source picture, which the last check relies on. The
        // snapshot is far larger than the rendered frame, so it can't be an enlarged copy of that
        // size unnoticed by its dimensions.
        QVERIFY(preview.Init({}, {30, 40}, {240, 320}, {0, 0}, false, 0, &input));
        preview.Snap();

        QImage picture;
        MX_WAIT_FOR(preview.retrieveOutputPicture(picture));
        QCOMPARE(picture.size(), QSize(240, 320));
        // Two corners of one side are compared with the frame that the conversion tools give. The
        // mark lies in a single corner, so a missing or reversed turn shows.
        for (const double y : {0.1, 0.9})
            MX_COMPARE_COLOUR(colourAt(picture, 0.1, y), colourAt(frameAt(turned, 0), 0.1, y));
        QVERIFY(!preview.retrieveOutputOriginal(picture));
    }

    void textSubtitlesComeAndGo()
    {
        const QString text = writeFile(m_folder + "/text.srt", "1\n00:00:01,000 --> 00:00:02,000\nWWWW WWWW\n");
        const QString black =
            makeClip(m_folder + "/black.mkv", {.seconds = 3, .size = {320, 240}, .colours = {Qt::black}});
        // Quotes and brackets have a meaning in FFmpeg's filter descriptions, so a path that is
        // put into one has to be escaped.
        const QString path = m_folder + "/it's [titled].mp4";
        runFfmpeg({"-i", black, "-i", text, "-an", "-c:v", "copy", "-c:s", "mov_text", path});
        const CIInput input = inputOf(path);
        Watched preview;
        QVERIFY(preview.Init({}, {}, {}, {}, false, 0, &input));
        QCOMPARE(brightPixelsIn(preview.frameAfterSeek(1.5)), 0);

        CIEffectS choice = {.stream = 0};
        QVERIFY(preview.SetEffectS(&choice));
        // The preview still stands at 1.5 seconds, within the caption's time, so the choice has to
        // redraw the paused frame without another seek.
        MX_WAIT_FOR(brightPixelsIn(preview.frame) > 20);
        // The caption lasts from 1 to 2 seconds: 2.2 and 0.8 lie just outside, 1.1 just inside.
        QCOMPARE(brightPixelsIn(preview.frameAfterSeek(2.2)), 0);
        QCOMPARE(brightPixelsIn(preview.frameAfterSeek(0.8)), 0);
        QVERIFY(brightPixelsIn(preview.frameAfterSeek(1.1)) > 20);

        choice.stream = -1;
        preview.SetEffectS(&choice);
        // The last seek left the preview at 1.1, where the caption is due, so it can disappear
        // only because stream -1 turns subtitles off.
        MX_WAIT_FOR(brightPixelsIn(preview.frame) == 0);
    }

    void discSubtitlesShowForTheirTime_data()
    {
        QTest::addColumn<QString>("address");
        const DiscClip first = {{.seconds = 1}, {{0.1, 0.3}}};
        // This clip starts one second into the title, so its captions show from 1.2 to 2.0 and
        // from 2.6 to 3.4. The second of them is marked as forced.
        const DiscClip second = {{.seconds = 3, .colours = {Qt::blue}}, {{0.2, 1.0}, {1.6, 2.4, true}}};
        DvdTitleSet set;
        set.titles = {{.clips = {first, second}}};
        QTest::newRow("DVD") << "udvd:" + makeDvd(newFolder(), {set}) + "/1";
        const Bluray disc = {{{1, first}, {2, second}}, {{1, {1, 2}}}};
        QTest::newRow("Blu-ray") << "ubd:" + makeBluray(newFolder(), disc) + "/1";
    }

    void discSubtitlesShowForTheirTime()
    {
        QFETCH(QString, address);
        CIInput input = inputOf(address);
        input.EnableSubtitleStream(0, true);
        input.effectV.deinterlace = 1;
        input.crop.zoomMode = ZoomMode::Full;
        Watched preview;
        QVERIFY(preview.open(input));
        const auto captionAt = [&](double seconds) {
            return colourAt(preview.frameAfterSeek(seconds), SubtitleX, SubtitleY);
        };

        // The seeks go backwards, and each lands inside a caption or in the gap between two, so a
        // caption has to be found whose start was passed over and one left behind has to go.
        MX_COMPARE_COLOUR(captionAt(3), SubtitleColour);
        MX_COMPARE_COLOUR(captionAt(2.3), Qt::blue);
        MX_COMPARE_COLOUR(captionAt(1.6), SubtitleColour);

        const CIEffectS forcedOnly = {.stream = 0, .forcedOnly = true};
        preview.SetEffectS(&forcedOnly);
        // The preview stands at 1.6, within a caption that isn't forced, so the new choice has to
        // take it away at once.
        MX_WAIT_FOR(preview.shows(Qt::blue, SubtitleX, SubtitleY));

        bool sawForcedCaption = false;
        connect(&preview, &Watched::gotOutputRender, this,
                [&] { sawForcedCaption |= preview.shows(SubtitleColour, SubtitleX, SubtitleY); });
        // Plays on from 1.6 to the end at 4 seconds. The forced caption comes up on the way and is
        // over by 3.4, so the last frame is plain blue again.
        preview.Play();
        MX_WAIT_FOR(!preview.stops.isEmpty());
        QCOMPARE(preview.stops, {false});
        QVERIFY(sawForcedCaption);
        QVERIFY(preview.shows(Qt::blue, SubtitleX, SubtitleY));
    }

    void playsTheChosenSoundAtItsVolume_data()
    {
        QTest::addColumn<int>("stream");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("pitch");
        QTest::newRow("first stream") << 0 << 256 << 440;
        // A volume of 256 leaves the sound as it is, so 128 halves it and 512 doubles it.
        QTest::newRow("second stream, half as loud") << 1 << 128 << 880;
        QTest::newRow("companion file at another rate, twice as loud") << 2 << 512 << 1320;
    }

    void playsTheChosenSoundAtItsVolume()
    {
        QFETCH(int, stream);
        QFETCH(int, volume);
        QFETCH(int, pitch);
        CIInput input = m_dubbed;
        input.EnableAudioStream(stream, true);
        input.effectA.volume = volume;

        // Has to exist before playback starts, so that it hears the run from its beginning.
        const SoundRecorder recorder;
        Watched preview;
        QVERIFY(preview.playToEnd(input));
        MX_COMPARE_NEAR(recorder.tone().pitch, pitch, pitch * 0.03);
        // Dividing the volume out gives one expected value for all rows: at 128 the tone is heard
        // at 0.0625, and 0.0625 * 256 / 128 is 0.125.
        MX_COMPARE_NEAR(recorder.tone().amplitude * 256 / volume, 0.125, 0.015);
    }

    void anExcerptPlaysItsOwnSoundOnly()
    {
        const QString path = m_folder + "/album.flac";
        // The middle second is a quiet tone of 900 Hz, with a loud one of 200 Hz on both sides.
        // Any sound from beyond the excerpt would spoil the pitch and the amplitude measured
        // below.
        runFfmpeg(
            {"-f", "lavfi", "-i", "aevalsrc='if(between(t,1,2),0.1*sin(2*PI*900*t),0.9*sin(2*PI*200*t))':d=3", path});
        CIInput input = inputOf(path);
        // A reference into the input, so the settings that follow change what is played.
        CIInputFile& track = *input.GetMainInput();
        track.excerpt = true;
        track.startOffset = 1;
        track.mediaInfo.duration = 1;

        const SoundRecorder recorder;
        Watched preview;
        QVERIFY(preview.playToEnd(input));
        QCOMPARE(preview.stops, {false});
        // Progress counts from the start of the excerpt and not from its place in the file, where
        // it would begin at 1.
        QCOMPARE(preview.progress.first(), 0);
        // The file has no picture, so no frame may be announced.
        QVERIFY(preview.times.isEmpty());
        QVERIFY(recorder.secondsHeard() < 1.01);
        MX_COMPARE_NEAR(recorder.tone().pitch, 900, 15);
        MX_COMPARE_NEAR(recorder.tone().amplitude, 0.1, 0.01);
    }

    void aSpoiltSourceEndsInAFailedStop_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("harm");
        QTest::newRow("deleted") << "clip.mkv"
                                 << "delete";
        QTest::newRow("overwritten") << "clip.mkv"
                                     << "overwrite";
        QTest::newRow("cut") << "clip.mkv"
                             << "cut";
        QTest::newRow("cut sound") << "clip.wav"
                                   << "cut";
    }

    void aSpoiltSourceEndsInAFailedStop()
    {
        QFETCH(QString, name);
        QFETCH(QString, harm);
        const Clip clip{
            .seconds = 3, .size = name.endsWith("wav") ? QSize() : FrameSize, .options = {"-c:a", "pcm_s16le"}};
        const QString path = makeClip(newFolder() + '/' + name, clip);
        // The input is described while the file is still whole. The harm comes afterwards, so the
        // preview sets out with a description that no longer fits.
        const CIInput input = inputOf(path);
        if (harm == "delete")
            QFile::remove(path);
        else
            writeFile(path, harm == "cut" ? readFile(path).first(QFileInfo(path).size() / 6) : QByteArray(9000, 'x'));

        Watched preview;
        QVERIFY(preview.playToEnd(input));
        // Exactly one stop, and that a failed one. The same object must then be able to open and
        // show another clip.
        QCOMPARE(preview.stops, {true});
        QVERIFY(preview.open(m_marked));
        MX_COMPARE_COLOUR(colourAt(preview.frameAfterSeek(0)), Qt::red);
    }

    void mayBeDeletedFromAnyOfItsSlots()
    {
        const auto deleteOn = [this](auto signal) {
            // The pointer turns null when the preview is destroyed, which is what the wait below
            // looks for.
            const QPointer preview = new QFFPreviewWrapper;
            connect(preview, signal, this, [preview] { delete preview; });
            preview->Init(HalfSize, FrameSize, FrameSize, {0, 0}, false, 0, &m_marked);
            // The seek, the snapshot and the playback are all requested so that whichever signal
            // is under test gets raised. The slot then deletes the preview in the midst of its own
            // announcement.
            preview->SeekPosWithCookie(1.7, nullptr);
            preview->Snap();
            preview->Play();
            MX_WAIT_FOR(!preview);
        };
        // One preview for each signal, since the first deletion ends the object and with it the
        // chance to see the others.
        deleteOn(&QFFPreviewWrapper::previewStarted);
        deleteOn(&QFFPreviewWrapper::progressChanged);
        deleteOn(&QFFPreviewWrapper::hasSeekDone);
        deleteOn(&QFFPreviewWrapper::gotOutputOriginal);
        deleteOn(&QFFPreviewWrapper::gotOutputRender);
        deleteOn(&QFFPreviewWrapper::gotOutputPicture);
        deleteOn(&QFFPreviewWrapper::previewStopped);
    }

private:
    QString m_folder;
    CIInput m_counting;
    CIInput m_marked;
    CIInput m_dubbed;
};

MX_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
