/*
 * Plays rows of the host's list in its preview panel and checks the colour on screen, the sound
 * heard and the play states of the items. Each test starts with two rows of the same red clip: row
 * 0 also carries a caption that paints the picture green, row 1 does not. Red on screen thus means
 * that no caption is drawn, green that it is. Changes reach the player through the list's view and
 * model, as they do in the host.
 */
#include "MxVideoEditor/MxVideoPlayer.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/MediaChecks.h"
#include "support/SoundRecorder.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QDialog>
#include <QSignalSpy>

using namespace TestSupport;

// A drawing over the whole picture, which needs no font.
constexpr auto GreenBoxCaption = R"([Script Info]
PlayResX: 100
PlayResY: 100
[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:00.00,0:01:30.00,Default,,0,0,0,,{\an7\pos(0,0)\c&H00FF00&\p1}m 0 0 l 100 0 100 100 0 100
)";

class TestPreviewPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Skin::apply(); }

    void init()
    {
        const QString folder = newFolder();
        const QString caption = writeFile(folder + "/caption.ass", GreenBoxCaption);
        // The 90 seconds match the caption's end at 0:01:30, so the green box covers the whole
        // clip. The two tones are separate audio tracks, told apart by their pitch.
        const QString plain = makeClip(
            folder + "/plain.mkv", {.seconds = 90, .frameRate = 2, .tones = {440, 880}, .options = {"-c:a", "flac"}});
        runFfmpeg({"-i", plain, "-i", caption, "-map", "0", "-map", "1", "-c", "copy", folder + "/titled.mkv"});

        m_window = std::make_unique<HostWindow>();
        m_window->show();
        m_list = m_window->list();
        m_player = m_window->findChild<MxVideoPlayer*>();
        QSignalSpy appended(m_list->model(), &MxVideoModel::filesAppended);
        m_list->add({folder + "/titled.mkv", plain});
        // Counting the spy's signals also accepts one that came before this line. Both paths
        // together give a single signal.
        MX_WAIT_FOR(appended.size() == 1);
    }

    void cleanup() { m_window.reset(); }

    void answersTheRowsAndFollowsTheSelection()
    {
        m_list->view()->triggerItemPlayEvent(row(0));
        MX_WAIT_FOR(shows(Qt::red));
        m_list->view()->triggerItemPlayEvent(row(0));
        MX_WAIT_FOR(item(0)->playState() == MxVideoModelItem::Play_Paused);

        m_list->view()->triggerItemPlayEvent(row(1));
        MX_WAIT_FOR(item(1)->playState() == MxVideoModelItem::Play_Playing);
        QCOMPARE(item(0)->playState(), MxVideoModelItem::Play_Stopped);

        // Moving the playing row up changes its number but must not interrupt it. From here on
        // row(0) is the plain clip.
        m_list->model()->moveUp(row(1));
        QCOMPARE(m_player->playerState(), MxVideoPlayer::Playing);

        QDialog dialog(m_window.get());
        // open() returns at once, so the player can be watched while the modal dialog is still
        // showing.
        dialog.open();
        MX_WAIT_FOR(m_player->playerState() == MxVideoPlayer::Paused);
    }

    void followsTheChoiceOfTracks()
    {
        // Letting go of a row must leave the panel's own connections to the model alone.
        m_list->view()->selectItem(row(0));
        m_list->view()->clearSelection();

        m_list->view()->triggerItemPlayEvent(row(0));
        MX_WAIT_FOR(shows(Qt::red));
        // Changing the subtitles must redraw the running preview, not stop it. The spy is read
        // before the audio track is changed, so it speaks for the subtitles only.
        const QSignalSpy stopped(m_player, &MxVideoPlayer::previewStopped);

        // The choice is announced here with its role and value, track 0 being the caption. The
        // next one is set on the item first and then announced for the whole row, with -1 for no
        // subtitles.
        m_list->model()->notifyDataChangedToWindow(row(0), ItemRole::Subtitle, 0);
        MX_WAIT_FOR(shows(Qt::green));
        item(0)->setSubtitleTrack(-1);
        m_list->model()->notifyIndexEditDataChanged(row(0));
        MX_WAIT_FOR(shows(Qt::red));
        QVERIFY(stopped.isEmpty());

        const SoundRecorder recorder;
        item(0)->setAudioTrack(1);
        m_list->model()->notifyIndexEditDataChanged(row(0));
        // Enough sound must have been recorded before its pitch is measured. Track 1 is the second
        // tone, 880 Hz, and the tolerance of 20 rules out the 440 Hz of track 0.
        MX_WAIT_FOR(recorder.secondsHeard() > 0.3);
        MX_COMPARE_NEAR(recorder.tone().pitch, 880, 20);
    }

private:
    // The index is made anew on each call, so it names whatever row has that number now, even
    // after a move.
    QModelIndex row(int number) const { return m_list->model()->index(number, 0); }
    MxVideoModelItem* item(int number) const { return m_list->model()->itemByModelIndex(row(number)); }

    bool shows(const QColor& colour) const
    {
        // The viewer is the library's own widget, so it is looked at as a user sees it.
        return looksLike(colourAt(child(m_player, "wdgRender")->grab().toImage()), colour);
    }

    std::unique_ptr<HostWindow> m_window;
    MediaList* m_list = nullptr;
    MxVideoPlayer* m_player = nullptr;
};

MX_TEST_MAIN(TestPreviewPanel)
#include "tst_previewpanel.moc"
