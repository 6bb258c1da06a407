/*
 * Checks the widgets that rows of a video list show, by building rows through ShownList, driving
 * them with clicks, choices and model calls, and reading back texts, check states and pixels. The
 * free helpers look inside a row's item widget: they list its cell keys, find one cell by key, or
 * collect label texts and combo box entries. Each test builds its own list, so no test sees the
 * rows of another. Rows beyond the viewport matter in several tests, which is why the moment at
 * which a picture is taken, relative to adding and scrolling, is part of what they check.
 */
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/view/ItemWidgetFactory.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "MxVideoEditor/view/cells/ItemWidgetLabelCell.h"
#include "ShownList.h"
#include "host/Skin.h"
#include "support/DialogAnswerer.h"
#include "support/MediaChecks.h"
#include "support/TestMedia.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace TestSupport;

namespace {

// Walks all descendants of the row widget and picks the cells by dynamic_cast. Nothing removes
// duplicates, so a cell built twice shows up as a repeated key and fails the comparison.
QString cellKeys(const QWidget* rowWidget)
{
    QStringList keys;
    for (QObject* object : rowWidget->findChildren<QObject*>()) {
        const auto* cell = dynamic_cast<ItemWidgetCell*>(object);
        // Cells whose keys start with "video" are left out, so the expected lists below never name
        // them; the badge cells are checked through shows() instead.
        if (cell && !cell->key().startsWith("video"))
            keys << cell->key();
    }
    // Sorting makes the result independent of the order in which the cells were created.
    keys.sort();
    return keys.join(' ');
}

QString cellKeys(const MxVideoModelItem* row)
{
    return cellKeys(row->getItemWidget());
}

// Gives the texts in the order of findChildren, on which callers using first() and last() rely.
QStringList textsIn(const QWidget* frame)
{
    QStringList texts;
    for (const QLabel* label : frame->findChildren<QLabel*>()) {
        // Visibility is asked relative to the frame, so this also works for a row that is itself
        // scrolled out of sight, while labels hidden inside the frame are skipped.
        if (label->isVisibleTo(frame) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

QStringList entriesOf(const QComboBox* box)
{
    QStringList entries;
    for (int entry = 0; entry < box->count(); ++entry)
        entries << box->itemText(entry);
    return entries;
}

// Never returns null: an unknown key ends the whole test program through qFatal, so callers can
// use the result without a check.
QWidget* cellOf(const MxVideoModelItem* row, const QString& key)
{
    for (QObject* object : row->getItemWidget()->findChildren<QObject*>()) {
        if (auto* cell = dynamic_cast<ItemWidgetCell*>(object); cell && cell->key() == key)
            return cell->widget();
    }
    qFatal("No cell %s", qPrintable(key));
}

// Compares with the first picture of the badge. That picture is passed through a pixmap as well,
// so both sides have undergone the same conversion before the images are compared.
bool shows(const MxVideoModelItem* row, const QString& key, const SkinBadge::Pictures& badge)
{
    return qobject_cast<QLabel*>(cellOf(row, key))->pixmap().toImage() == QPixmap::fromImage(badge[0]).toImage();
}

AVFileMediaInfo soundOnly()
{
    AVFileMediaInfo info = ShownList::mediaInfo();
    info.videoStreams.clear();
    return info;
}

} // namespace

// Qt Test runs the private slots in order. A slot ending in _data fills a table, and its partner
// then runs once for each row of it. addRowsOutOfSight and addRedRow stand among the slots too,
// but take a parameter and are therefore not run as tests.
class CellsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Skin::apply(); }

    void eachKindOfRowHasItsCells()
    {
        const QString media = "audioTrack checkbox forceSubtitleCheckBox ioinfo operation profile subtitle thumbnail";
        const QString disc = "checkbox describle operation thumbnail";
        ShownList list;
        MxVideoItem* file = list.addRow();
        const ShownList::Dvd dvd = list.addDvd();
        const MxTrimItem* merged = list.addTrim(file, {{0, 10}}, true);
        const MxTrimItem* split = list.addTrim(file, {{0, 10}}, false);

        QCOMPARE(cellKeys(file), media);
        QCOMPARE(cellKeys(dvd.disc), disc);
        QCOMPARE(cellKeys(dvd.chapters), "describle");
        QCOMPARE(cellKeys(dvd.lastChapter), media);
        // The last argument of addTrim decides where the output belongs. Merged, the parent has
        // the profile and the check box and its segments have neither; split, the parent has the
        // same cells as a disc and each segment those of a file.
        QCOMPARE(cellKeys(merged), "checkbox ioinfo operation profile thumbnail");
        QCOMPARE(cellKeys(merged->item(0)),
                 "audioTrack forceSubtitleCheckBox ioinfo_noprofile operation subtitle thumbnail");
        // A merged segment has no output file of its own, so its target frame shows just the
        // length: {0, 10} gives 00:00:10, without name or resolution.
        QCOMPARE(textsIn(list.part(merged->item(0), "listTarInfoFrm_1")), QStringList{"00:00:10"});
        QCOMPARE(cellKeys(split), disc);
        QCOMPARE(cellKeys(split->item(0)), media);
        QCOMPARE(cellKeys(list.addDownload()),
                 "audioTrack checkbox downloadinfo forceSubtitleCheckBox operation subtitle thumbnail");
        // A row that merges whole files has no item widget at all, so callers of getItemWidget
        // must be ready for null.
        QVERIFY(!list.addMerged({file, list.addRow()})->getItemWidget());
        // Keys are case sensitive: the cell is registered as "thumbnail", so this spelling yields
        // null.
        QVERIFY(!ItemWidgetFactory::instance()->createCell("Thumbnail"));
    }

    // Rows beyond the viewport of a list this long are shown only after scrolling.
    static void addRowsOutOfSight(ShownList& list)
    {
        for (int count = 0; count < 20; ++count)
            list.addRow();
    }

    // A plain red thumbnail lets a single pixel tell whether the picture was drawn.
    static MxVideoItem* addRedRow(ShownList& list)
    {
        MxVideoItem* row = list.addRow("red.avi");
        QImage red(160, 120, QImage::Format_RGB32);
        red.fill(Qt::red);
        row->setThumbnail(red);
        return row;
    }

    void rowOutOfSightIsCompleteWhenAskedFor_data()
    {
        QTest::addColumn<bool>("throughView");
        QTest::newRow("through the item") << false;
        QTest::newRow("through the view") << true;
    }

    // A row that was never in view must still hand out a finished widget, whether the item or the
    // view is asked for it.
    void rowOutOfSightIsCompleteWhenAskedFor()
    {
        QFETCH(bool, throughView);
        ShownList list;
        const MxVideoItem* first = list.addRow();
        addRowsOutOfSight(list);
        const MxVideoItem* last = list.addRow("last.avi");
        list.picture();

        const QWidget* widget = throughView ? list.view.indexWidget(list.indexOf(last)) : last->getItemWidget();
        // Guards the test itself: if the row were already in sight, the comparisons below would
        // prove nothing.
        QVERIFY(!widget->isVisible());
        // The first row is in view from the start and serves as the pattern for a complete set of
        // cells.
        QCOMPARE(cellKeys(widget), cellKeys(first));
        QCOMPARE(textsIn(child(widget, "listSrcInfoFrm")), (QStringList{"last.avi", "720*576", "00:01:05"}));
        QCOMPARE(entriesOf(child<QComboBox>(widget, "listAudioCombox")),
                 entriesOf(list.part<QComboBox>(first, "listAudioCombox")));

        // The widget pointer was taken before scrolling, so this also proves that the view goes on
        // using that same widget and puts it at the place of its row.
        list.view.scrollToBottom();
        list.picture();
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->geometry(), list.view.visualRect(list.indexOf(last)));
    }

    void renameAskedOutOfSightIsOpenInSight()
    {
        ShownList list;
        addRowsOutOfSight(list);
        MxVideoItem* last = list.addRow();
        list.picture();

        // The request comes while the row is out of sight, so it has to be remembered or carried
        // out on the hidden widget until the row is scrolled into view.
        last->edit(MxVideoModelItem::mxvideo_column_output);
        list.view.scrollToBottom();

        list.picture();
        QVERIFY(list.part(last, "listNameEdit")->isVisible());
    }

    // Styling is put off until a row is first shown; then it must come out as for a row that was shown at once. Neither
    // row is first or last, so that both can be moved up and down.
    void rowScrolledIntoSightLooksLikeOneBuiltInSight()
    {
        // The inner block draws the red row before the others are added, so it is built in sight.
        // The second list has the twenty rows in front and is drawn before scrolling, so there it
        // starts out of sight.
        QImage builtInSight;
        {
            ShownList list;
            list.addRow();
            const MxVideoItem* red = addRedRow(list);
            list.picture();
            addRowsOutOfSight(list);
            // Copies only the row's own rectangle, so its different position in the two lists does
            // not matter.
            builtInSight = list.picture().copy(list.view.visualRect(list.indexOf(red)));
        }

        ShownList list;
        addRowsOutOfSight(list);
        const MxVideoItem* red = addRedRow(list);
        list.addRow();
        list.picture();
        list.view.scrollToBottom();
        const QImage shown = list.picture();
        QCOMPARE(shown.copy(list.view.visualRect(list.indexOf(red))), builtInSight);

        const QWidget* thumbnail = list.part(red, "listThumb");
        // Off the centre, where the play button of a row under the mouse would be.
        const QPoint inPicture = thumbnail->mapTo(list.view.viewport(), thumbnail->rect().center() - QPoint(40, 30));
        // Two rows that both lacked their content would have compared equal above, so the picture
        // and the texts are also checked by themselves.
        QVERIFY(looksLike(shown.pixelColor(inPicture), Qt::red));
        QCOMPARE(textsIn(list.part(red, "listSrcInfoFrm")), (QStringList{"red.avi", "720*576", "00:01:05"}));
    }

    void checkBoxSkipsThePartlyCheckedState()
    {
        ShownList list;
        const ShownList::Dvd dvd = list.addDvd();
        auto* discBox = list.part<QCheckBox>(dvd.disc, "listCheckBox");

        // Changing one chapter while the others stay checked leaves the disc partly checked, which
        // is the starting point for the clicks below.
        list.click(list.part(dvd.lastChapter, "listCheckBox"));
        QCOMPARE(discBox->checkState(), Qt::PartiallyChecked);
        // A tristate QCheckBox would by itself go from unchecked to partly checked, so the third
        // click is the telling one: it must lead straight to checked. Each click must also reach
        // the chapter, both in its item and in its own check box.
        for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
            list.click(discBox);
            QCOMPARE(discBox->checkState(), state);
            QCOMPARE(dvd.lastChapter->checkState(), state);
            QCOMPARE(list.part<QCheckBox>(dvd.lastChapter, "listCheckBox")->checkState(), state);
        }
    }

    void renamesTheOutput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // Each row gives what is typed and the output name expected from it, with the suffix put
        // back on.
        QTest::newRow("trimmed") << " holiday "
                                 << "holiday.mp4";
        // Slash, backslash, colon, quote, question mark, asterisk, bar and angle brackets are
        // dropped. The dots are kept, so what is left is "..ab".
        QTest::newRow("forbidden characters") << "../a?\\:\"|*<>b"
                                              << "..ab.mp4";
        // Nothing remains after trimming, so the old name stays.
        QTest::newRow("blank") << "  "
                               << "movie.mp4";
        // The second row already writes other.mp4, so a number is added to keep the two outputs
        // apart.
        QTest::newRow("taken") << "other"
                               << "other(1).mp4";
    }

    void renamesTheOutput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        ShownList list;
        const MxVideoItem* row = list.addRow();
        const MxVideoItem* other = list.addRow("other.avi");

        // The edit button appears only on the row under the mouse, so hovering must come before
        // the click; the other row's button stays hidden.
        list.hover(list.part(row, "listThumb"));
        list.click(list.part(row, "listEditBtn"));
        QVERIFY(list.part(other, "listEditBtn")->isHidden());
        // Keys go to whichever widget has the focus. This works only if the click moved the focus
        // to the editor, and if the typed text replaces the old name instead of being added to it.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(row->data("Output Name", Qt::DisplayRole), name);
        QCOMPARE(textsIn(list.part(row, "listTarInfoFrm")).first(), name);
        // Finishing the edit must give the focus back to the list, so that the keyboard works on
        // rows again.
        QVERIFY(list.view.hasFocus());
    }

    void editorClosesOnAClickElsewhere()
    {
        ShownList list;
        MxVideoItem* row = list.addRow();
        const auto* editor = list.part<QLineEdit>(row, "listNameEdit");

        // Sent to the window and not to the label, so the event takes the same way as a real
        // double click.
        QTest::mouseDClick(list.view.windowHandle(), Qt::LeftButton, {}, list.centreOf(list.part(row, "listTarlbl")));
        // The name is selected without its suffix, so typing replaces only the part that may be
        // changed.
        QCOMPARE(editor->selectedText(), "movie");
        list.click(list.part(row, "listSrcInfoFrm"));
        QVERIFY(editor->isHidden());

        // Equal text is not enough here: "Output Name" held in another buffer leaves the editor
        // closed, while the constant mxvideo_column_output opens it. Callers must pass the
        // constant itself.
        row->edit(QByteArray("Output Name").constData());
        QVERIFY(editor->isHidden());
        row->edit(MxVideoModelItem::mxvideo_column_output);
        QVERIFY(editor->hasFocus());
    }

    // A choice in the profile box must change the row's profile, the texts of the target frame and
    // the target badge together.
    void profileChoiceReachesTheRowAndItsCells()
    {
        const SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
        ShownList list;
        const MxVideoItem* row = list.addRow();
        auto* box = list.part<QComboBox>(row, "listProfileCombox");
        const QWidget* output = list.part(row, "listTarInfoFrm");
        QCOMPARE(textsIn(list.part(row, "listSrcInfoFrm")), (QStringList{"movie.avi", "720*576", "00:01:05"}));

        list.choose(box, "MP4 H.264 720p");
        QCOMPARE(row->profileIndex(), list.profile("MP4 H.264 720p"));
        // The resolution now comes from the profile, no longer from the source's 720*576, while
        // the duration is unchanged.
        QCOMPARE(textsIn(output), (QStringList{"movie.mp4", "1280*720", "00:01:05"}));
        list.choose(box, "MP4 3D Side by Side");
        QVERIFY(shows(row, "videoTargetType", skin.thumb3DTypeImageValue()));
        list.choose(box, "MP3");
        // A sound profile has no frame size, so the resolution disappears from the texts instead
        // of being shown empty.
        QCOMPARE(textsIn(output), (QStringList{"movie.mp3", "00:01:05"}));
        QVERIFY(shows(row, "videoTargetType", skin.thumbAudioTypeImageValue()));
        // The source badge still says 2D, because a profile changes only the output.
        QVERIFY(shows(row, "videoSourceType", skin.thumb2DTypeImageValue()));
    }

    void outputFollowsAnEdit_data()
    {
        QTest::addColumn<int>("type3D");
        QTest::addColumn<QString>("resolution");
        // All three start from the 1920*1080 of the chosen profile. Side by side doubles the width
        // to 3840, top and bottom doubles the height to 2160, and the half width form squeezes
        // both pictures into the original frame.
        QTest::newRow("side by side") << int(Type3D::SideBySide) << "3840*1080";
        QTest::newRow("top and bottom") << int(Type3D::TopBottom) << "1920*2160";
        QTest::newRow("half width") << int(Type3D::SideBySideHalf) << "1920*1080";
    }

    void outputFollowsAnEdit()
    {
        QFETCH(int, type3D);
        QFETCH(QString, resolution);
        ShownList list;
        MxVideoItem* row = list.addRow();
        list.choose(list.part<QComboBox>(row, "listProfileCombox"), "MP4 H.264 1080p");

        // Works on a copy, so the row changes only through updateInputData. That call must report
        // success and refresh the target texts without the widget being built anew by the test.
        CIInput edited = *row->input();
        edited.video3D.outputType = type3D;
        edited.setControlFlag(InputControl::Output3D, true);
        QVERIFY(row->updateInputData(&edited, row->mxCropHelper(), row->mxWatermarkHelper()));
        QCOMPARE(textsIn(list.part(row, "listTarInfoFrm")), (QStringList{"movie.mp4", resolution, "00:01:05"}));
    }

    void trackTexts()
    {
        ShownList list;
        AVFileMediaInfo info = ShownList::mediaInfo();
        // The second stream repeats id 1 and is listed as 0x2. Ids are shown in hexadecimal, so 26
        // becomes 0x1a, and a stream without a language gets no language name in front.
        info.audioStreams = {ShownList::audioStream(1), ShownList::audioStream(1, "fra"), ShownList::audioStream(26)};
        const auto* audio = list.part<QComboBox>(list.addRow("three.avi", info), "listAudioCombox");
        QCOMPARE(entriesOf(audio),
                 (QStringList{"ac3 stereo (0x1)", "French ac3 stereo (0x2)", "ac3 stereo (0x1a)", "No Audio"}));

        // Without a video stream, dropping the sound would leave nothing to convert, so "No Audio"
        // is not offered; the box stays enabled even with its single entry.
        audio = list.part<QComboBox>(list.addRow("song.ac3", soundOnly()), "listAudioCombox");
        QCOMPARE(entriesOf(audio), QStringList{"ac3 stereo (0x1)"});
        QVERIFY(audio->isEnabled());

        // The opposite case: video without sound leaves "No Audio" as the current entry, and the
        // box is disabled.
        info.audioStreams.clear();
        audio = list.part<QComboBox>(list.addRow("silent.avi", info), "listAudioCombox");
        QCOMPARE(audio->currentText(), "No Audio");
        QVERIFY(!audio->isEnabled());

        const ShownList::Dvd dvd = list.addDvd();
        QCOMPARE(list.part<QComboBox>(dvd.lastChapter, "listAudioCombox_3")->currentText(), "Unknown ac3 stereo (0x1)");
        // The pointer is set to the title's own map, so the insert below changes what the row
        // shows.
        QMap<int, CI_AudioInfo>* onDisc = nullptr;
        dvd.firstTitle->getAudioInputsEx(&onDisc);
        // The codec text contains a place marker of QString::arg. It must come out literally and
        // not be filled with one of the other values.
        onDisc->insert(1, {0x80, "Dolby %4", "de"});
        // Even with "xx" as the current language, the name for "de" is still given, as German.
        KvResourceMgr::setCurrentLanguage("xx");
        QCOMPARE(list.part<QComboBox>(dvd.firstTitle, "listAudioCombox_1")->currentText(),
                 "German Dolby %4 2ch (0x80)");
    }

    void audioAndProfileMustSuitEachOther()
    {
        DialogAnswerer user;
        // Answers each message box with OK and counts it, so a refused choice can be told from one
        // that was accepted.
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        ShownList list;
        // A real file with two tones, giving two sound streams to choose from.
        MxVideoItem* row = list.addFile(makeClip(newFolder() + "/two.mkv", {.tones = {440, 880}}), "MP3");
        auto* audio = list.part<QComboBox>(row, "listAudioCombox");
        auto* profile = list.part<QComboBox>(row, "listProfileCombox");
        const QSignalSpy edits(&list.model, &MxVideoModel::editDataChanged);

        list.choose(audio, audio->itemText(1));
        QCOMPARE(row->input()->enabledAudioStream(), 1);
        // MP3 without sound would be an empty output, so the choice is refused. The message
        // appears, the row keeps stream 1, the box goes back to it, and editDataChanged is not
        // sent again.
        list.choose(audio, "No Audio");
        QCOMPARE(user.count("KvMessageBox"), 1);
        QCOMPARE(row->input()->enabledAudioStream(), 1);
        QCOMPARE(audio->currentIndex(), 1);
        QCOMPARE(edits.size(), 1);

        // MKV also holds video, so "No Audio" is accepted and stored as -1. Now the profile is the
        // side that is refused: going back to MP3 brings the second message, and the box returns
        // to MKV.
        list.choose(profile, "MKV");
        list.choose(audio, "No Audio");
        QCOMPARE(row->input()->enabledAudioStream(), -1);
        list.choose(profile, "MP3");
        QCOMPARE(user.count("KvMessageBox"), 2);
        QCOMPARE(profile->currentText(), "MKV");
    }

    void subtitleChoicesAreReportedToTheHost()
    {
        ShownList list;
        AVFileMediaInfo info = ShownList::mediaInfo();
        info.subtitleStreams.resize(2);
        info.subtitleStreams[1].id = 0x21;
        info.subtitleStreams[1].language = "en";
        MxVideoItem* row = list.addRow("movie.vob", info);
        auto* box = list.part<QComboBox>(row, "listSubtitleCombox");
        auto* forced = qobject_cast<QCheckBox*>(cellOf(row, "forceSubtitleCheckBox"));
        const QSignalSpy details(&list.model, &MxVideoModel::editDataChangedDetail);
        const QSignalSpy edits(&list.model, &MxVideoModel::editDataChanged);
        QCOMPARE(box->currentText(), "No Subtitle");

        list.choose(box, "English (0x21)");
        QCOMPARE(details.last(), (QVariantList{list.indexOf(row), 35, 1}));
        // Choosing a subtitle is only reported. The row itself keeps -1 until the host calls
        // setSubtitleTrack.
        QCOMPARE(row->input()->enabledSubtitleStream(), -1);

        // The test takes the host's part here, so that the row really has a subtitle before the
        // forced box is clicked.
        row->setSubtitleTrack(1);
        row->setForceSubtitle(true, false);
        list.click(forced);
        QCOMPARE(details.last(), (QVariantList{list.indexOf(row), 34, 2}));

        // Turning the subtitle off needs no help from the host: the row changes at once, the
        // forced box is cleared and disabled, and no further detail signal is sent.
        list.choose(box, "No Subtitle");
        QCOMPARE(row->input()->enabledSubtitleStream(), -1);
        QVERIFY(!forced->isEnabled() && !forced->isChecked());
        QCOMPARE(details.size(), 2);

        list.choose(box, "English (0x21)");
        // The host can also turn down a reported choice; the box must then go back to "No
        // Subtitle".
        row->setNoSubtitleSel();
        QCOMPARE(box->currentText(), "No Subtitle");
        // Of the three choices made in the box, those handed to the host do not count as edits.
        QCOMPARE(edits.size(), 1);
    }

    void segmentsShowTheirNewNumbers()
    {
        ShownList list;
        const MxTrimItem* trim = list.addTrim(list.addRow(), {{0, 10}, {20, 30}}, false);
        const MxVideoModelItem* segment = trim->item(1);
        // The segment object stays the same while its position changes from second to first, so
        // its texts must be renewed from the new number.
        list.model.moveUp(list.indexOf(segment));
        QCOMPARE(textsIn(list.part(segment, "listSrcInfoFrm_1")).first(), "movie-Segment 1");
        QCOMPARE(textsIn(list.part(segment, "listTarInfoFrm_1")).first(), "movie-Segment 1.mp4");
    }

    void textsAreNeverMarkup()
    {
        // Looks like the start of rich text to Qt, and 300 letters make it far too long for a
        // label, so it also has to be cut and given a tool tip.
        const QString markup = "<h1>" + QString(300, 'w');
        ShownList list;
        MxVideoItem* file = list.addRow(markup + ".avi");
        list.addTrim(file, {{0, 10}}, false);
        MxDownloadItem* download = list.addDownload();
        download->setTitle(markup);
        download->setResolution("<h1>");
        // Goes through the failed state and back, so that the texts of both states are set while
        // the title contains markup.
        download->setDownloadState(MxDownloadItem::Download_Failed);
        download->setDownloadState(MxDownloadItem::Download_Downloading);
        download->setDownloadSpeed("<h1>", "<h1>");
        list.picture();

        int elided = 0;
        for (const QLabel* label : list.view.findChildren<QLabel*>()) {
            // QLabel guesses the format by default, so a label with foreign text must be set to
            // plain text. A tool tip has no such setting, so there the tag has to be escaped.
            QVERIFY(!label->text().contains("<h1>") || label->textFormat() == Qt::PlainText);
            QVERIFY(!label->toolTip().contains("<h1>"));
            // The condition counts as 1 or 0, giving the number of tool tips with the escaped tag.
            // Without the final count, the loop would also pass if no tool tip were set.
            elided += label->toolTip().contains("&lt;h1&gt;");
        }
        QCOMPARE(elided, 3);
    }

    void downloadRunsThroughItsStatesAndBecomesAFileRow()
    {
        ShownList list;
        MxDownloadItem* row = list.addDownload();
        row->setTitle("Holiday");
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
        row->setDuration(3725);
        const QWidget* info = list.part(row, "listIOInfoFrm");
        QCOMPARE(textsIn(info), (QStringList{"Holiday", "01:02:05", "Waiting"}));
        // There is no file to convert yet, so the row cannot be checked until the download has
        // ended.
        QVERIFY(!list.part(row, "listCheckBox")->isEnabled());

        row->setDownloadState(MxDownloadItem::Download_Downloading);
        row->setDownloadSpeed("2 MB/s", "3/10 MB");
        row->setDownloadProgress(30);
        QCOMPARE(textsIn(info).last(), "Downloading (2 MB/s, 3/10 MB Completed)");
        // Tells whether the progress ring has its colour at an angle counted clockwise from the
        // top. fromPolar counts the other way round from the right, hence 90 minus the angle; the
        // probe lies 25 pixels from the centre of the thumbnail.
        const auto ringIsLitAt = [&](double degrees) {
            const QLineF hand = QLineF::fromPolar(25, 90 - degrees);
            const QPoint centre = list.view.viewport()->mapFromParent(list.centreOf(list.part(row, "listThumb")));
            return looksLike(list.picture().pixelColor(centre + hand.p2().toPoint()), QColor(0x4c8dff));
        };
        // 30 percent of 360 degrees is 108, so the ring must be lit at 8 and 100 and dark at 116
        // and 352. The probes keep 8 degrees away from both ends.
        QVERIFY(ringIsLitAt(8) && ringIsLitAt(100));
        QVERIFY(!ringIsLitAt(116) && !ringIsLitAt(352));

        row->setDownloadState(MxDownloadItem::Download_Failed);
        QCOMPARE(textsIn(info).last(), "<span style=\"color: red;\">Download Failed</span>");
        QVERIFY(!ringIsLitAt(8));
        const QSignalSpy retries(&list.view, &MxVideoView::triggerCurItemRetryDownload);
        list.click(list.part(row, "btnRetryDownload"));
        // The button hides at once, which prevents a second press, while the signal may arrive
        // later and is waited for.
        QVERIFY(list.part(row, "btnRetryDownload")->isHidden());
        MX_WAIT_FOR(retries.size() == 1);

        const QSignalSpy typeChanges(&list.view, &MxVideoView::itemTypeChanged);
        row->initVideoItemAfterDownload(makeClip(newFolder() + "/holiday.mkv"), {list.profile()});
        // The same item object turns into a file row. Its parts are looked up again after the
        // signal instead of using the info frame from before.
        MX_WAIT_FOR(typeChanges.size() == 1);
        QCOMPARE(textsIn(list.part(row, "listSrcInfoFrm")), (QStringList{"holiday.mkv", "160*120", "00:00:02"}));
        // The check box can be used now; the row comes out of the download checked, so one click
        // unchecks it.
        list.click(list.part(row, "listCheckBox"));
        QCOMPARE(row->checkState(), Qt::Unchecked);
    }
};

MX_TEST_MAIN(CellsTest)
#include "tst_cells.moc"
