/*
 * Drives the host window through its buttons, menus, drops and dialogs as one continuous session.
 * The steps share the window, its list and the output folder, so each depends on the state left by
 * those before it. Sources with known colours, tones and lengths go in, choices are made per row,
 * and the converted files are then measured for the effect of those choices. The last step empties
 * the list again.
 */
#include "MxVideoEditor/MxVideoView.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/Conversions.h"
#include "support/DialogAnswerer.h"
#include "support/MediaChecks.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

using namespace TestSupport;

// One user, from an empty window to the converted files. Each step goes on from the one before.
class WholePathTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots in the order of declaration, so moving one changes what the later
    // ones find.
    void initTestCase();
    void addsAFolderACueSheetAndADvd();
    void choosesTracksAndProfiles();
    void previews();
    void edits();
    void trims();
    void convertsWithAPause();
    void findsEverythingInTheFiles();
    void movesRemovesAndClears();

private:
    // The values are top-level positions in the list. The first three match the order in which the
    // sources are added, each being waited for before the next.
    enum Row { Film, Album, Dvd, Trim };

    MxVideoModel* model() const { return m_window->list()->model(); }
    QModelIndex row(Row top) const { return model()->index(top, 0); }
    QModelIndex row(Row top, int below) const { return model()->index(below, 0, row(top)); }
    QWidget* cell(const QModelIndex& index, const QString& name) const;
    void select(const QModelIndex& index) const;
    void trigger(const QString& action) const { child<QAction>(m_window.get(), action)->trigger(); }
    // The count alone can be right while a dialog is still open, and clicks meant for the window
    // would then not reach it.
    bool hasRows(int count) const { return model()->rowCount() == count && !QApplication::activeModalWidget(); }
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<HostWindow> m_window;
    QString m_output;
};

QWidget* WholePathTest::cell(const QModelIndex& index, const QString& name) const
{
    // Scrolling and the events it causes come first, so that the row's widget is looked up and
    // clicked where it finally lies.
    m_window->list()->view()->scrollTo(index);
    QCoreApplication::processEvents();
    return child(m_window->list()->view()->indexWidget(index), name);
}

void WholePathTest::select(const QModelIndex& index) const
{
    MxVideoView* view = m_window->list()->view();
    view->scrollTo(index);
    // visualRect is in viewport coordinates, so the click goes to the viewport and the row has to
    // be scrolled into view beforehand.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void WholePathTest::initTestCase()
{
    Skin::apply();
    m_window = std::make_unique<HostWindow>();
    m_window->show();
    m_output = newFolder();
    child<QLineEdit>(m_window.get(), "edtOutputFolder")->setText(m_output);
}

void WholePathTest::addsAFolderACueSheetAndADvd()
{
    const QString home = newFolder();
    // One colour per second and one tone per audio track let a frame or a pitch tell later which
    // part and which track was converted.
    makeClip(
        home + "/videos/summer/film.mkv",
        {.seconds = 4, .colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow}, .cornerMark = true, .tones = {440, 880}});
    makeClip(home + "/album.wav", {.seconds = 3, .size = {}, .tones = {550}});
    // A cue sheet counts 75 frames to the second, so the second track starts at 1 + 15/75 = 1.2 s.
    // Of the 3 s in the file, 1.2 s go to the first track and 1.8 s to the second.
    const QString sheet = writeFile(home + "/album.cue", "FILE \"album.wav\" WAVE\n"
                                                         "TRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\n"
                                                         "TRACK 02 AUDIO\nTITLE \"Two\"\nINDEX 01 00:01:15\n");
    const DiscClip title{.clip = {.colours = {Qt::cyan}, .tones = {330, 660}}};
    makeDvd(home + "/MOVIE", {{.titles = {{.clips = {title}}}, .languages = {"en", "fr"}}});

    DialogAnswerer user;
    user.on("QFileDialog", chooseFile(home + "/videos"));
    trigger("addFolder");
    MX_WAIT_FOR(hasRows(1));

    QMimeData dragged;
    dragged.setUrls({QUrl::fromLocalFile(sheet)});
    // The view has to accept the drag before the drop. sendEvent returns only after delivery, so
    // both events may point to the local mime data.
    QDragEnterEvent enter({50, 50}, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QDropEvent drop({50, 50}, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_window->list()->view()->viewport(), &enter);
    QCoreApplication::sendEvent(m_window->list()->view()->viewport(), &drop);
    MX_WAIT_FOR(hasRows(2));

    user.on("QFileDialog", chooseFile(home + "/MOVIE"));
    user.on("MxDVDParserModeDlg", press(QDialogButtonBox::Ok));
    trigger("loadDVD");
    MX_WAIT_FOR(hasRows(3));
}

void WholePathTest::choosesTracksAndProfiles()
{
    // One step down goes from the first audio track to the second: 880 instead of 440 for the
    // film, 660 instead of 330 for the DVD title. The typed letter and the End key pick the
    // profiles that yield One.flac and Two.wav.
    QTest::keyClick(cell(row(Film), "listAudioCombox"), Qt::Key_Down);
    QTest::keyClick(cell(row(Dvd, 0), "listAudioCombox_1"), Qt::Key_Down);
    QTest::keyClicks(cell(row(Album, 0), "listProfileCombox_1"), "F");
    QTest::keyClick(cell(row(Album, 1), "listProfileCombox_1"), Qt::Key_End);
}

void WholePathTest::previews()
{
    select(row(Dvd, 0));
    click(child(m_window.get(), "btnPlay"));
    QWidget* viewer = child(m_window.get(), "wdgRender");
    // Cyan is the title's only colour, so seeing it means that a decoded frame has reached the
    // viewer.
    MX_WAIT_FOR(looksLike(colourAt(viewer->grab().toImage()), Qt::cyan));
}

void WholePathTest::edits()
{
    DialogAnswerer user;
    user.on("MxVideoEditDialog", [](QDialog* dialog) {
        for (const char* button : {"btnHFlip", "btnApply", "btnClose"})
            press(button)(dialog);
    });
    select(row(Film));
    trigger("edit");
    QCOMPARE(user.count("MxVideoEditDialog"), 1);
}

void WholePathTest::trims()
{
    DialogAnswerer user;
    user.on("MxTrimEditDialog", [](QDialog* dialog) {
        MX_WAIT_FOR(child(dialog, "tmTrimStart")->isVisible());
        // The keys move the start from 0 to 1 s and the end from 4 to 3 s. The segment is left
        // with 2 s, the green and the blue one.
        QTest::keyClick(child(dialog, "tmTrimStart"), Qt::Key_Up);
        QTest::keyClick(child(dialog, "tmTrimEnd"), Qt::Key_Down);
        press(QDialogButtonBox::Ok)(dialog);
    });
    select(row(Film));
    trigger("trim");
    QVERIFY(hasRows(4));
}

void WholePathTest::convertsWithAPause()
{
    // Without the slowdown the short clips could be finished before the pause button is pressed.
    slowDownFfmpeg();
    click(child(m_window.get(), "btnConvert"));
    // Waits for a running process, so that the pause meets a conversion under way.
    MX_WAIT_FOR(!ffmpegChildren().isEmpty());

    click(child(m_window.get(), "btnPauseJob"));
    const QAbstractItemModel* job = child<QTableView>(m_window.get(), "tblJob")->model();
    QCOMPARE(job->index(0, 1).data().toString(), "Paused");
    click(child(m_window.get(), "btnContinueJob"));

    MX_WAIT_FOR(child(m_window.get(), "btnCloseJob")->isVisible());
    restoreFfmpeg();
    // The five are the film, its segment, two album tracks and the DVD title.
    QCOMPARE(child<QLabel>(m_window.get(), "lblJobSummary")->text(), "5 of 5 finished");
    click(child(m_window.get(), "btnCloseJob"));
}

void WholePathTest::findsEverythingInTheFiles()
{
    QCOMPARE(entriesOf(m_output),
             QStringList({"film-Segment 1.mp4", "film.mp4", "MOVIE_Title_1.mp4", "One.flac", "Two.wav"}));

    const QString film = m_output + "/film.mp4";
    MX_COMPARE_NEAR(durationOf(film), 4, 0.15);
    MX_COMPARE_NEAR(toneAt(film, 1).pitch, 880, 10);
    // The flip puts the white corner mark at the right, so the left corner shows the plain red of
    // the first second.
    MX_COMPARE_COLOUR(colourAt(frameAt(film, 0.5), 0.9, 0.1), Qt::white);
    MX_COMPARE_COLOUR(colourAt(frameAt(film, 0.5), 0.1, 0.1), Qt::red);

    // A segment takes along what was chosen for its source.
    const QString segment = m_output + "/film-Segment 1.mp4";
    MX_COMPARE_NEAR(durationOf(segment), 2, 0.15);
    MX_COMPARE_NEAR(toneAt(segment, 1).pitch, 880, 10);
    // Times count from the segment's start: 0.3 s is 1.3 s in the film, which is green, and 1.7 s
    // is 2.7 s, which is blue.
    MX_COMPARE_COLOUR(colourAt(frameAt(segment, 0.3), 0.1, 0.1), Qt::green);
    MX_COMPARE_COLOUR(colourAt(frameAt(segment, 1.7), 0.1, 0.1), Qt::blue);

    const QString title = m_output + "/MOVIE_Title_1.mp4";
    MX_COMPARE_COLOUR(colourAt(frameAt(title, 1)), Qt::cyan);
    MX_COMPARE_NEAR(toneAt(title, 1).pitch, 660, 10);

    MX_COMPARE_NEAR(durationOf(m_output + "/One.flac"), 1.2, 0.001);
    MX_COMPARE_NEAR(durationOf(m_output + "/Two.wav"), 1.8, 0.001);
}

void WholePathTest::movesRemovesAndClears()
{
    click(cell(row(Film), "listDownBtn"));
    MX_WAIT_FOR(model()->index(1, 0).data() == "film.mkv");

    // A double click must not take a second row along: by the time the second request is due, its row has gone.
    QWidget* remove = cell(model()->index(1, 0), "listRemoveBtn");
    int requests = 0;
    // Declared after the counter and so destroyed before it, which cuts the connection while the
    // counter the lambda refers to still exists.
    const QObject context;
    connect(m_window->list()->view(), &MxVideoView::triggerCurItemDelete, &context, [&requests] { ++requests; });
    click(remove);
    click(remove);
    MX_WAIT_FOR(requests == 1);
    QVERIFY(hasRows(3));
    // Requests come in turn, so the next one arrives only after the second click's would have.
    click(cell(model()->index(0, 0), "listRemoveBtn"));
    MX_WAIT_FOR(requests == 2);
    QVERIFY(hasRows(2));

    trigger("clear");
    QVERIFY(hasRows(0));
    QVERIFY(child(m_window.get(), "emptyListTitle")->isVisible());
}

MX_TEST_MAIN(WholePathTest)
#include "tst_wholepath.moc"
