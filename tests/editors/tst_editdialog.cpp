/*
 * Tests the six-page edit dialog from its controls through to the model, the preview and the
 * converted file. Each test starts with a new two-clip list and the dialog open on the first clip;
 * open() replaces the dialog where a test needs another row or a changed setting. A typical test
 * edits a page, applies, and then compares the stored values or a frame of the conversion. The
 * clips differ in size and colour, so labels and pictures show which entry is loaded. Settings are
 * global, so init() puts back the two that tests change.
 */
#include "EditorDriver.h"
#include "Framework/KvProductInfo.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/editors/RotateFlip.h"
#include "MxVideoEditor/editors/common/WatermarkPicture.h"
#include "MxVideoEditor/view/PreviewFrame.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "support/DialogAnswerer.h"
#include "support/ListFixture.h"
#include "support/MediaChecks.h"
#include "support/SoundRecorder.h"
#include "support/TestMedia.h"

#include <QAbstractItemModelTester>
#include <QTreeView>

using namespace TestSupport;
using Button = QDialogButtonBox::StandardButton;

// The edit dialog, and what only its six-page editor has. The first clip is red with a white top left corner.
class TestEditDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_firstClip = makeClip(newFolder() + "/first.mp4", {.size = {160, 160}, .cornerMark = true});
        m_secondClip = makeClip(newFolder() + "/second.mp4", {.size = {320, 240}, .colours = {Qt::green}});
    }

    void init()
    {
        // Tests below switch these two the other way, so they are set again each time, before the
        // dialog is built.
        KvProductInfo::setExtendParam("isEditDialogAutoPreview", "0");
        KvProductInfo::setExtendParam("enableShow3DSettings", "1");
        m_list.emplace();
        // The null pointer ends the list of columns.
        const char* const columns[] = {MxVideoModelItem::mxvideo_column_index, MxVideoModelItem::mxvideo_column_name,
                                       nullptr};
        m_list->model.setShownColumns(columns);
        m_first = m_list->addFile(m_firstClip);
        m_second = m_list->addFile(m_secondClip);
        open(m_first);
    }

    void cleanup()
    {
        // The dialog goes before the list whose model it works on.
        m_editor.reset();
        m_list.reset();
    }

    void oddOrientationsAreRewritten_data()
    {
        QTest::addColumn<CIRotateAndFlip>("from");
        QTest::addColumn<CIRotateAndFlip>("afterRightTurn");
        using Record = CIRotateAndFlip;
        // A horizontal flip followed by a quarter turn, then one more quarter, is a flip plus a
        // half turn, which equals a plain vertical flip.
        QTest::newRow("flip first") << Record{90, Flip::Horizontal, false} << Record{0, Flip::Vertical};
        // Half a turn and then a horizontal flip equals a vertical flip. After the right turn, the
        // same picture is written as a quarter turn and then a horizontal flip.
        QTest::newRow("not canonical") << Record{180, Flip::Horizontal} << Record{90, Flip::Horizontal};
        // An angle of 45 counts as no turn at all, so the right turn alone remains.
        QTest::newRow("no quarter") << Record{45} << Record{90};
        QTest::newRow("negative") << Record{-90} << Record{0};
        // 450 is one full turn and 90, which the right turn makes 180; a flip value that is not
        // known is dropped.
        QTest::newRow("unknown flip") << Record{450, 7} << Record{180};
    }

    void oddOrientationsAreRewritten()
    {
        QFETCH(CIRotateAndFlip, from);
        QVERIFY(RotateFlip::rotateBy(&from, 90));
        QTEST(from, "afterRightTurn");
    }

    void textIsFittedToThePixelShape()
    {
        using WatermarkPicture::fittedText;
        // The pixels are (16/9) / (720/576) = 1.42 times as wide as high, so the text needs 200 /
        // 1.42 = 140 of them across to look right.
        QCOMPARE(fittedText({200, 80}, {0, 0}, {{720, 576}, {16, 9}}), QSize(140, 80));
        // Here the pixels are narrower than high, at 0.75. The width stays and the height shrinks:
        // 80 * 0.75 = 60.
        QCOMPARE(fittedText({200, 80}, {0, 0}, {{1920, 1080}, {4, 3}}), QSize(200, 60));
        // Without an aspect ratio the pixels count as square. From (600, 440) only 40 by 40 is
        // left inside the 640 by 480 frame, and the text is cut to that.
        QCOMPARE(fittedText({200, 80}, {600, 440}, {{640, 480}, {0, 0}}), QSize(40, 40));
    }

    void turnsAndFlipsMoveTheCorner_data()
    {
        // Corners are given as fractions of the frame's width and height. The mark starts near
        // (0.1, 0.1), and a right turn takes it to (0.9, 0.1).
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QPointF>("corner");
        QTest::newRow("right") << QStringList{"btnRRotate"} << QPointF(0.9, 0.1);
        QTest::newRow("left") << QStringList{"btnLRotate"} << QPointF(0.1, 0.9);
        QTest::newRow("both flips") << QStringList{"btnHFlip", "btnVFlip"} << QPointF(0.9, 0.9);
        // The order matters: flipped, the mark is at the top right, and the turn takes it to the
        // bottom right. The next row does the same two steps the other way round and ends at the
        // top left.
        QTest::newRow("flip, then turn") << QStringList{"btnHFlip", "btnRRotate"} << QPointF(0.9, 0.9);
        QTest::newRow("turn, then flip") << QStringList{"btnRRotate", "btnHFlip"} << QPointF(0.1, 0.1);
    }

    void turnsAndFlipsMoveTheCorner()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QPointF, corner);
        for (const QString& button : buttons)
            m_editor->click(button);
        QVERIFY(m_editor->isModified());
        m_editor->apply();
        // Sampling the converted file checks the whole way, from the button through the stored
        // record to the encoder.
        MX_COMPARE_COLOUR(colourAt(frameAt(converted(m_first), 0), corner.x(), corner.y()), Qt::white);
    }

    void stereoOutputReachesTheFile()
    {
        m_editor->open("3D");
        // There is no eye size while 3D is off. Once it is on, the two eyes share the 160 pixels
        // of width, 80 each.
        QCOMPARE(m_editor->text("labelOutLREyeResolution"), "Left/Right Eye Size: -");
        m_editor->click("chk3DEnable");
        QCOMPARE(m_editor->text("labelOutLREyeResolution"), "Left/Right Eye Size: 80*160");

        m_editor->click("radio3DAnaglyph");
        QVERIFY(!m_editor->find("radio3DSide")->isEnabled());
        m_editor->choose("cmb3DAnaglyph", "Amber/blue anaglyph, half color");
        // End takes the slider to its maximum, whatever that is.
        QTest::keyClick(m_editor->find("slider3DDepth"), Qt::Key_End);
        m_editor->click("chk3DSwitchLR");
        m_editor->apply();
        QCOMPARE(m_first->input()->video3D, AVVideo3D({Type3D::Off, 18, 15, 1}));

        // A new dialog has to load the stored choice again; 18 is the data behind the entry chosen
        // above.
        open(m_first);
        m_editor->open("3D");
        QCOMPARE(m_editor->find<QComboBox>("cmb3DAnaglyph")->currentData(), 18);
        m_editor->click("radio3DSplitScreen");
        m_editor->click("radioTopBottom");
        // Each eye keeps its full 160 by 160 here, so the frame doubles in height.
        QCOMPARE(m_editor->text("labelOutResolution"), "Resolution: 160*320");
        m_editor->apply();
        QCOMPARE(frameAt(converted(m_first), 0).size(), QSize(160, 320));

        m_editor->click("btnRestoreDefaults");
        QVERIFY(!m_editor->find("radioTopBottom")->isEnabled());
        m_editor->apply();
        QCOMPARE(m_first->input()->video3D, AVVideo3D());
        // After the defaults are applied, the control flags must hold crop and effects and nothing
        // for 3D.
        QCOMPARE(m_first->input()->GetInputControl(), InputControl::Crop | InputControl::Effects);
    }

    void stereoPageCanBeWithheld()
    {
        // Set before the dialog is built, which then has to hide the page.
        KvProductInfo::setExtendParam("enableShow3DSettings", "0");
        MxVideoEditDialog dialog;
        // Without a model there is nothing to edit, and init() says so by returning false.
        QVERIFY(!dialog.init(nullptr, {}, EditPage::Crop));
        QVERIFY(dialog.init(&m_list->model, m_list->indexOf(m_first), EditPage::Stereo3D));
        // A request for the withheld page falls back to Rotate.
        QCOMPARE(dialog.showPage(), EditPage::Rotate);
        // The dialog is never shown, so isVisible() would be false for any button; isHidden()
        // tells that this one was hidden explicitly.
        QVERIFY(child(&dialog, "btn3D")->isHidden());
    }

    void enhancementsAreDescribedAndStored()
    {
        // The address contains quotes, which would end the href attribute early unless they were
        // escaped.
        KvProductInfo::setExtendParam("enhanceUrl", "https://help.example/?a=\"1\"");
        open(m_first);
        m_editor->open("Enhance");
        QCOMPARE(m_editor->dialog()->showPage(), EditPage::Enhance);
        QVERIFY(m_editor->text("lblEhLearnMore").contains("href=\"https://help.example/?a=&quot;1&quot;\""));

        // The description follows the pointer, so an enter event is enough and nothing gets
        // checked by it.
        QEnterEvent hover({}, {}, {});
        QCoreApplication::sendEvent(m_editor->find("chkEhRmNoise"), &hover);
        QCOMPARE(m_editor->text("lblEhDes"), "Remove video noise");
        m_editor->click("chkEhRmNoise");
        m_editor->click("chkEhDeshaking");
        m_editor->apply();
        QCOMPARE(m_first->input()->enhance, CIEnhance({.removeNoise = 1, .deshake = 1}));

        m_editor->click("btnRestoreDefaults");
        // Restoring the defaults also brings back the general description.
        QCOMPARE(m_editor->text("lblEhDes"), "Enhance quality");
        m_editor->apply();
        QCOMPARE(m_first->input()->enhance, CIEnhance());
    }

    void eachWatermarkModeKeepsItsPlace()
    {
        writeWatermark();
        m_editor->type("spinWatermarkWidth", 29);
        // Text and picture each have a place of their own behind the same four boxes. Moving the
        // picture to 70 must not move the text, and going back to the picture must bring 70 back.
        const QRect textPlace = m_editor->rect("spinWatermark");
        m_editor->click("radioWatermarkPic");
        m_editor->type("spinWatermarkLeft", 70);
        m_editor->click("radioWatermarkText");
        QCOMPARE(m_editor->rect("spinWatermark"), textPlace);
        m_editor->click("radioWatermarkPic");
        QCOMPARE(m_editor->value("spinWatermarkLeft"), 70);
    }

    void applyToAllReachesEveryEntry()
    {
        DialogAnswerer user;
        m_editor->open("Effect");
        m_editor->type("spinHue", 60);
        // Answering No must leave the other entry alone; the same click answered with Yes then
        // reaches it.
        user.on("KvMessageBox", press(Button::No));
        m_editor->click("btnApplyToAll");
        QCOMPARE(m_second->input()->effectV.hue, 0);
        user.on("KvMessageBox", press(Button::Yes));
        m_editor->click("btnApplyToAll");
        QCOMPARE(m_second->input()->effectV.hue, 60);

        // As a fraction of 360 and back, 49 comes out a hair short.
        m_second = m_list->addFile(makeClip(newFolder() + "/wide.mp4", {.size = {360, 360}}));
        open(m_second);
        writeWatermark();
        for (const char* spin : {"spinWatermarkWidth", "spinWatermarkHeight"})
            m_editor->type(spin, 90);
        m_editor->type("spinWatermarkTop", 180);
        m_editor->type("spinWatermarkLeft", 49);
        m_editor->click("btnApplyToAll");
        QVERIFY(!m_editor->isModified());
        // Places are carried over as fractions of the frame. From 360 to 160 pixels, 90 becomes
        // 40, 180 becomes 80, and 49 becomes 21.8, which is cut to 21.
        QCOMPARE(m_first->input()->watermark.rect(), QRect(21, 80, 40, 40));
        // The first entry never had the dialog open with this watermark, yet its picture must
        // still be readable after the dialog has gone.
        m_editor.reset();
        QVERIFY(!QImage(m_first->input()->watermark.file.toString()).isNull());
    }

    void leavingAsksToSave_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<Button>("answer");
        // Four ways of leaving times three answers gives twelve rows.
        for (const char* way : {"row", "next", "escape", "close box"}) {
            QTest::addRow("%s, yes", way) << way << Button::Yes;
            QTest::addRow("%s, no", way) << way << Button::No;
            QTest::addRow("%s, cancel", way) << way << Button::Cancel;
        }
    }

    void leavingAsksToSave()
    {
        QFETCH(QString, way);
        QFETCH(Button, answer);
        DialogAnswerer user;
        // Registered before anything is clicked, because the question is modal and would otherwise
        // wait for an answer.
        user.on("KvMessageBox", press(answer));
        MxVideoEditDialog* dialog = m_editor->dialog();
        // An unsaved change, without which there would be no reason to ask.
        m_editor->click("btnRRotate");

        const bool closing = way == "escape" || way == "close box";
        if (way == "row")
            clickRow(m_second);
        else if (way == "next")
            m_editor->click("btnNext");
        else if (way == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();

        // Yes and No both let the user go; they differ in whether the turn is stored. Cancel keeps
        // the dialog, the entry and the unsaved change.
        const bool left = answer != Button::Cancel;
        QCOMPARE(user.count("KvMessageBox"), 1);
        QCOMPARE(m_first->input()->rotateFlip.angle, answer == Button::Yes ? 90 : 0);
        QCOMPARE(dialog->isVisible(), !(closing && left));
        // The dialog reports acceptance only if it was closed and the changes were saved; closing
        // with No does not count.
        QCOMPARE(dialog->result() == QDialog::Accepted, closing && answer == Button::Yes);
        // The edited entry changes only when the user really moved to another row. Closing the
        // dialog leaves it at the first.
        QCOMPARE(dialog->lastEditItem(), m_list->indexOf(left && !closing ? m_second : m_first));
        if (!closing) {
            QCOMPARE(m_editor->text("labelOrgResolution"), left ? "Resolution: 320*240" : "Resolution: 160*160");
            QCOMPARE(m_editor->isModified(), !left);
        }
    }

    // A host may remove rows while the dialog is open: by its own timers, or by a late click on a row's delete button.
    // Meanwhile the dialog asks nothing, and a question answered by moving another row would meet a change under way.
    void removingAnEntryAsksNothing_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("editedAfter");
        const QList<std::array<const char*, 4>> cases = {{"the edited one", "first", "first", "second"},
                                                         {"another one", "first", "second", "first"},
                                                         {"all", "first", "all", ""},
                                                         {"the edited one's parent", "segment", "trim", "third"}};
        for (const auto& [name, edited, removed, after] : cases)
            QTest::newRow(name) << QString(edited) << QString(removed) << QString(after);
    }

    void removingAnEntryAsksNothing()
    {
        QFETCH(QString, edited);
        QFETCH(QString, removed);
        QFETCH(QString, editedAfter);
        // Made from the same clip as the first, so both give the same resolution text; it is
        // lastEditItem() that tells them apart.
        MxVideoModelItem* third = m_list->addFile(m_firstClip);
        // Separate pieces, so the trim is a parent row with a child for each piece. Removing the
        // parent takes the edited child with it.
        MxTrimItem* trim = m_list->addTrim(m_second, {{0, 1}, {1, 2}}, false);
        const QHash<QString, MxVideoModelItem*> rows = {
            {"first", m_first}, {"second", m_second}, {"third", third}, {"trim", trim}, {"segment", trim->item(0)}};
        // Checks the model's signals and indexes for consistency through each change until the
        // test ends.
        const QAbstractItemModelTester tester(&m_list->model);
        int begun = 0;
        int ended = 0;
        connect(&m_list->model, &MxVideoModel::rowsAboutToBeRemoved, this, [&] { ++begun; });
        connect(&m_list->model, &MxVideoModel::rowsRemoved, this, [&] { ++ended; });
        // After the counters, so that they count before the dialog hears of a removal.
        open(rows[edited]);
        int askedWhileRemoving = 0;
        DialogAnswerer user;
        user.on("KvMessageBox", [&](QDialog* box) {
            // Adds 1 if a box opens between the two signals of a removal, and 0 if it opens
            // outside one.
            askedWhileRemoving += begun - ended;
            // Plays the host that moves another row while the question is open, which would change
            // the model in the middle of a removal.
            m_list->model.moveUp(m_list->indexOf(third));
            press(Button::Yes)(box);
        });
        m_editor->click("btnRRotate");
        QVERIFY(m_editor->isModified());

        MxVideoModelItem* focus = nullptr;
        QVERIFY(removed == "all" ? m_list->model.removeAll()
                                 : m_list->model.removeIndex(m_list->indexOf(rows[removed]), focus));
        // Painting makes the view visit its rows again, so a stale index left by the removal would
        // come to light here.
        view()->grab();

        QCOMPARE(ended, begun);
        QCOMPARE(askedWhileRemoving, 0);
        QCOMPARE(user.count("KvMessageBox"), 0);
        MxVideoModelItem* after = rows.value(editedAfter);
        QCOMPARE(m_editor->dialog()->lastEditItem(), m_list->indexOf(after));
        // The label must follow the entry now loaded, and show a dash when the list is empty.
        QCOMPARE(m_editor->text("labelOrgResolution"), !after              ? "Resolution: -"
                                                       : after == m_second ? "Resolution: 320*240"
                                                                           : "Resolution: 160*160");
        // The changes stay with their entry, and only with it.
        const bool kept = editedAfter == edited;
        QCOMPARE(m_editor->isModified(), kept);
        // Nothing has been applied yet, so the surviving entry must still be unturned, whether or
        // not it is the one that was edited.
        if (after)
            QCOMPARE(after->input()->rotateFlip.angle, 0);
        // Applying now stores the turn if the edited entry survived. If it was removed, its turn
        // must not pass to the entry that took its place.
        m_editor->apply();
        if (after)
            QCOMPARE(after->input()->rotateFlip.angle, kept ? 90 : 0);
    }

    void unselectingKeepsTheEntry()
    {
        clickRow(m_second);
        m_editor->click("btnHFlip");
        // A click with Ctrl takes the selection off the row. The dialog must go on editing that
        // entry, so the flip is still stored in it.
        clickRow(m_second, Qt::ControlModifier);
        QCOMPARE(m_editor->dialog()->lastEditItem(), m_list->indexOf(m_second));
        m_editor->apply();
        QCOMPARE(m_second->input()->rotateFlip.flip, Flip::Horizontal);
    }

    void narrowedDialogStillShowsTheNextEntry()
    {
        QWidget* window = m_editor->window();
        window->resize(window->minimumSizeHint());
        // Narrower than the second clip's 320 pixels, so its picture has to be scaled down to fit.
        MX_WAIT_FOR(m_editor->outputViewer()->width() < 300);
        clickRow(m_second);
        m_editor->open("Crop");
        m_editor->type("spinCropWidth", 200);
        m_editor->apply();
        QCOMPARE(m_second->input()->crop.width, 200);

        m_editor->click("btnPlay");
        // Both viewers must go on to the second clip, which is green, after the first has been
        // loaded at this size.
        MX_WAIT_FOR(looksLike(colourAt(m_editor->outputViewer()->shownPicture()), Qt::green));
        QVERIFY(looksLike(colourAt(m_editor->sourceViewer()->shownPicture()), Qt::green));
    }

    void mergedRowTakesOnlyThe3DChoice()
    {
        // An empty size makes a clip without a picture, so this part has nothing to edit here.
        MxVideoModelItem* song = m_list->addFile(makeClip(newFolder() + "/song.wav", {.size = {}}));
        // Set before merging, to see below that a 3D choice leaves a part's own turn alone.
        m_first->input()->rotateFlip.angle = 90;
        MxVideoModelItem* merged = m_list->addMerged({song, m_first, m_second});
        m_list->addOutput(merged);
        open(merged);
        const auto* parts = m_editor->find<QComboBox>("cmbChildItem");
        QCOMPARE(m_editor->dialog()->showPage(), EditPage::Stereo3D);
        QCOMPARE(parts->count(), 3);
        // The song is part 0, so the dialog starts at the first part that has a picture.
        QCOMPARE(parts->currentIndex(), 1);
        QVERIFY(!m_editor->find("btnCrop")->isEnabled());

        m_editor->click("chk3DEnable");
        // The choice belongs to the merged row as a whole, so it must still be checked after a
        // switch to another part.
        m_editor->choose("cmbChildItem", parts->itemText(2));
        QVERIFY(m_editor->find<QAbstractButton>("chk3DEnable")->isChecked());
        m_editor->apply();
        QVERIFY(!m_editor->isModified());

        // Part 1 is the first clip. It takes the 3D type, while its crop remains the full frame
        // and its turn remains 90.
        const CIInput* part = merged->item(1)->input();
        QCOMPARE(part->output3DType(), Type3D::SideBySideHalf);
        QCOMPARE(part->crop.rect(), QRect(0, 0, 160, 160));
        QCOMPARE(part->rotateFlip.angle, 90);

        // The choice has to be withdrawn in the same way: a second click and apply bring the part
        // back to no 3D.
        m_editor->click("chk3DEnable");
        m_editor->apply();
        QVERIFY(!m_editor->isModified());
        QCOMPARE(part->output3DType(), Type3D::Off);
    }

    void trimRowsAreEditedWhereTheirOutputIs()
    {
        // Pieces that are not joined have outputs of their own, so the parent row has nothing to
        // preview or edit and its controls are disabled.
        MxVideoModelItem* separate = m_list->addTrim(m_first, {{0, 1}, {1, 2}}, false);
        open(separate);
        for (const char* name : {"btnRotate", "btn3D", "btnEffect", "btnPlay", "btnRestoreAll"})
            QVERIFY2(!m_editor->find(name)->isEnabled(), name);
        QCOMPARE(m_editor->text("labelOutResolution"), "Resolution: -");

        MxVideoModelItem* joined = m_list->addTrim(m_second, {{0, 1}, {1, 2}}, true, "MP4 H.264 720p");
        open(joined->item(1));
        // The second piece covers seconds 1 to 2, so its position starts at one second, not at
        // zero.
        QCOMPARE(m_editor->text("labelPlayPosition"), "00:00:01/00:00:02");
        // The ratio comes from the 720p output; the clip itself is 4:3.
        QCOMPARE(m_editor->text("labelOutAspectRatio"), "Aspect Ratio: 16:9");
        m_editor->click("btnVFlip");
        m_editor->apply();
        // Pieces are edited singly even though they share one output.
        QCOMPARE(joined->item(0)->input()->rotateFlip.flip, Flip::None);
        QCOMPARE(joined->item(1)->input()->rotateFlip.flip, Flip::Vertical);
    }

    void previewStartsByItselfAndEndsWithTheDialog()
    {
        KvProductInfo::setExtendParam("isEditDialogAutoPreview", "1");
        // Created before the dialog, so that it is listening when the preview starts by itself.
        const SoundRecorder sound;
        const QString longClip = makeClip(newFolder() + "/long.mp4", {.seconds = 60, .colours = {Qt::red, Qt::blue}});
        open(m_list->addFile(longClip));
        m_editor->dialog()->setPreviewVolume(true, 40);
        MX_WAIT_FOR(sound.secondsHeard() > 0.5);
        // A volume of 40 should scale the tone's 0.125 to 0.05.
        MX_COMPARE_NEAR(sound.tone().amplitude, 0.125 * 0.4, 0.01);

        m_editor->click("btnPause");
        // A click without a position lands in the middle of the bar, which is second 30 of 60 and
        // lies in the blue part.
        QTest::mouseClick(m_editor->find("playSeekingBar"), Qt::LeftButton);
        MX_WAIT_FOR(looksLike(colourAt(m_editor->outputViewer()->shownPicture()), Qt::blue));
        MX_WAIT_FOR(m_editor->text("labelPlayPosition") == "00:00:30/00:01:00");

        m_editor->click("btnSpeakerOn");
        m_editor->click("btnClose");
        QVERIFY(m_editor->outputViewer()->shownPicture().isNull());
        // Muting and the volume are kept apart: the call returns false for muted, yet still gives
        // back 40.
        int volume = 0;
        QVERIFY(!m_editor->dialog()->previewVolume(volume));
        QCOMPARE(volume, 40);
    }

    void previewThatStartedOutOfSightHasTheOutputsShape()
    {
        MxVideoEditDialog dialog;
        // The Enhance page is open while the preview starts, and the output viewer comes into view
        // only with the change to Crop.
        dialog.init(&m_list->model, m_list->indexOf(m_second), EditPage::Enhance);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, Patience));
        dialog.onItemChangeAotuPlay();
        child<QAbstractButton>(&dialog, "btnCrop")->click();

        const auto* viewer = child<KvVideoViewer>(&dialog, "frmOutVideoViewer");
        // The clip is wider than high, and the picture must be as well, although the viewer had no
        // visible size when playback began.
        MX_WAIT_FOR(viewer->shownPicture().width() > viewer->shownPicture().height());
    }

    void enhancementReachesAPausedPreview()
    {
        MxVideoModelItem* row = m_list->addFile(makeClip(newFolder() + "/grey.mp4", {.colours = {QColor(64, 64, 64)}}));
        open(row);
        pauseAt(1);
        m_editor->open("Enhance");
        m_editor->click("chkEhBrigtness");
        m_editor->apply();

        const int written = colourAt(frameAt(converted(row), 1)).red();
        // Makes sure that the enhancement does something: the source grey is 64, and the file must
        // be clearly brighter.
        QVERIFY2(written > 80, qPrintable(QString("The file's grey is %1").arg(written)));
        // The preview is paused, so it has to render its current frame again to match the file. A
        // difference of 4 levels allows for encoding.
        MX_WAIT_FOR(qAbs(colourAt(shownOutput()).red() - written) <= 4);
    }

    // The clip turns from red to green at one second, and has a white top left corner. The output keeps its size and
    // shows it as 16:9, so the turned picture of 3:4 has bars on either side.
    void pausedPreviewIsTheFile()
    {
        const QColor green(40, 160, 60);
        MxVideoModelItem* row = m_list->addFile(
            makeClip(newFolder() + "/scene.mp4",
                     {.seconds = 3, .size = {320, 240}, .colours = {Qt::red, green, Qt::blue}, .cornerMark = true}));
        // Set on the output before the dialog opens, which then reads it.
        row->output(0, false)->aspectNum = 16;
        row->output(0, false)->aspectDen = 9;
        open(row);
        QCOMPARE(m_editor->text("labelOutAspectRatio"), "Aspect Ratio: 16:9");
        pauseAt(1);
        MX_WAIT_FOR(looksLike(colourAt(shownOutput()), green));

        m_editor->open("Crop");
        m_editor->type("spinCropWidth", 240);
        // The height follows the width at the clip's 4:3, so 240 gives 180.
        QCOMPARE(m_editor->rect("spinCrop"), QRect(0, 0, 240, 180));
        m_editor->open("Rotate");
        m_editor->click("btnRRotate");
        m_editor->open("Effect");
        m_editor->type("spinBrightness", 20);
        m_editor->open("Enhance");
        m_editor->click("chkEhBrigtness");
        QImage logo(200, 50, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        const QString logoFile = newFolder() + "/logo.png";
        QVERIFY(logo.save(logoFile));
        DialogAnswerer user;
        user.on("QFileDialog", chooseFile(logoFile));
        m_editor->open("Watermark");
        m_editor->click("chkWatermarkEnable");
        m_editor->click("radioWatermarkPic");
        m_editor->click("btnWatermarkPicSel");
        m_editor->type("spinWatermarkLeft", 120);
        m_editor->type("spinWatermarkTop", 170);
        m_editor->type("spinWatermarkTransparent", 0);
        // Read back before applying, to see that typing the place did not let the boxes shift one
        // another.
        QCOMPARE(m_editor->rect("spinWatermark"), QRect(120, 170, 80, 50));
        m_editor->apply();

        const QImage written = frameAt(converted(row), 1);
        // The preview needs time to catch up with the edits, so the comparison is repeated until
        // the two pictures agree.
        MX_WAIT_FOR(meanDifference(shownOutput(), written) < 6);
        const QImage shown = shownOutput();
        // A 3:4 picture in a 16:9 frame fills (3/4) / (16/9) = 27/64 of the width, about 0.42.
        MX_COMPARE_NEAR(shareOf(pictureAreaOf(written), written.size()).width(), 27.0 / 64, 0.02);
        // Preview and file may differ in size, so the picture, the white mark and the blue logo
        // are compared as shares of their frames.
        comparePlaces(pictureAreaOf(shown), shown.size(), pictureAreaOf(written), written.size());
        comparePlaces(areaOf(shown, Qt::white), shown.size(), areaOf(written, Qt::white), written.size());
        comparePlaces(areaOf(shown, Qt::blue), shown.size(), areaOf(written, Qt::blue), written.size());
    }

    void previewLogGoesToTheTestFolder()
    {
        // The log exists beforehand with a line in it, so the test can tell appending from
        // overwriting.
        const QString log = writeFile(KvResourceMgr::testOutputDir() + "/edit_log.txt", "earlier\n");
        open(m_first);
        m_editor->click("btnPlay");
        MX_WAIT_FOR(readFile(log).contains("first.mp4\n"));
        QVERIFY(readFile(log).startsWith("earlier\nOpened "));
    }

    void listMarksStereoSources()
    {
        QImage badge(14, 10, QImage::Format_RGB32);
        badge.fill(Qt::blue);
        const QString badgeFile = newFolder() + "/badge.png";
        QVERIFY(badge.save(badgeFile));
        // Set before the dialog is opened, so that the list paints its rows with this badge.
        SpecialSkinWidget::instance()->setProperty("thumbInput3DEditImage", badgeFile);

        MxVideoModelItem* third = m_list->addFile(m_firstClip);
        MxVideoModelItem* merged = m_list->addMerged({m_first, third});
        // Both parts of the merged row are marked as stereo too, to show that the merged row
        // itself gets no badge for them.
        for (MxVideoModelItem* stereo : {m_second, merged->item(0), merged->item(1)})
            stereo->input()->video3D.inputType = Type3D::StereoSource;
        merged->setThumbnail(m_first->thumbnail());
        open(third);

        const auto badgeOf = [this](const MxVideoModelItem* item) {
            // Grabs just the row's cell. Blue occurs in the badge but not in the red clip's
            // thumbnail, so the blue area is the badge.
            return areaOf(view()->viewport()->grab(cellOf(item)).toImage(), Qt::blue).size();
        };
        QCOMPARE(badgeOf(m_second), badge.size());
        QVERIFY(badgeOf(m_first).isEmpty());
        QVERIFY(badgeOf(merged).isEmpty());
    }

private:
    // emplace destroys the current dialog before it builds the next one, so the two never share
    // the model.
    void open(MxVideoModelItem* item) { m_editor.emplace(EditorDriver::SixPage, item); }

    QTreeView* view() const { return m_editor->find<QTreeView>("videoItemView"); }

    QRect cellOf(const MxVideoModelItem* item) const
    {
        // The column's position depends on which columns are shown, so it is looked up by key.
        const int column = m_list->model.keyColumn(MxVideoModelItem::mxvideo_column_name);
        return view()->visualRect(m_list->model.itemIndex(item, column));
    }

    void clickRow(const MxVideoModelItem* item, Qt::KeyboardModifiers modifiers = {})
    {
        // Item views take mouse events on their viewport, and cellOf() answers in the viewport's
        // coordinates.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, cellOf(item).center());
    }

    QImage shownOutput() const { return m_editor->outputViewer()->shownPicture(); }

    // Plays the entry, pauses, and goes to that second of it.
    void pauseAt(int second)
    {
        m_editor->click("btnPlay");
        // Playback starts with a delay, and btnPause cannot be clicked until it is visible.
        MX_WAIT_FOR(m_editor->find("btnPause")->isVisible());
        m_editor->click("btnPause");
        MX_WAIT_FOR(m_editor->find("btnPlay")->isVisible() && !shownOutput().isNull());
        QWidget* bar = m_editor->find("playSeekingBar");
        // Home gives a known starting point, from which each Right key goes one second further.
        QTest::keyClick(bar, Qt::Key_Home);
        for (int step = 0; step < second; ++step)
            QTest::keyClick(bar, Qt::Key_Right);
    }

    // Agree to within two per cent of the frame's width and height.
    static void comparePlaces(const QRect& shown, const QSize& shownFrame, const QRect& written,
                              const QSize& writtenFrame)
    {
        const QRectF a = shareOf(shown, shownFrame);
        const QRectF b = shareOf(written, writtenFrame);
        const bool same = qAbs(a.left() - b.left()) < 0.02 && qAbs(a.top() - b.top()) < 0.02
                          && qAbs(a.right() - b.right()) < 0.02 && qAbs(a.bottom() - b.bottom()) < 0.02;
        QVERIFY2(same, qPrintable(QString::asprintf("Shown at %.3f, %.3f to %.3f, %.3f; written at %.3f, %.3f to %.3f, "
                                                    "%.3f",
                                                    a.left(), a.top(), a.right(), a.bottom(), b.left(), b.top(),
                                                    b.right(), b.bottom())));
    }

    // Expects a dialog whose watermark is still off, since the click on the check box toggles it.
    void writeWatermark()
    {
        m_editor->open("Watermark");
        m_editor->click("chkWatermarkEnable");
        m_editor->type("edtWatermarkText", "A");
    }

    QString m_firstClip;
    QString m_secondClip;
    // Declared before the editor, so that it outlives it on destruction.
    std::optional<ListFixture> m_list;
    MxVideoModelItem* m_first = nullptr;
    MxVideoModelItem* m_second = nullptr;
    std::optional<EditorDriver> m_editor;
};

MX_TEST_MAIN(TestEditDialog)
#include "tst_editdialog.moc"
