/*
 * Drives the trim dialog as a user and its host would, then checks the segment ranges, the
 * preview's pictures and sound, the rows handed to the model and the converted files. The main
 * clip has a different colour for each second, so a colour in a preview, thumbnail or output tells
 * which second of the source it came from. Frames arrive some time after an action, so tests wait
 * for them instead of reading at once. To check output, save passes the dialog's result to the
 * model and convertCheckedRows writes it to files. The list is rebuilt for each test, while the
 * clip is shared.
 */
#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoConverterManger.h"
#include "editors/EditorDriver.h"
#include "editors/OpenTrimDialog.h"
#include "support/DialogAnswerer.h"
#include "support/ListFixture.h"
#include "support/SoundRecorder.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QMovie>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QThread>

using namespace TestSupport;

namespace {

// Sets the volume of a trim dialog at the moment its first preview begins to open on a thread.
struct VolumeWhileOpening : QObject
{
    explicit VolumeWhileOpening(MxTrimEditDialog* dialog)
        : dialog(dialog)
    {}

    // Installed on the application, this sees the events of many objects and picks out the first
    // ThreadChange of a preview engine. Qt sends that event from moveToThread just before the
    // object changes threads. The thread check keeps the dialog from being touched on a thread
    // other than the one this filter lives in.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!set && event->type() == QEvent::ThreadChange && qobject_cast<QFFPreviewWrapper*>(watched)
            && QThread::currentThread() == thread()) {
            // Marked before the call, so that a further event raised during it does not set the
            // volume again.
            set = true;
            dialog->setPreviewVolume(true, 20);
        }
        // The event is only observed and still has to reach its receiver.
        return false;
    }

    MxTrimEditDialog* dialog;
    bool set = false;
};

} // namespace
using Handle = KvTrimSeekingBar::Handle;
using Ranges = OpenTrimDialog::Ranges;

namespace {

// One for each second of the clip; the last lasts for part of a second only.
const QList<QColor> Colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white};
// Seven colours cover seconds 0 to 6, with white from 6 to 6.6. The dialog works in whole seconds,
// so the untrimmed clip is the range 0 to 6.
constexpr double ClipLength = 6.6;

} // namespace

class TestTrim : public QObject
{
    Q_OBJECT

    // As a host does it. Answers the new trim row.
    MxVideoModelItem* save(MxTrimEditDialog& dialog)
    {
        // createNewTrimItem reports through isEdit whether the result replaces an existing trim or
        // is a new row, and that chooses the model call below. Failures go through qFatal because
        // QVERIFY cannot be used in a function that returns a value.
        MxVideoModelItem* trim = nullptr;
        bool isEdit = false;
        if (!dialog.createNewTrimItem(&trim, isEdit, m_list->profile()))
            qFatal("The dialog has no result");
        // Takes over the row that was edited and deletes it on return, after the model has
        // exchanged it for the new one. A pointer to the old row must not be used after save.
        const std::unique_ptr<MxVideoModelItem> old(dialog.editTrimItem());
        if (!(isEdit ? m_list->model.editTrimItem(old.get(), trim) : m_list->model.appendTrimItem(trim)))
            qFatal("The model refused the trim");
        return trim;
    }

    // Writes into a new folder, so a test finds just the files of this run. The wait has to end
    // before the local manager is destroyed. Tests uncheck the source row first, which leaves the
    // trim as the row to be written.
    QDir convertCheckedRows()
    {
        const QString folder = newFolder();
        MxVideoConverterManger manager(nullptr);
        manager.setVideoModel(&m_list->model);
        manager.setMaxConverterCount(2);
        manager.setConvertItemsList(m_list->prepare(folder));
        manager.startConvert();
        OpenTrimDialog::waitUntil([&] { return manager.isConvertFinished(); });
        return {folder};
    }

    QModelIndex source() const { return m_list->indexOf(m_source); }

    QString m_clip;
    std::unique_ptr<ListFixture> m_list;
    // A row of the current m_list, set anew by init for each test.
    MxVideoModelItem* m_source = nullptr;

private slots:
    // Encoded once for all tests. The test that deletes its source file works on a copy, so this
    // one stays intact.
    void initTestCase() { m_clip = makeClip(newFolder() + "/clip.mp4", {.seconds = ClipLength, .colours = Colours}); }

    void init()
    {
        m_list = std::make_unique<ListFixture>();
        m_source = m_list->addFile(m_clip);
    }

    void cleanup() { m_list.reset(); }

    void cutSegmentsConvertApartAndMerged()
    {
        OpenTrimDialog cut(source());
        // The ranges develop from {0, 6} to {1, 6} by the drag, to {1, 3} and {3, 6} by the split
        // at 3, and to {1, 3} and {5, 6} by the typed start. Moving the second row up then puts
        // {5, 6} first, and the total is 1 + 2 = 3 seconds.
        dragHandle(cut.bar, Handle::Start, 1);
        MX_WAIT_FOR(cut.rowShows(0, Qt::green));
        cut.seek(3);
        cut.click("btnPieceSplit");
        QCOMPARE(cut.ranges(), Ranges({{1, 3}, {3, 6}}));
        cut.typeSeconds(1, "tmTrimStart", 5);
        MX_WAIT_FOR(cut.rowShows(1, Qt::magenta));
        cut.click(cut.list->itemAt(1), "btnPUp");
        QCOMPARE(cut.text("labelPiecesInfo"), "2 Segment(s) / Total Duration 00:00:03");
        press(QDialogButtonBox::Ok)(&cut.dialog);
        QCOMPARE(cut.dialog.result(), QDialog::Accepted);

        MxVideoModelItem* trim = save(cut.dialog);
        MX_COMPARE_COLOUR(colourAt(trim->item(1)->thumbnail()), Qt::green);
        m_source->setCheckState(Qt::Unchecked);
        const QDir apart = convertCheckedRows();
        const QString tail = apart.filePath("clip-Segment 1.mp4");
        const QString middle = apart.filePath("clip-Segment 2.mp4");
        // The range {5, 6} is written as 1.6 seconds, not 1: an end at the last whole second
        // stands for the real end of the clip. That is why the frame at 1.4, second 6.4 of the
        // source, is white.
        MX_COMPARE_NEAR(durationOf(tail), ClipLength - 5, 0.15);
        MX_COMPARE_COLOUR(colourAt(frameAt(tail, 0)), Qt::magenta);
        MX_COMPARE_COLOUR(colourAt(frameAt(tail, 1.4)), Qt::white);
        MX_COMPARE_NEAR(durationOf(middle), 2, 0.15);
        MX_COMPARE_COLOUR(colourAt(frameAt(middle, 0)), Qt::green);
        // 1.85 seconds into the range that starts at 1 is second 2.85 of the source, still blue
        // and close before the cut at 3.
        MX_COMPARE_COLOUR(colourAt(frameAt(middle, 1.85)), Qt::blue);

        // Reopening the saved trim must give the segments in their changed order, not sorted by
        // time.
        OpenTrimDialog again(m_list->indexOf(trim));
        QCOMPARE(again.ranges(), Ranges({{5, 6}, {1, 3}}));
        again.click("chkMerge");
        save(again.dialog);
        const QDir together = convertCheckedRows();
        QCOMPARE(together.entryList(QDir::Files), QStringList("Clip-clip.mp4"));
        const QString merged = together.filePath("Clip-clip.mp4");
        MX_COMPARE_NEAR(durationOf(merged), ClipLength - 5 + 2, 0.2);
        // The tail fills the first 1.6 seconds, then the middle follows. So 0.5 is source second
        // 5.5, 1.3 is 6.3, 2.1 is 1 + 0.5 = 1.5, and 3.1 is 1 + 1.5 = 2.5.
        for (const auto& [seconds, colour] :
             {std::pair{0.5, Qt::magenta}, {1.3, Qt::white}, {2.1, Qt::green}, {3.1, Qt::blue}})
            MX_COMPARE_COLOUR(colourAt(frameAt(merged, seconds)), colour);
    }

    void firstRowIsTheRangeOfTheEntry_data()
    {
        QTest::addColumn<double>("trimStart");
        QTest::addColumn<double>("trimLength");
        QTest::addColumn<Ranges>("expected");
        QTest::newRow("untrimmed") << 0.0 << 0.0 << Ranges{{0, 6}};
        // Both ends are rounded down: 1.5 gives 1, and 1.5 + 3.0 = 4.5 gives 4.
        QTest::newRow("trimmed") << 1.5 << 3.0 << Ranges{{1, 4}};
        // A length as short as 0.3 counts as none, so the range runs to the end of the clip. The
        // 0.7 in the next row does count, and is widened to one whole second.
        QTest::newRow("a start without a length") << 2.0 << 0.3 << Ranges{{2, 6}};
        QTest::newRow("within one second") << 2.1 << 0.7 << Ranges{{2, 3}};
        QTest::newRow("within the last second") << 5.2 << 0.6 << Ranges{{5, 6}};
    }

    void firstRowIsTheRangeOfTheEntry()
    {
        QFETCH(double, trimStart);
        QFETCH(double, trimLength);
        m_source->input()->trimStart = trimStart;
        m_source->input()->trimLength = trimLength;
        // The preview must still show plain red below, so this dialog does not apply the effect to
        // its picture, yet the saved segment has to carry it.
        m_source->input()->effectV.brightness = -100;

        OpenTrimDialog cut(source());
        QTEST(cut.ranges(), "expected");
        // The two calls differ for a row that is not a trim yet: with true an untouched dialog is
        // unmodified, with false it is modified. For an existing trim that is untouched, false
        // answers unmodified as well.
        QVERIFY(!cut.dialog.isModified(true));
        QVERIFY(cut.dialog.isModified(false));
        MX_WAIT_FOR(cut.shows(Qt::red));
        QCOMPARE(save(cut.dialog)->item(0)->input()->effectV.brightness, -100);
    }

    void pointsFollowThePlayPosition()
    {
        OpenTrimDialog cut(source());
        // At position 0 there is nothing to do: the start is already there, an end would leave no
        // length, and a split needs a position inside the segment.
        QVERIFY(!cut.isEnabled("btnTrimStart") && !cut.isEnabled("btnTrimEnd") && !cut.isEnabled("btnPieceSplit"));
        cut.seek(4);
        cut.click("btnTrimEnd");
        cut.seek(2);
        cut.click("btnTrimStart");
        QCOMPARE(cut.ranges(), Ranges({{2, 4}}));
        QCOMPARE(cut.text("labelTrimStart") + cut.text("labelTrimEnd"), "00:00:0200:00:04");
        QCOMPARE(std::pair(cut.bar->trimStart(), cut.bar->trimEnd()), std::pair(2, 4));
        MX_WAIT_FOR(cut.rowShows(0, Qt::blue));

        // Position 5 lies behind the end at 4. The end may move out to it, but a start there would
        // pass the end, and there is nothing to split.
        cut.seek(5);
        QVERIFY(!cut.isEnabled("btnTrimStart") && cut.isEnabled("btnTrimEnd") && !cut.isEnabled("btnPieceSplit"));
    }

    void newClipAtTheVeryEndHasALength()
    {
        OpenTrimDialog cut(source());
        // A segment that began at 6 would be {6, 6} and have no length, so the new one is moved
        // back to {5, 6}. Its picture is then magenta, not the white on show.
        cut.seek(6);
        MX_WAIT_FOR(cut.shows(Qt::white));
        cut.click("btnPieceNew2");
        QCOMPARE(cut.ranges(), Ranges({{0, 6}, {5, 6}}));
        MX_WAIT_FOR(cut.rowShows(1, Qt::magenta));
    }

    void editorsKeepTheSegmentValid_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("typed");
        QTest::addColumn<Ranges>("expected");
        // The rows start from the segment {2, 4}. A start of 5 is held at 3, one second before the
        // end; an end of 1 is held at 3, one second after the start; a duration of 0 becomes 1;
        // and 2 + 6 = 8 is cut to the clip's end at 6.
        QTest::newRow("start past the end") << "tmTrimStart" << 5 << Ranges{{3, 4}};
        QTest::newRow("end before the start") << "tmTrimEnd" << 1 << Ranges{{2, 3}};
        QTest::newRow("duration") << "tmTrimDuration" << 3 << Ranges{{2, 5}};
        QTest::newRow("no duration") << "tmTrimDuration" << 0 << Ranges{{2, 3}};
        QTest::newRow("duration past the source") << "tmTrimDuration" << 6 << Ranges{{2, 6}};
    }

    void editorsKeepTheSegmentValid()
    {
        QFETCH(QString, editor);
        QFETCH(int, typed);
        QFETCH(Ranges, expected);
        OpenTrimDialog cut(m_list->indexOf(m_list->addTrim(m_source, {{2, 4}}, false)));
        cut.typeSeconds(0, editor, typed);
        // Return must finish the typing without pressing the dialog's default button, hence the
        // check that the dialog is still visible.
        QTest::keyClick(child(&cut.dialog, editor), Qt::Key_Return);

        QVERIFY(cut.dialog.isVisible());
        QCOMPARE(cut.ranges(), expected);
        const auto [start, end] = expected.first();
        // The bar and the time editors have to show the corrected range, not the numbers that were
        // typed.
        QCOMPARE(std::pair(cut.bar->trimStart(), cut.bar->trimEnd()), expected.first());
        QCOMPARE(child<QTimeEdit>(&cut.dialog, "tmTrimStart")->text(), QTime(0, 0, start).toString());
        QCOMPARE(child<QTimeEdit>(&cut.dialog, "tmTrimDuration")->text(), QTime(0, 0, end - start).toString());
    }

    void rowsAreChosenMovedAndRemoved()
    {
        MxTrimItem* trim = m_list->addTrim(m_source, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, false);
        // Opening the dialog on a segment instead of its trim selects that segment's row.
        OpenTrimDialog cut(m_list->indexOf(trim->item(1)));
        // Names come in the order in which the buttons were created in the row, so the expected
        // texts depend on that order as well.
        const auto enabledButtons = [&](int row) {
            QStringList names;
            for (const auto* button : cut.list->itemAt(row)->findChildren<QAbstractButton*>()) {
                if (button->isEnabled())
                    names << button->objectName();
            }
            return names.join(' ');
        };
        QCOMPARE(cut.dialog.currentSelItemIndex(), 1);
        QCOMPARE(enabledButtons(0), "btnPRemove btnPDown");
        QCOMPARE(enabledButtons(3), "btnPRemove btnPUp");
        QVERIFY(!cut.dialog.isModified(false));

        cut.click(cut.list->itemAt(0), "btnPDown");
        QVERIFY(cut.dialog.isModified(true));
        // The name goes with the position, not with the segment that moved there.
        QCOMPARE(child<QLabel>(cut.list->itemAt(1), "labelName")->text(), "Segment 2");

        // This row waits for a frame when its own button removes it.
        QTest::mouseClick(child(cut.list->itemAt(2), "sliderTrimRange"), Qt::LeftButton);
        QVERIFY(child(cut.list->itemAt(2), "tmTrimEnd")->isVisible());
        // The end is dragged first, because the row is {2, 3} and its start could not pass 3.
        dragHandle(cut.bar, Handle::End, 6);
        dragHandle(cut.bar, Handle::Start, 5);
        const QPointer<QWidget> removed = cut.list->itemAt(2);
        cut.click(removed, "btnPRemove");
        // The pointer turns null once the row widget is really deleted, which need not have
        // happened when the click returns. The frame of second 5 that the row had asked for must
        // still reach the viewer.
        MX_WAIT_FOR(!removed && cut.shows(Qt::magenta));
        QCOMPARE(cut.ranges(), Ranges({{1, 2}, {0, 1}, {3, 4}}));
        QCOMPARE(cut.dialog.currentSelItemIndex(), 2);

        // Three presses meet three rows. The first two remove the selected last row each time, and
        // the third is refused because a trim keeps at least one segment.
        for (int press = 0; press < 3; ++press)
            QTest::keyClick(cut.list, Qt::Key_Delete);
        QCOMPARE(cut.ranges(), Ranges({{1, 2}}));
        QCOMPARE(enabledButtons(0), "");
        QCOMPARE(cut.text("labelPiecesInfo"), "1 Segment(s) / Total Duration 00:00:01");
    }

    void newRowsAreScrolledIntoView()
    {
        OpenTrimDialog cut(source());
        for (int row = 1; row < 10; ++row) {
            cut.click("btnPieceNew2");
            const QWidget* piece = cut.list->itemAt(row);
            // The row's geometry is relative to the scrolled content widget; adding that widget's
            // position turns it into viewport coordinates.
            QVERIFY(cut.list->viewport()->rect().contains(piece->geometry().translated(cut.list->widget()->pos())));
        }
        // Without this check the loop would also pass if ten rows fitted into the list with no
        // scrolling.
        QVERIFY(cut.list->verticalScrollBar()->value() > 0);
    }

    void editingKeepsWhatWasSetOnASegment()
    {
        MxTrimItem* trim = m_list->addTrim(m_source, {{0, 2}}, false, "MKV");
        auto* segment = qobject_cast<MxTrimMediaItem*>(trim->item(0));
        segment->input()->effectA.volume = 77;
        // Marks the sound as the segment's own, so the volume of 77 must come through the edit.
        // The profile is kept too, while the added segment takes the one that save passes in.
        segment->holdOwnSettings(MxTrimMediaItem::Sound);
        OpenTrimDialog cut(m_list->indexOf(trim));
        cut.click("btnPieceNew2");

        const MxVideoModelItem* edited = save(cut.dialog);
        QCOMPARE(edited->item(0)->input()->effectA.volume, 77);
        QCOMPARE(edited->item(0)->profileIndex(), m_list->profile("MKV"));
        QCOMPARE(edited->item(1)->profileIndex(), m_list->profile());
    }

    // A segment's editor shows what the segment is written with, also what its trim took after the cut, and a segment
    // set back to the value that it was cut with keeps that value while its trim holds another.
    void segmentHoldsTheValueThatItWasCutWith_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("merged");
        QTest::newRow("six-page editor, segments apart") << int(EditorDriver::SixPage) << false;
        QTest::newRow("six-page editor, segments merged") << int(EditorDriver::SixPage) << true;
        QTest::newRow("classic editor") << int(EditorDriver::Classic) << false;
    }

    void segmentHoldsTheValueThatItWasCutWith()
    {
        QFETCH(int, kind);
        QFETCH(bool, merged);
        const auto editorKind = EditorDriver::Kind(kind);
        const QString volume = editorKind == EditorDriver::SixPage ? "spinOutputVolume" : "spxOutputVolume";
        const SoundRecorder speaker;
        MxVideoModelItem* segment = m_list->addTrim(m_source, {{0, 3}}, merged)->item(0);
        CIInput half;
        // A stored volume of 128 is shown as 50 percent, so 256 is full volume. It is applied
        // after the cut, when the segment already exists.
        half.effectA.volume = 128;
        m_list->model.applyEffect2All(&half, true);

        {
            // The first editor is gone before the second opens, so the second must read the value
            // from the segment and not from widgets left over. An editor without a dialog() is the
            // classic one and is driven through classic().
            const EditorDriver editor(editorKind, segment);
            editor.open("Effect");
            QCOMPARE(editor.value(volume), 50);
            if (editor.dialog())
                editor.click("btnRestoreDefaults");
            else
                editor.classic()->resetCurrentPage();
            QCOMPARE(editor.value(volume), 100);
            editor.apply();
        }

        {
            const EditorDriver editor(editorKind, segment);
            editor.open("Effect");
            QCOMPARE(editor.value(volume), 100);
            if (editor.dialog())
                editor.dialog()->setPreviewVolume(true, 100);
            else
                editor.classic()->setPreviewVolume(true, 100);
            editor.click("btnPlay");
            MX_WAIT_FOR(speaker.secondsHeard() > 1);
            // 0.125 is the tone at full volume; the trim's own 50 percent would give half of that.
            MX_COMPARE_NEAR(speaker.tone().amplitude, 0.125, 0.01);
        }

        m_source->setCheckState(Qt::Unchecked);
        const QDir folder = convertCheckedRows();
        const QStringList written = folder.entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        MX_COMPARE_NEAR(toneAt(folder.filePath(written.first()), 1.5).amplitude, 0.125, 0.01);
    }

    void sectionPlaysToItsEndAtTheChosenVolume()
    {
        const SoundRecorder speaker;
        OpenTrimDialog cut(m_list->indexOf(m_list->addTrim(m_source, {{2, 3}, {0, 6}}, false)));
        cut.click("btnPlayTrim");
        // While a section plays, rows can be neither added nor removed, and the Delete key has to
        // respect this as well as the buttons.
        QVERIFY(!cut.isEnabled("btnPieceNew2") && !cut.isEnabled("btnPRemove"));
        QTest::keyClick(cut.list, Qt::Key_Delete);
        QCOMPARE(cut.list->count(), 2);

        MX_WAIT_FOR(cut.isEnabled("btnPieceNew2") && cut.isEnabled("btnPlay") && cut.shows(Qt::red));
        QCOMPARE(cut.text("labelCurrentTime"), "00:00:00");
        QVERIFY(cut.isEnabled("btnPRemove") && !cut.isEnabled("btnStop"));
        // The section {2, 3} lasts one second. Playing on from 2 to the end of the clip would give
        // about 4.6 seconds of sound.
        QVERIFY(speaker.secondsHeard() < 3);
        MX_COMPARE_NEAR(speaker.tone().amplitude, 0.125 / 2, 0.01);
    }

    // The first Init runs on a thread that took its values when it started, so a volume that the host sets meanwhile
    // reaches the preview only once it is ready.
    void firstPreviewPlaysAtTheChosenVolume_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("set by the host before it opens") << "before";
        QTest::newRow("set by the host while it opens") << "while";
        QTest::newRow("set by the user once it is ready") << "ready";
    }

    void firstPreviewPlaysAtTheChosenVolume()
    {
        QFETCH(QString, when);
        const SoundRecorder speaker;
        // The dialog is used without OpenTrimDialog here, so that a volume can be set between init
        // and show.
        MxTrimEditDialog dialog;
        QVERIFY(dialog.init(source()));
        if (when == "before")
            dialog.setPreviewVolume(true, 20);
        dialog.show();
        // The engine object moves to the thread once the thread has taken its values.
        VolumeWhileOpening whileOpening(&dialog);
        // The filter has to be in place before the wait below runs the event loop.
        if (when == "while")
            qApp->installEventFilter(&whileOpening);
        OpenTrimDialog::waitUntil([&] { return child(&dialog, "btnPlay")->isEnabled(); });
        if (when == "ready")
            child<QSlider>(&dialog, "previewVolume")->setValue(20);

        OpenTrimDialog::click(&dialog, "btnPlay");
        MX_WAIT_FOR(speaker.secondsHeard() > 1);
        // A volume of 20 percent gives 0.125 / 5 = 0.025.
        MX_COMPARE_NEAR(speaker.tone().amplitude, 0.125 / 5, 0.01);
        // Proves that the volume really was set during the opening, and in that case alone.
        QCOMPARE(whileOpening.set, when == "while");
    }

    void closingAsksAboutChanges()
    {
        // Declared before the dialog, so it is still there to answer while the dialog is
        // destroyed.
        DialogAnswerer user;
        OpenTrimDialog cut(source());
        QSignalSpy finished(&cut.dialog, &QDialog::finished);
        cut.click("chkMerge");

        user.on("KvMessageBox", press(QDialogButtonBox::Cancel));
        // Escape and close each ask once and Cancel keeps the dialog open both times. Yes then
        // closes it as accepted and No as rejected, which makes four questions but two finished
        // signals.
        QTest::keyClick(&cut.dialog, Qt::Key_Escape);
        QVERIFY(!cut.dialog.close());
        QVERIFY(cut.dialog.isVisible());

        user.on("KvMessageBox", press(QDialogButtonBox::Yes));
        QVERIFY(cut.dialog.close());
        cut.dialog.show();
        user.on("KvMessageBox", press(QDialogButtonBox::No));
        press(QDialogButtonBox::Cancel)(&cut.dialog);

        QCOMPARE(finished, QList<QVariantList>({{QDialog::Accepted}, {QDialog::Rejected}}));
        QCOMPARE(user.count("KvMessageBox"), 4);
    }

    void dialogMayEndWhileThePreviewOpens()
    {
        MxTrimEditDialog closed;
        QVERIFY(closed.init(source()));
        closed.show();
        closed.accept();
        // Accepting during the opening is put off: the dialog stays visible until the preview
        // thread is done, then hides with its result kept.
        QVERIFY(closed.isVisible());
        MX_WAIT_FOR(closed.isHidden());
        QCOMPARE(closed.result(), QDialog::Accepted);

        MxTrimEditDialog destroyed;
        QVERIFY(destroyed.init(source()));
        // Starts the opening without showing the dialog. The dialog is then destroyed at the end
        // of the test, while the preview may still be opening.
        QVERIFY(QMetaObject::invokeMethod(&destroyed, "postDialogInit"));
        OpenTrimDialog::click(&destroyed, "btnPieceNew2");
    }

    void halfTypedTimeIsNotTakenAndMayBeLeft()
    {
        const QString song = makeClip(newFolder() + "/song.wav", {.seconds = 50, .size = {}});
        OpenTrimDialog cut(m_list->indexOf(m_list->addFile(song)));
        cut.typeSeconds(0, "tmTrimStart", 12);
        cut.typeSeconds(0, "tmTrimEnd", 25);
        QCOMPARE(cut.ranges(), Ranges({{12, 25}}));

        // The editor hands this in when it loses the focus, which is while the dialog is being destroyed.
        auto* editor = child<QTimeEdit>(&cut.dialog, "tmTrimStart");
        QVERIFY(QTest::qWaitForWindowActive(&cut.dialog));
        // The keyboard focus needs an active window, hence the wait before. A single digit in the
        // two-digit seconds field leaves the entry unfinished.
        editor->setFocus();
        editor->setSelectedSection(QDateTimeEdit::SecondSection);
        QTest::keyClick(editor, Qt::Key_1);
        QCOMPARE(editor->text(), "00:00:1");
    }

    void rowsWithoutAnInputAreRefused()
    {
        MxVideoModelItem* other = m_list->addFile(m_clip);
        MxTrimEditDialog dialog;
        QVERIFY(!dialog.init({}));
        QVERIFY(!dialog.init(m_list->indexOf(m_list->addMerged({m_source, other}))));
        MxVideoModelItem* result = nullptr;
        bool isEdit = false;
        QVERIFY(!dialog.createNewTrimItem(&result, isEdit, m_list->profile()));

        QVERIFY(dialog.init(source()));
        // The result pointer has to be null on entry; other already points to a row, so the call
        // is refused although init succeeded.
        QVERIFY(!dialog.createNewTrimItem(&other, isEdit, m_list->profile()));
        // With the source row gone from the model, the dialog has nothing left to build a trim
        // from.
        m_list->model.removeAll();
        QVERIFY(!dialog.createNewTrimItem(&result, isEdit, m_list->profile()));
    }

    void missingSourceLeavesTheDialogUsable()
    {
        const QString log = KvResourceMgr::testOutputDir() + "/trim_log.txt";
        writeFile(log, "earlier\n");
        const QString copy = writeFile(newFolder() + "/gone.mp4", readFile(m_clip));
        const QModelIndex row = m_list->indexOf(m_list->addFile(copy));
        // Removed after the row was added, so the list knows the clip but the preview cannot open
        // it.
        QVERIFY(QFile::remove(copy));

        OpenTrimDialog cut(row);
        cut.click("btnPlayTrim");
        MX_WAIT_FOR(cut.isEnabled("btnPieceNew2") && cut.isEnabled("btnPlay"));
        // The message must be appended, so the line written beforehand has to come first.
        QVERIFY(readFile(log).startsWith("earlier\nCannot open"));

        // Once the file is back, a seek is enough to open the preview again; second 2 is blue.
        writeFile(copy, readFile(m_clip));
        cut.seek(2);
        MX_WAIT_FOR(cut.shows(Qt::blue));
    }

    void soundWithoutVideoHasStockPictures()
    {
        const QString song = makeClip(newFolder() + "/song.wav", {.seconds = 4, .size = {}});
        OpenTrimDialog cut(m_list->indexOf(m_list->addFile(song)));
        QCOMPARE(cut.viewer->shownPicture(), QImage(":/product/audiopreview_clip.png"));
        QVERIFY(cut.viewer->hasStaticPicture() && !cut.isEnabled("btnStepFrame"));

        cut.seek(4);
        cut.seek(2);
        cut.click("btnPieceSplit");
        QCOMPARE(cut.ranges(), Ranges({{0, 2}, {2, 4}}));
        QCOMPARE(save(cut.dialog)->item(1)->thumbnail(), MxVideoModel::imgThumbAudioImage());

        // Called directly, so the waiting animation is checked without depending on how long an
        // opening takes.
        cut.dialog.initwaitemovie();
        QCOMPARE(child<QLabel>(&cut.dialog, "lblmovie")->movie()->state(), QMovie::Running);
    }

    void languageChangeKeepsLiveTexts()
    {
        OpenTrimDialog cut(source());
        cut.seek(3);
        cut.click("btnPieceSplit");
        // Gathers labels at any depth, so the segment rows are covered along with the time and
        // total texts. A retranslation that put the form's initial texts back would show up here.
        const auto texts = [&] {
            QStringList all;
            for (const QLabel* label : cut.dialog.findChildren<QLabel*>())
                all << label->text();
            return all;
        };
        const QStringList before = texts();
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&cut.dialog, &change);
        QCOMPARE(texts(), before);
    }
};

MX_TEST_MAIN(TestTrim)
#include "tst_trim.moc"
