/*
 * Drives MxVideoPlayer with generated clips and checks which buttons it offers, the picture it
 * shows, the sound it makes and the play state it leaves on the row. Desk joins a model, its view
 * and a player; load() makes a row current in the player, and startPreview then plays it. Playback
 * goes on while events are processed, so its results are waited for, whereas effects of a direct
 * call are compared at once. The clips are made once and used by all tests, so a test that deletes
 * its source works on a copy.
 */
#include "CommonCtrls/KvPlaySeekingBar.h"
#include "CommonCtrls/KvVideoFullScreenViewer.h"
#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "Framework/KvResourceMgr.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxVideoPlayer.h"
#include "MxVideoEditor/MxVideoView.h"
#include "support/ListFixture.h"
#include "support/MediaChecks.h"
#include "support/SoundRecorder.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

using namespace TestSupport;

namespace {

// Opens a function of the base class to the full screen test, which could not call it from outside
// otherwise.
class Player : public MxVideoPlayer
{
public:
    using MxVideoPlayer::showRenderVideoFullScreen;
};

// A player beside a list.
struct Desk : ListFixture
{
    // The player is shown because offered() lists only visible buttons, and in a hidden player
    // that would be none.
    Desk()
    {
        model.setMxVideoView(&view);
        view.setModel(&model);
        player.resize(400, 320);
        player.show();
    }

    // Adding a row does not put it into the player; this does. Returns its argument, so that
    // adding and loading fit into one expression.
    MxVideoModelItem* load(MxVideoModelItem* row)
    {
        player.setCurrentItem(indexOf(row));
        return row;
    }

    QToolButton* button(const QString& name) const { return child<QToolButton>(&player, name); }
    QString text(const QString& name) const { return child<QLabel>(&player, name)->text(); }
    KvPlaySeekingBar* seekBar() const { return child<KvPlaySeekingBar>(&player, "sliderPlayPos"); }
    QImage picture() const { return child<KvVideoViewer>(&player, "wdgRender")->shownPicture(); }
    bool shows(const QColor& colour) const { return looksLike(colourAt(picture()), colour); }
    bool showsStartPicture() const { return picture() == QImage(KvResourceMgr::previewInitPictruePath()); }

    // The buttons that can be pressed, in the order of the form.
    QString offered() const
    {
        QStringList names;
        for (const QToolButton* button : player.findChildren<QToolButton*>()) {
            // The speaker buttons are left out, so the expected lists do not depend on whether the
            // sound is on. Cutting three letters removes the "btn" prefix: btnPlay becomes Play.
            if (button->isVisible() && button->isEnabled() && !button->objectName().contains("Speaker"))
                names << button->objectName().mid(3);
        }
        return names.join(' ');
    }

    // Members go in reverse order: first the spy, then the player, then the view. The model
    // belongs to the base class and is destroyed after them all.
    MxVideoView view;
    Player player;
    QSignalSpy stopped{&player, &MxVideoPlayer::previewStopped};
};

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Long enough never to end by itself during a test.
        m_film = makeClip(newFolder() + "/film.mp4",
                          {.seconds = 90, .frameRate = 5, .colours = {Qt::red, Qt::red, Qt::red, Qt::red, Qt::blue}});
        // An empty size leaves out the picture, giving a file with sound only.
        m_song = makeClip(newFolder() + "/song.flac", {.seconds = 90, .size = {}});
    }

    void playsPausesSeeksAndStops()
    {
        Desk desk;
        // With no row loaded there is nothing to play, and just the button for the snapshot folder
        // can be pressed.
        QCOMPARE(desk.offered(), "SnapFolder");
        const MxVideoModelItem* row = desk.load(desk.addFile(m_film));
        QCOMPARE(desk.offered(), "Play SnapFolder");
        QCOMPARE(desk.text("labelTotalTime"), "00:01:30");

        desk.button("btnPlay")->click();
        MX_WAIT_FOR(desk.shows(Qt::red));
        QCOMPARE(desk.offered(), "Pause StepFrame Stop Snap SnapFolder");
        QCOMPARE(row->playState(), MxVideoModelItem::Play_Playing);

        desk.player.pausePreview();
        MX_WAIT_FOR(row->playState() == MxVideoModelItem::Play_Paused);
        QCOMPARE(desk.player.playerState(), MxVideoPlayer::Paused);
        // Seeking while paused must show the picture at the new place without starting to play.
        QTest::keyClick(desk.seekBar(), Qt::Key_End);
        MX_WAIT_FOR(desk.shows(Qt::blue));
        QCOMPARE(desk.text("labelCurrentTime"), "00:01:30");

        // A change of language sets the texts of the form again, and must not put the time label
        // back to its initial text.
        QEvent languageChange(QEvent::LanguageChange);
        QApplication::sendEvent(&desk.player, &languageChange);
        QCOMPARE(desk.text("labelCurrentTime"), "00:01:30");

        // The second press moves nothing, and must not cut the bar off from the progress.
        QTest::keyClick(desk.seekBar(), Qt::Key_Home);
        QTest::keyClick(desk.seekBar(), Qt::Key_Home);
        desk.player.startPreview();
        // Seeking has gone back to the start, so a value above 0 can only come from playing on.
        MX_WAIT_FOR(desk.seekBar()->value() > 0);

        desk.button("btnStop")->click();
        // Stopping is complete only with previewStopped; after it the time, the buttons and the
        // start picture are all as before playing.
        MX_WAIT_FOR(desk.stopped.size() == 1);
        QCOMPARE(desk.offered(), "Play SnapFolder");
        QCOMPARE(row->playState(), MxVideoModelItem::Play_Stopped);
        QCOMPARE(desk.text("labelCurrentTime"), "00:00:00");
        QVERIFY(desk.showsStartPicture());
    }

    void offersTheTrimRange_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("end");
        // A trim shorter than one second is not used as a range, so the bar reaches the end of the
        // film at 90. The start is 5 in both cases.
        QTest::newRow("under a second is the whole source") << 0.9 << 90;
        // The bar works in whole seconds and drops the fraction: 5.5 becomes 5, and the end at 5.5
        // + 1.0 = 6.5 becomes 6.
        QTest::newRow("one second") << 1.0 << 6;
    }

    void offersTheTrimRange()
    {
        QFETCH(double, length);
        QFETCH(int, end);
        Desk desk;
        MxVideoModelItem* row = desk.addFile(m_film);
        row->input()->trimStart = 5.5;
        row->input()->trimLength = length;
        desk.load(row);

        QCOMPARE(desk.seekBar()->value(), 5);
        QCOMPARE(desk.seekBar()->minUsablePos(), 5);
        QCOMPARE(desk.seekBar()->maxUsablePos(), end);
    }

    void showsTheShapeOfTheOutput_data()
    {
        QTest::addColumn<QSize>("outputSize");
        QTest::addColumn<QSize>("outputAspect");
        QTest::addColumn<bool>("audioOnly");
        QTest::addColumn<int>("control");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("pictureWidth"); // Of the frame; the rest is bars.
        QTest::newRow("output frame") << QSize(200, 200) << QSize(200, 200) << false << 0 << 1.0 << 1.0;
        // Without size and aspect the shape of the source is used, which is 160 by 120, or 4:3.
        QTest::newRow("no size") << QSize(0, 0) << QSize(0, 0) << false << 0 << 4.0 / 3 << 1.0;
        // The aspect alone sets the shape. A 4:3 picture of full height in a 16:9 frame covers
        // (4/3) / (16/9) = 0.75 of its width.
        QTest::newRow("no size, wide") << QSize(0, 0) << QSize(16, 9) << false << 0 << 16.0 / 9 << 0.75;
        // A sound output has no frame, so its size and aspect are ignored and the source's shape
        // is shown.
        QTest::newRow("audio output") << QSize(200, 200) << QSize(16, 9) << true << 0 << 4.0 / 3 << 1.0;
        // Two 200 by 200 pictures next to each other make 400 by 200, a ratio of 2, and fill the
        // frame without bars.
        QTest::newRow("side by side") << QSize(200, 200) << QSize(200, 200) << false << int(InputControl::Output3D)
                                      << 2.0 << 1.0;
    }

    // With a segment of a merged trim, which has only its parent's output.
    void showsTheShapeOfTheOutput()
    {
        QFETCH(QSize, outputSize);
        QFETCH(QSize, outputAspect);
        QFETCH(bool, audioOnly);
        QFETCH(int, control);
        QFETCH(double, ratio);
        QFETCH(double, pictureWidth);
        Desk desk;
        MxVideoModelItem* trim = desk.addTrim(desk.addFile(m_film), {{10, 80}}, true);
        // Set on the parent and before the segment is loaded, so the player has to find the output
        // by way of the parent.
        COOutput& output = *trim->output(0, false);
        output.width = outputSize.width();
        output.height = outputSize.height();
        output.aspectNum = outputAspect.width();
        output.aspectDen = outputAspect.height();
        output.kind = audioOnly ? COOutput::AudioOnly : COOutput::WithVideo;
        CIInput& input = *trim->item(0)->input();
        // The type is set in every case, but counts only where the control flags include Output3D;
        // the other cases prove that it is ignored without the flag.
        input.video3D.outputType = Type3D::SideBySide;
        input.SetInputControl(control);

        desk.load(trim->item(0));
        desk.player.startPreview();
        MX_WAIT_FOR(desk.shows(Qt::blue));
        MX_COMPARE_NEAR(double(desk.picture().width()) / desk.picture().height(), ratio, 0.02);
        MX_COMPARE_NEAR(shareOf(areaOf(desk.picture(), Qt::blue), desk.picture().size()).width(), pictureWidth, 0.02);
    }

    void scalesTheVolumeWithoutChangingTheRow()
    {
        const SoundRecorder recorder;
        Desk desk;
        const MxVideoModelItem* row = desk.load(desk.addFile(m_song, "MP3"));
        // Turns the sound off while keeping 50 as the level to return to.
        desk.player.setPreviewVolume(false, 50);
        desk.player.startPreview();
        // The bar must have moved first, otherwise silence would only mean that playing had not
        // begun.
        MX_WAIT_FOR(desk.seekBar()->value() > 0);
        QCOMPARE(recorder.secondsHeard(), 0);
        // A song has no frames, so neither the step nor the snapshot button is offered.
        QCOMPARE(desk.offered(), "Pause Stop SnapFolder");
        QCOMPARE(desk.picture(), QImage(KvResourceMgr::previewAudioPicturePath()));

        desk.button("btnSpeakerOff")->click();
        MX_WAIT_FOR(recorder.secondsHeard() > 0.3);
        MX_COMPARE_NEAR(recorder.tone().amplitude, 0.0625, 0.005);
        // The preview volume belongs to the player. If it were written to the row, it would change
        // the converted file as well.
        QCOMPARE(row->input()->effectA.volume, CIEffectA::FullVolume);
        int value = 0;
        // Returns true now that the sound is on again, and gives the level that was kept while it
        // was off.
        QVERIFY(desk.player.previewVolume(value));
        QCOMPARE(value, 50);
    }

    void aRowThatIsLeftStopsPlaying()
    {
        Desk desk;
        MxVideoModelItem* first = desk.load(desk.addFile(m_film));
        MxVideoModelItem* second = desk.addFile(m_film);
        desk.player.startPreview();
        MX_WAIT_FOR(first->playState() == MxVideoModelItem::Play_Playing);

        // The button only moves the current row of the view; giving that row to the player is left
        // to the caller, as load() does next.
        desk.button("btnNext")->click();
        QCOMPARE(desk.view.currentItem(), desk.indexOf(second));
        desk.load(second);
        // Loading another row must stop the first one at once and report it exactly once.
        QCOMPARE(first->playState(), MxVideoModelItem::Play_Stopped);
        QCOMPARE(desk.stopped.size(), 1);
        // The second row is the last one, so there is a way back but none forward.
        QCOMPARE(desk.offered(), "Pre Play SnapFolder");
        QVERIFY(desk.showsStartPicture());

        // A separate player is destroyed in the middle of playing. Its destructor has to reset the
        // row, which would otherwise be left marked as playing.
        auto player = std::make_unique<MxVideoPlayer>();
        player->setCurrentItem(desk.indexOf(first));
        player->startPreview();
        MX_WAIT_FOR(first->playState() == MxVideoModelItem::Play_Playing);
        player.reset();
        QCOMPARE(first->playState(), MxVideoModelItem::Play_Stopped);
    }

    void rowsMayBeRemovedWhileOnePlays()
    {
        Desk desk;
        const QList<MxVideoModelItem*> rows = {desk.addFile(m_film), desk.addFile(m_film), desk.addFile(m_film)};
        desk.load(rows[1]);
        desk.player.startPreview();
        MX_WAIT_FOR(desk.shows(Qt::red));

        MxVideoModelItem* focus = nullptr;
        // Only the neighbours go, so playback continues, but the buttons for the previous and next
        // row are no longer offered.
        QVERIFY(desk.model.removeIndexes(desk.indexesOf({rows[0], rows[2]}), focus));
        QCOMPARE(desk.offered(), "Pause StepFrame Stop Snap SnapFolder");

        // The rows are removed right after the snapshot is asked for, so the player must cope with
        // an answer that no longer has a row.
        desk.button("btnSnap")->click();
        QVERIFY(desk.model.removeAll());
        desk.player.setPreviewVolume(true, 30);
        // Without a row, starting must do nothing; the events are processed so that anything left
        // over would show in the count of stops.
        desk.player.startPreview();
        QCoreApplication::processEvents();
        QCOMPARE(desk.stopped.size(), 1);
        QCOMPARE(desk.offered(), "SnapFolder");
        QCOMPARE(desk.player.playerState(), MxVideoPlayer::NoPreview);
    }

    void outlivesTheModel()
    {
        MxVideoPlayer player;
        auto list = std::make_unique<ListFixture>();
        const MxVideoModelItem* row = list->addFile(m_film);
        player.setCurrentItem(list->indexOf(row));
        player.startPreview();
        MX_WAIT_FOR(row->playState() == MxVideoModelItem::Play_Playing);

        // Destroys the model and the row under a running player. From here on the row pointer is
        // invalid, so only the player is asked.
        list.reset();
        QCOMPARE(player.playerState(), MxVideoPlayer::NoPreview);
    }

    void aDeletedSourceLeavesTheControlsUsable()
    {
        Desk desk;
        // A copy of the film, because the file is about to be deleted and the other tests still
        // need the original.
        const QString path = writeFile(newFolder() + "/gone.mp4", readFile(m_film));
        desk.load(desk.addFile(path));
        QFile::remove(path);
        desk.player.startPreview();
        MX_WAIT_FOR(desk.stopped.size() == 1);
        QVERIFY(desk.stopped[0][0].toBool());
        QCOMPARE(desk.offered(), "Play SnapFolder");
        QVERIFY(desk.showsStartPicture());

        // With the file back at the same path, the row plays again without being loaded anew, so
        // the failed start left nothing behind.
        QFile::copy(m_film, path);
        desk.player.startPreview();
        MX_WAIT_FOR(desk.shows(Qt::red));
    }

    void theFullScreenBarDrivesThePlayer()
    {
        Desk desk;
        MxVideoModelItem* row = desk.load(desk.addFile(m_film));
        desk.player.startPreview();
        MX_WAIT_FOR(desk.shows(Qt::red));
        // Paused, so that the picture stands still and the two views can be compared below.
        desk.player.pausePreview();
        desk.player.showRenderVideoFullScreen();
        KvVideoFullScreenViewer* screen = nullptr;
        // The viewer is a window of its own and not a child of the player, so it is looked for
        // among the top level windows; the first match is kept.
        for (QWidget* window : QApplication::topLevelWidgets())
            screen = screen ? screen : qobject_cast<KvVideoFullScreenViewer*>(window);
        QVERIFY(screen && screen->isVisible() && screen->isFullScreen());
        QCOMPARE(screen->shownPicture(), desk.picture());
        // The bar starts just below the visible area, so it covers nothing until it is called up.
        QCOMPARE(child(screen, "MxVideoControlBar")->y(), screen->contentsRect().height());

        // The controls of the full screen bar must act on the player, and the player's own
        // controls must follow.
        child<QSlider>(screen, "previewVolume")->setValue(40);
        QCOMPARE(child<QSlider>(&desk.player, "previewVolume")->toolTip(), "40%");
        child<QSlider>(screen, "sliderPlayPos")->triggerAction(QSlider::SliderPageStepAdd);
        MX_WAIT_FOR(looksLike(colourAt(screen->shownPicture()), Qt::blue));
        QVERIFY(desk.seekBar()->value() >= 10);

        // Emptied first, so that the blue found afterwards can only come from the button.
        row->setThumbnail({});
        child<QToolButton>(screen, "btnThumbnail")->click();
        MX_WAIT_FOR(!snapshots().isEmpty());
        MX_COMPARE_COLOUR(colourAt(row->thumbnail()), Qt::blue);
        // A snapshot has the size of the output frame, or the clip's 160 by 120 if the output
        // gives no size.
        const QSize outputSize = row->output(0, false)->frameSize();
        QCOMPARE(QImage(snapshots().first().filePath()).size(), outputSize.isEmpty() ? QSize(160, 120) : outputSize);

        child<QToolButton>(screen, "btnStop")->click();
        MX_WAIT_FOR(!screen->isVisible());
    }

private:
    // Snapshots are found by the beginning of their names, which is taken from the source
    // film.mp4.
    static QFileInfoList snapshots()
    {
        return QDir(KvSettings::instance()->snapshotDir()).entryInfoList({"film*"}, QDir::Files);
    }

    QString m_film;
    QString m_song;
};

MX_TEST_MAIN(TestPlayer)
#include "tst_player.moc"
