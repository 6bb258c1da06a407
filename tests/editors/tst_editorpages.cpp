/*
 * Works two video editors through their widgets, as a user would, then checks the list entry they
 * write to and often the converted video. Each test starts from a fresh list, entry and editor.
 * Edits live in the editor until apply() hands them to the entry, and reopen() builds a new editor
 * from what the entry holds, so a value that survives both was really stored. Dialogs opened by a
 * click are answered by a DialogAnswerer that has to be set up beforehand. The editor works on an
 * entry of the list, so it is torn down first.
 */
#include "EditorDriver.h"
#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/MxVideoConverter.h"
#include "MxVideoEditor/editors/sixpage/MxVideoEditorEx.h"
#include "MxVideoEditor/model/MxWatermarkHelper.h"
#include "support/DialogAnswerer.h"
#include "support/ListFixture.h"
#include "support/MediaChecks.h"
#include "support/TestMedia.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTranslator>

using namespace TestSupport;

namespace {

// The colour is captured by value because the action runs later, when the dialog opens. The cast
// is unchecked, so register this for "QColorDialog" only.
DialogAnswerer::Action chooseColour(const QColor& colour)
{
    return [colour](QDialog* dialog) {
        static_cast<QColorDialog*>(dialog)->setCurrentColor(colour);
        dialog->accept();
    };
}

QString makeBluePicture(const QString& path)
{
    // The colour source never ends, so one frame is asked for. The suffix of the path selects the
    // picture format, and "-update 1" lets FFmpeg write to a plain name without a number pattern.
    runFfmpeg({"-f", "lavfi", "-i", "color=blue:size=200x50", "-frames:v", "1", "-update", "1", path});
    return path;
}

// Stands in for a real translation by turning the editors' texts into capitals. For other contexts
// it returns a null string, which Qt takes as "not found", so those texts stay as they are.
class UpperCaseTranslator : public QTranslator
{
public:
    // A translator with no file loaded reports itself empty, and Qt then sends no LanguageChange
    // event when it is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        return QByteArray(context).startsWith("MxVideoEdit") ? QString(text).toUpper() : QString();
    }
};

} // namespace

// What the two editors have in common; every test runs on each. The clip is red with a white top left corner, and its
// profile keeps the source's size.
class TestEditorPages : public QObject
{
    Q_OBJECT

private slots:
    // Data of initTestCase is global: QtTest repeats the tests for both rows, and reopen() fetches
    // the kind. It multiplies with a test's own rows, so three picture suffixes make six runs.
    void initTestCase_data()
    {
        QTest::addColumn<EditorDriver::Kind>("kind");
        QTest::newRow("six pages") << EditorDriver::SixPage;
        QTest::newRow("classic") << EditorDriver::Classic;
    }

    void initTestCase()
    {
        // Set before the first editor is built. Tests that need playback click btnPlay themselves.
        KvProductInfo::setExtendParam("isEditDialogAutoPreview", "0");
        // Made once and shared, so tests may only read it. The expected rectangles below rest on
        // its size of 320x240.
        m_clip = makeClip(newFolder() + "/clip.mp4", {.seconds = 3, .size = {320, 240}, .cornerMark = true});
    }

    void init()
    {
        m_list.emplace();
        m_item = m_list->addFile(m_clip);
        reopen();
    }

    void cleanup()
    {
        m_editor.reset();
        m_list.reset();
        // The picture drawn for a text watermark may last as long as its entry. With editor and
        // list gone, none may be left, whatever the test did.
        QCOMPARE(temporaryPictures(), QStringList());
    }

    void cropReachesTheFile()
    {
        QVERIFY(!m_editor->isModified());
        m_editor->open("Crop");
        m_editor->type("spinCropWidth", 160);
        // The ratio is kept from the start: 160 is half of 320, so the height follows to half of
        // 240.
        QCOMPARE(m_editor->rect("spinCrop"), QRect(0, 0, 160, 120));
        QVERIFY(m_editor->isModified());
        m_editor->apply();
        QVERIFY(!m_editor->isModified());

        const QImage frame = frameAt(converted(m_item), 0);
        // In the 160x120 crop these points are source pixels (72, 54) and (88, 66), on either side
        // of the white corner's edge. Without the crop, 0.45 would mean (144, 108), which is red.
        MX_COMPARE_COLOUR(colourAt(frame, 0.45, 0.45), Qt::white);
        MX_COMPARE_COLOUR(colourAt(frame, 0.55, 0.55), Qt::red);
    }

    void cropStaysInTheFrameAndFollowsItsZone()
    {
        KvVideoOperationViewer* viewer = m_editor->sourceViewer();
        m_editor->open("Crop");
        m_editor->choose("cmbAspectRatioMode", "16:9");
        // At full width 16:9 needs 320 * 9 / 16 = 180 lines, and the remaining 60 are split evenly
        // above and below.
        QCOMPARE(m_editor->rect("spinCrop"), QRect(0, 30, 320, 180));

        m_editor->click("chkKeepAspectRatio");
        QVERIFY(!m_editor->find("cmbAspectRatioMode")->isEnabled());
        // With the ratio released the height stays at 180. A zone 100 wide can start at 320 - 100
        // = 220 at most, so the 250 typed next is pulled back.
        m_editor->type("spinCropWidth", 100);
        m_editor->type("spinCropLeft", 250);
        QCOMPARE(m_editor->rect("spinCrop"), QRect(220, 30, 100, 180));

        // The zone already touches the right edge, so the first key does nothing. The other two
        // move it by one pixel each, to 219 and 29.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(viewer, key);
        QCOMPARE(m_editor->rect("spinCrop"), QRect(219, 29, 100, 180));
        QCOMPARE(viewer->focusRect(), QRect(219, 29, 100, 180));

        // A drag far beyond the frame moves the zone without shrinking it: left stops at 0 and top
        // at 240 - 180 = 60.
        EditorDriver::drag(viewer, viewer->focusRectOnScreen().center(), {-2000, 2000});
        m_editor->choose("cmbZoomMode", "Pan & Scan");
        m_editor->apply();
        QCOMPARE(m_item->input()->crop, CICropAndZoom({0, 60, 100, 180, ZoomMode::PanAndScan}));
        reopen();
        QCOMPARE(m_editor->rect("spinCrop"), QRect(0, 60, 100, 180));
        QVERIFY(!m_editor->isModified());
    }

    void effectsAndVolumeReachTheFile()
    {
        m_editor->open("Effect");
        m_editor->type(effectSpin("Saturation"), -100);
        m_editor->type(effectSpin("OutputVolume"), 33);
        // Moves the slider rather than the number field, to show that the field follows it.
        QTest::keyClick(m_editor->find("sliderContrast"), Qt::Key_Right);
        QCOMPARE(m_editor->value(effectSpin("Contrast")), 1);
        m_editor->click("chkDeinterlacing");
        m_editor->apply();
        QCOMPARE(m_item->input()->effectV, CIEffectV({.contrast = 1, .saturation = -100, .deinterlace = 1}));
        // The entry counts volume in 256ths: 33 percent is 84.48 and is stored as 85. Back again,
        // 85 / 256 is 33.2 percent, so the reopened editor shows 33.
        QCOMPARE(m_item->input()->effectA.volume, 85);

        const QString file = converted(m_item);
        QVERIFY(colourAt(frameAt(file, 0)).saturation() < 20);
        // Measured against the source's own tone, so the loudness of the clip does not matter.
        MX_COMPARE_NEAR(toneAt(file, 1).amplitude / toneAt(m_clip, 1).amplitude, 0.33, 0.03);

        reopen();
        QCOMPARE(m_editor->value(effectSpin("OutputVolume")), 33);
        QCOMPARE(m_editor->value(effectSpin("Saturation")), -100);
        QVERIFY(!m_editor->isModified());
    }

    void textWatermarkReachesTheFile()
    {
        DialogAnswerer user;
        user.on("QColorDialog", chooseColour(Qt::blue));
        user.on("KvFontDialog", [](QDialog* dialog) {
            static_cast<QFontDialog*>(dialog)->setCurrentFont(QFont(dialog->font().family(), 72, QFont::Bold));
            dialog->accept();
        });
        writeWatermark("H");
        const QSize natural = m_editor->rect("spinWatermark").size();
        m_editor->click("btnWatermarkTextFont");
        // No size has been typed yet, so the mark still grows with its font.
        QVERIFY(m_editor->value("spinWatermarkHeight") > natural.height());

        const QRect place(150, 100, 120, 130);
        m_editor->type("spinWatermarkLeft", place.x());
        m_editor->type("spinWatermarkTop", place.y());
        m_editor->type("spinWatermarkWidth", place.width());
        m_editor->type("spinWatermarkHeight", place.height());
        // With no transparency the blue is not mixed with the red frame, and areaOf() can find it.
        m_editor->type("spinWatermarkTransparent", 0);
        // The colour is changed after the size was typed: the redrawn text has to keep the typed
        // rectangle and not return to its natural size.
        m_editor->click("btnWatermarkTextColor");
        QCOMPARE(m_editor->rect("spinWatermark"), place);
        m_editor->apply();
        QVERIFY(!m_editor->isModified());

        // The entry must not depend on a file of the editor's.
        m_editor.reset();
        QCOMPARE(temporaryPictures().size(), 1);
        const QRect ink = areaOf(frameAt(converted(m_item), 0), Qt::blue);
        QVERIFY(place.contains(ink));
        // The letter has to be stretched to the rectangle: its ink must cover more than 108 of the
        // 120 pixels.
        QVERIFY(ink.width() > 0.9 * place.width());
        // 640x480 is twice the clip's frame, so position and size double.
        QCOMPARE(m_item->mxWatermarkHelper()->rectIn({640, 480}), QRect(300, 200, 240, 260));
    }

    // Pixels of an output that keeps the source's size but is shown as 16:9 are wider than high.
    void textIsFittedToTheOutputsShape()
    {
        writeWatermark("H");
        const QSize square = m_editor->rect("spinWatermark").size();
        m_item->output(0, false)->aspectNum = 16;
        m_item->output(0, false)->aspectDen = 9;
        reopen();
        writeWatermark("H");
        const QSize wide = m_editor->rect("spinWatermark").size();
        QCOMPARE(wide.height(), square.height());
        // Shown as 16:9, a 320x240 picture has pixels (16/9) / (4/3) = 4/3 as wide as high. The
        // mark needs only 3/4 of the columns to look the same.
        MX_COMPARE_NEAR(wide.width(), square.width() * 0.75, 1);
    }

    void abandonedEditLeavesTheEntryAlone()
    {
        writeWatermark("kept");
        m_editor->apply();
        const AVWaterMark stored = m_item->input()->watermark;
        // The bytes are kept as well as the path, because an edit could redraw the picture under
        // the same name and leave the stored watermark looking equal.
        const QByteArray picture = readFile(stored.file.toString());

        reopen();
        QVERIFY(!m_editor->isModified());
        m_editor->open("Watermark");
        m_editor->type("edtWatermarkText", "dropped");
        QVERIFY(m_editor->isModified());
        m_editor->resetAll();
        m_editor.reset();

        QCOMPARE(m_item->input()->watermark, stored);
        QCOMPARE(readFile(stored.file.toString()), picture);
        // Only the applied picture remains; the one for the dropped text went with the editor.
        QCOMPARE(temporaryPictures().size(), 1);
    }

    void emptiedTextIsNoWatermark()
    {
        writeWatermark("gone");
        m_editor->apply();
        // The watermark stays switched on. Empty text alone has to clear the entry's file and
        // remove the picture drawn for "gone".
        m_editor->type("edtWatermarkText", "");
        m_editor->apply();
        QVERIFY(m_item->input()->watermark.file.isEmpty());
        QCOMPARE(temporaryPictures(), QStringList());
    }

    void pictureWatermarkReachesTheFile_data()
    {
        QTest::addColumn<QString>("suffix");
        for (const char* suffix : {"png", "tga", "jp2"})
            QTest::newRow(suffix) << suffix;
    }

    void pictureWatermarkReachesTheFile()
    {
        QFETCH(QString, suffix);
        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        // Quote, comma, brackets and blanks have a meaning in FFmpeg filter descriptions or on
        // command lines, so a path passed on unescaped would fail here.
        choosePicture(user, makeBluePicture(newFolder() + "/it's, a [logo]." + suffix));
        // The picture is 200x50, but its width is held to a quarter of the frame, 320 / 4 = 80,
        // while the height stays 50.
        QCOMPARE(m_editor->rect("spinWatermark"), QRect(0, 0, 80, 50));

        KvVideoOperationViewer* viewer = m_editor->outputViewer();
        // The drag ends in the bottom right corner, at 320 - 80 = 240 and 240 - 50 = 190. There
        // neither a step to the right nor one more line of height fits, so both keys must change
        // nothing.
        EditorDriver::drag(viewer, viewer->focusRectOnScreen().center(), {2000, 2000});
        QTest::keyClick(viewer, Qt::Key_Right);
        QTest::keyClick(m_editor->find("spinWatermarkHeight"), Qt::Key_Up);
        QCOMPARE(m_editor->rect("spinWatermark"), QRect(240, 190, 80, 50));

        // Pulling in the left edge while the right one touches the frame changes two values at once.
        const QRectF zone = viewer->focusRectOnScreen();
        EditorDriver::drag(viewer, {zone.left(), zone.center().y()}, {zone.width() / 2, 0});
        // Half of the 80 pixels is 40, so left moves from 240 to 280. The tolerance covers the way
        // from screen to frame coordinates.
        MX_COMPARE_NEAR(m_editor->value("spinWatermarkLeft"), 280, 2);
        QCOMPARE(m_editor->rect("spinWatermark"), viewer->focusRect());

        m_editor->type("spinWatermarkTransparent", 0);
        m_editor->apply();
        const QRect seen = areaOf(frameAt(converted(m_item), 0), Qt::blue);
        MX_COMPARE_NEAR(seen.left(), 280, 3);
        MX_COMPARE_NEAR(seen.top(), 190, 2);
    }

    // Three ways for an entry with a placed watermark to meet a frame of another size.
    void watermarkKeepsItsPlaceInEveryFrame_data()
    {
        QTest::addColumn<QString>("road");
        for (const char* road : {"new profile", "second output", "joined segments"})
            QTest::newRow(road) << road;
    }

    void watermarkKeepsItsPlaceInEveryFrame()
    {
        QFETCH(QString, road);
        placeBluePicture({160, 120});
        m_editor->apply();
        // Keeps the conversions short.
        m_item->input()->trimLength = 0.6;

        const QString large = "MP4 H.264 720p";
        const QRect inSmall(160, 120, 80, 50);
        // From 320x240 to 1280x720 the width grows by 4 and the height by 3, so (160, 120, 80, 50)
        // becomes (640, 360, 320, 150).
        const QRect inLarge(640, 360, 320, 150);
        MxVideoModelItem* row = m_item;
        QList<QRect> places = {inLarge};
        if (road == "new profile") {
            setProfile(large);
        } else if (road == "second output") {
            m_list->addOutput(row, large);
            // The first output keeps the small frame. The order of places has to match the output
            // numbers used in the loop below.
            places.prepend(inSmall);
        } else {
            row = m_list->addTrim(m_item, {{0, 0.6}, {1, 1.6}}, true, large);
            // The editor is opened on the second segment, while row, which holds both, is what
            // gets converted.
            m_item = row->item(1);
        }

        reopen();
        QCOMPARE(m_editor->rect("spinWatermark"), places.first());
        m_editor->open("Effect");
        // One step forth and one back end at the old value, which must not count as a change.
        QTest::keyClick(m_editor->find("sliderHue"), Qt::Key_Right);
        QTest::keyClick(m_editor->find("sliderHue"), Qt::Key_Left);
        QVERIFY(!m_editor->isModified());

        m_list->prepare(newFolder());
        for (int output = 0; output < places.size(); ++output) {
            MxVideoConverter converter;
            QSignalSpy stopped(&converter, &MxVideoConverter::convertStopped);
            converter.setMergeItem(row, output);
            converter.onConvert();
            QVERIFY(stopped.wait(Patience));
            const QString file = row->output(output, true)->target.toString().remove("ufile:");
            // Looks near the end: with two joined segments of 0.6 seconds, this frame belongs to
            // the second one.
            const QRect seen = areaOf(frameAt(file, durationOf(file) - 0.3), Qt::blue);
            MX_COMPARE_NEAR((seen.topLeft() - places[output].topLeft()).manhattanLength(), 0, 4);
            MX_COMPARE_NEAR((seen.bottomRight() - places[output].bottomRight()).manhattanLength(), 0, 4);
        }
    }

    void watermarkThatWasOffComesBackInsideASmallerFrame()
    {
        setProfile("MP4 H.264 720p");
        reopen();
        placeBluePicture({1000, 600});
        // choosePicture() had switched the watermark on, so this click switches it off. Its
        // rectangle is stored all the same.
        m_editor->click("chkWatermarkEnable");
        m_editor->apply();

        setProfile({});
        reopen();
        QVERIFY(!m_editor->isModified());
        m_editor->open("Watermark");
        m_editor->click("chkWatermarkEnable");
        m_editor->apply();
        // The mark keeps its 200x50 pixels and is only moved inside: 320 - 200 = 120 and 240 - 50
        // = 190.
        QCOMPARE(m_item->input()->watermark.rect(), QRect(120, 190, 200, 50));
    }

    void lookingAroundChangesNothing_data()
    {
        QTest::addColumn<QString>("profile");
        for (const char* profile : {"MP4 H.264", "MP4 H.264 720p", "MP4 3D Side by Side", "MP3"})
            QTest::newRow(profile) << profile;
    }

    void lookingAroundChangesNothing()
    {
        QFETCH(QString, profile);
        m_item->input()->crop.setRect({3, 5, 101, 200}); // Not of the ratio that is to be kept.
        m_item = m_list->addTrim(m_item, {{0.4, 2.7}}, false, profile)->item(0);
        reopen();

        m_editor->click("btnPlay");
        for (const char* page : {"Crop", "Watermark", "Effect"}) {
            m_editor->open(page);
            // A spin box finishes its editing when it loses the focus. A field that rounds or
            // limits its value at that moment would write back something the user never entered.
            for (QAbstractSpinBox* field : m_editor->window()->findChildren<QAbstractSpinBox*>()) {
                QFocusEvent leave(QEvent::FocusOut);
                QCoreApplication::sendEvent(field, &leave);
            }
        }
        QTest::keyClick(m_editor->find("previewVolume"), Qt::Key_Right);
        m_editor->click("btnSpeakerOn");

        // The Apply button would miss a change that was never announced.
        const auto* sixPages = m_editor->window()->findChild<MxVideoEditorEx*>();
        // The six page editor is asked directly where there is one; for the classic editor the
        // pointer is null and the driver's answer has to do.
        QVERIFY(sixPages ? !sixPages->isModified() : !m_editor->isModified());
    }

    void unusablePictureIsRefused()
    {
        const QString good = makeBluePicture(newFolder() + "/good.png");
        const QString longFolder = newFolder() + '/' + QString(240, 'x');
        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        choosePicture(user, good);

        // A PNG cut off after 60 bytes, text with a picture's suffix, and an intact picture whose
        // only trouble is its very long path.
        for (const QString& path :
             {writeFile(newFolder() + "/cut.png", readFile(good).left(60)),
              writeFile(newFolder() + "/text.tga", "no picture"), writeFile(longFolder + "/far.png", readFile(good))}) {
            user.on("QFileDialog", chooseFile(path));
            m_editor->click("btnWatermarkPicSel");
        }
        // One message for each refused file and none for the good one, which stays chosen.
        QCOMPARE(user.count("KvMessageBox"), 3);
        m_editor->apply();
        QCOMPARE(m_item->input()->watermark.file.toString(), good);

        QStringList listed;
        writeFile(QFileInfo(good).path() + "/notes.txt", "");
        user.on("QFileDialog", [&listed](QDialog* dialog) {
            const auto* files = child<QListView>(dialog, "listView");
            // The file dialog fills its list in the background, so wait for a first row before
            // reading the names.
            if (QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) > 0; }, Patience)) {
                for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row)
                    listed << files->model()->index(row, 0, files->rootIndex()).data().toString();
            }
            dialog->reject();
        });
        m_editor->click("btnWatermarkPicSel");
        // The dialog opens in the folder of the picture in use, not of the last refused one, and
        // its filter hides notes.txt.
        QCOMPARE(listed, QStringList{"good.png"});
    }

    void resetRestoresEveryPage()
    {
        m_editor->open("Crop");
        m_editor->choose("cmbAspectRatioMode", "16:9");
        m_editor->choose("cmbZoomMode", "Full");
        m_editor->open("Effect");
        m_editor->type(effectSpin("Hue"), 40);
        m_editor->type(effectSpin("OutputVolume"), 150);
        writeWatermark("mark");
        // Leaves the page in picture mode, so that the reset also has to bring back the text
        // choice.
        m_editor->click("radioWatermarkPic");

        m_editor->resetAll();
        QVERIFY(!m_editor->isModified());
        QCOMPARE(m_editor->sourceViewer()->focusRect(), QRect(0, 0, 320, 240));
        QCOMPARE(m_editor->value(effectSpin("Hue")), 0);
        QVERIFY(m_editor->find<QAbstractButton>("radioWatermarkText")->isChecked());
        // The reset switches the watermark off again, so the output viewer has no zone to show.
        QVERIFY(!m_editor->outputViewer()->isFocusZoneShown());
    }

    void languageChangeKeepsTheChoices()
    {
        m_editor->open("Crop");
        m_editor->choose("cmbZoomMode", "Medium");
        m_editor->choose("cmbAspectRatioMode", "Crop area");
        m_editor->apply();

        // Being local, the translator is uninstalled by its destructor, and later tests get the
        // usual texts back.
        UpperCaseTranslator translator;
        QCoreApplication::installTranslator(&translator);
        MX_WAIT_FOR(m_editor->find<QComboBox>("cmbZoomMode")->currentText() == "MEDIUM");
        QCOMPARE(m_editor->find<QComboBox>("cmbAspectRatioMode")->currentText(), "CROP AREA");
        // Combo boxes must change their texts without losing the selection or reporting a new
        // choice.
        QVERIFY(!m_editor->isModified());
        // These labels hold values put in at run time. Setting the translated text alone would
        // wipe the duration and the resolution.
        QVERIFY(m_editor->text(m_editor->dialog() ? "labelPlayPosition" : "labelTotalTime").endsWith("00:00:03"));
        if (m_editor->dialog())
            QCOMPARE(m_editor->text("labelOrgResolution"), "RESOLUTION: 320*240");
    }

    void previewShowsEditsAtOnce()
    {
        const auto shows = [](const KvVideoViewer* viewer, const QColor& colour) {
            return !viewer->shownPicture().isNull() && looksLike(colourAt(viewer->shownPicture()), colour);
        };
        m_editor->open("Crop");
        m_editor->click("btnPlay");
        MX_WAIT_FOR(m_editor->find("btnPause")->isVisible());
        // Paused, so no new frame arrives: the edits below must be drawn anew on the frame already
        // held.
        m_editor->click("btnPause");
        MX_WAIT_FOR(shows(m_editor->outputViewer(), Qt::red));

        m_editor->type("spinCropWidth", 64);
        // The crop becomes 64x48 at the top left, which lies wholly within the white corner. The
        // source viewer still shows the uncropped red frame.
        MX_WAIT_FOR(shows(m_editor->outputViewer(), Qt::white));
        QVERIFY(shows(m_editor->sourceViewer(), Qt::red));

        writeWatermark("I");
        DialogAnswerer user;
        user.on("QColorDialog", chooseColour(Qt::blue));
        m_editor->click("btnWatermarkTextColor");
        m_editor->type("spinWatermarkTransparent", 0);
        MX_WAIT_FOR(!areaOf(m_editor->outputViewer()->shownPicture(), Qt::blue).isEmpty());

        m_editor->click("btnStop");
        MX_WAIT_FOR(m_editor->outputViewer()->shownPicture().isNull());
        QVERIFY(m_editor->find("btnPlay")->isVisible() && !m_editor->find("btnStop")->isEnabled());
    }

    void soundOnlyEntryOffersItsVolume()
    {
        // An empty size makes a clip without a picture. The entry from init() stays in the list,
        // but m_item now means this one.
        m_item = m_list->addFile(makeClip(newFolder() + "/song.wav", {.size = {}}), "MP3");
        reopen();
        QVERIFY(m_editor->find("outputVolume")->isVisible() && m_editor->find("outputVolume")->isEnabled());
        for (const char* name : {"sliderHue", "chkDeinterlacing", "pageCrop", "pageWatermark"})
            QVERIFY2(!m_editor->find(name)->isEnabled(), name);
        QVERIFY(m_editor->sourceViewer()->hasStaticPicture() && m_editor->outputViewer()->hasStaticPicture());

        m_editor->type(effectSpin("OutputVolume"), 200);
        m_editor->apply();
        // 200 percent of 256.
        QCOMPARE(m_item->input()->effectA.volume, 512);
    }

    void removedEntryTakesNoEdit()
    {
        writeWatermark("late");
        m_list->model.removeAll();
        // Carries out pending deleteLater() calls now instead of at the next event loop. From here
        // on m_item must not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_editor->type("edtWatermarkText", "later");
        QVERIFY(!m_editor->isModified());
        // There is no entry left to write to; the call just has to return.
        m_editor->apply();
    }

private:
    // Destroys the current editor with its unapplied edits before building the next. Call it after
    // pointing m_item elsewhere or changing the entry's profile, so that the editor starts from
    // the new state.
    void reopen()
    {
        QFETCH_GLOBAL(EditorDriver::Kind, kind);
        m_editor.emplace(kind, m_item);
    }

    // The two editors name their number fields differently; the rest of the name is the same.
    QString effectSpin(const QString& setting) const { return (m_editor->dialog() ? "spin" : "spx") + setting; }

    // The click toggles the check box, so call this only while the watermark is off; otherwise it
    // would be switched off.
    void writeWatermark(const QString& text)
    {
        m_editor->open("Watermark");
        m_editor->click("chkWatermarkEnable");
        m_editor->type("edtWatermarkText", text);
    }

    void choosePicture(DialogAnswerer& user, const QString& path)
    {
        // Has to come before the click on btnWatermarkPicSel, which opens the dialog. As in
        // writeWatermark(), the watermark must be off on entry.
        user.on("QFileDialog", chooseFile(path));
        m_editor->open("Watermark");
        m_editor->click("chkWatermarkEnable");
        m_editor->click("radioWatermarkPic");
        m_editor->click("btnWatermarkPicSel");
    }

    void placeBluePicture(const QPoint& position)
    {
        DialogAnswerer user;
        choosePicture(user, makeBluePicture(newFolder() + "/logo.png"));
        // The position comes after the picture, since choosing one sets the rectangle.
        m_editor->type("spinWatermarkLeft", position.x());
        m_editor->type("spinWatermarkTop", position.y());
        m_editor->type("spinWatermarkTransparent", 0);
    }

    void setProfile(const QString& name)
    {
        QString error;
        // A failed check leaves only this helper: the calling test is marked as failed but runs
        // on.
        QVERIFY(m_item->setProfileIndex(m_list->profile(name), nullptr, false, true, error));
    }

    QString m_clip;
    std::optional<ListFixture> m_list;
    // Belongs to the list. Some tests point it at another entry or at a segment, and init() sets
    // it anew.
    MxVideoModelItem* m_item = nullptr;
    // Declared after m_list, so that it is also destroyed before it when the test object goes.
    std::optional<EditorDriver> m_editor;
};

MX_TEST_MAIN(TestEditorPages)
#include "tst_editorpages.moc"
