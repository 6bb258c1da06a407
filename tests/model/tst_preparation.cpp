/*
 * Checks how a list of rows is made ready for conversion: which checked outputs are taken, under
 * which file names, for how many seconds, and what makes the list be refused. A typical test
 * builds a WatchedList, registers answers for the dialogs it expects, runs prepare() or
 * createConvertItemList(), and compares the names that targets() reads from the resulting entries.
 * Answers have to be registered first, because the dialogs open inside those calls. The hardware
 * queries of FfmpegWrapper are defined here over two plain variables, so a test can choose the
 * machine.
 */
#include "WatchedList.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "FfmpegWrapper/FfmpegWrapper.h"
#include "Framework/KvProductInfo.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/conversion/MxConvertFileOverwriteDlg.h"
#include "support/DialogAnswerer.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QAbstractButton>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <unistd.h>

using namespace TestSupport;
using Button = QDialogButtonBox;

namespace {

// Names under which DialogAnswerer recognises dialogs; the action registered for a name runs when
// that dialog opens.
constexpr auto OverwriteDialog = "MxConvertFileOverwriteDlg";
constexpr auto TitlesDialog = "MxDVDOnlyTitleConvertDlg";
constexpr auto TooLong = "File path surpass the limitation of system.";

// The machine that the engine reports.
int cudaType = 0; // 0 for none.
// Like cudaType, this changes only inside hardwareEncodersAddOneOption(), which restores both, so
// the other tests run on a machine without hardware encoders.
bool hasAti = false;

// Builds an answer that clicks the named boxes in order and then presses the button. The lambda
// copies its captures because it runs after this function has returned. A click toggles, so the
// boxes must start unticked for this to tick them.
DialogAnswerer::Action tickAndPress(const QStringList& boxes, Button::StandardButton button)
{
    return [=](QDialog* dialog) {
        for (const QString& box : boxes)
            child<QAbstractButton>(dialog, box)->click();
        press(button)(dialog);
    };
}

// The names of the files that converting the entries would write.
QString targets(const WatchedList& list, const QList<QModelIndex>& entries)
{
    QStringList names;
    for (const QModelIndex& entry : entries) {
        const Item* row = list.model.itemByModelIndex(entry);
        // Passing true limits both calls to checked outputs, so n counts among those and not among
        // all outputs of the row.
        for (int n = 0; n < row->outputCount(true); ++n)
            names.append(row->output(n, true)->target.toString().section('/', -1));
    }
    // Entry order, and output order within an entry, survive in the text, so comparing it checks
    // the order as well.
    return names.join(',');
}

// Gives back the bare result and drops the entries and the duration, for tests that expect a
// refusal.
bool tryPrepare(WatchedList& list, const QString& outDir)
{
    QList<QModelIndex> entries;
    double seconds = 0;
    return list.model.createConvertItemList(entries, seconds, nullptr, outDir);
}

} // namespace

// A member of the engine's class, defined here on top of cudaType. C++ allows one definition per
// program, so this test can't be linked together with an object that defines it too.
bool FfmpegWrapper::isCUDASystemSupported()
{
    return cudaType != 0;
}

// Reads the same variable as isCUDASystemSupported(), so the two answers can't contradict each
// other.
int FfmpegWrapper::CUDType()
{
    return cudaType;
}

// Independent of cudaType, so a test can report both kinds of hardware at once.
bool FfmpegWrapper::isATISystemSupported()
{
    return hasAti;
}

// Qt Test runs the private slots as tests, once per row where a slot with the suffix _data
// supplies rows. Lists are built inside the slots, but KvSettings and KvProductInfo are shared by
// all of them, so a value left there reaches later tests.
class PreparationTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The row "for good" below makes the
    // program stop asking about titles; without this reset the rows after it would see no dialog.
    void init() { KvSettings::instance()->setApplicationParam("DVD/onlytitledlgshow", true); }

    // An unchecked row, output or segment must add neither a name nor its time to the list.
    void theListHoldsEveryCheckedEntryOnce()
    {
        WatchedList list;
        Item* file = list.add("/a.avi", mediaInfo(60));
        list.addOutput(file, "MKV");
        list.addOutput(file, "AVI")->setCheckState(Qt::Unchecked);
        list.add("/b.avi")->setCheckState(Qt::Unchecked);
        // Loose segments are outputs of their own. With the first one unchecked, the 3 seconds
        // from 5 to 8 remain.
        list.addTrim(file, {{0, 5}, {5, 8}}, false)->item(0)->setCheckState(Qt::Unchecked);
        // Joined ranges share one output, which lasts 5 + 2 = 7 seconds.
        Item* joined = list.addTrim(file, {{0, 5}, {5, 7}}, true);
        // The merged row lasts 60 + 7 = 67 seconds, although its parts are also converted on their
        // own.
        list.addMerged({file, joined});
        // The track has the same name as the merged row's output, so it must move on to
        // Merge(1).mp4.
        list.addCue("/album.wav", {"Merge"});

        QList<QModelIndex> entries;
        double seconds = 0;
        QVERIFY(list.model.isAllItemsConvertable(nullptr, newFolder()) && list.model.isAllPlugInsCheckOK(nullptr));
        QVERIFY(list.model.createConvertItemList(entries, seconds, nullptr, "/out"));
        QCOMPARE(targets(list, entries), "a.mp4,a.mkv,a-Segment 2.mp4,Clip-a(1).mp4,Merge.mp4,Merge(1).mp4");
        // A row's time counts once for each checked output. The file is written as mp4 and as mkv,
        // hence 2 * 60, and the sum is 297.
        QCOMPARE(seconds, 2 * 60 + 3 + 7 + 67 + 100);
        // The stored target is a full path with a scheme in front; targets() cuts both off.
        QCOMPARE(file->output(1, true)->target.toString(), "ufile:/out/a.mkv");
        QCOMPARE(file->output(1, true)->options.toString(), "-preset veryfast -crf 20");
    }

    void existingFilesAreAskedAbout_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<Button::StandardButton>("button");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("targets");
        const QStringList all{"chkApplyToFollowing"};
        // Yes keeps the wanted names. The folder has no a(2).mp4, so the third row raises no
        // question in any case.
        const QString replaced = "a.mp4,b.mp4,a(2).mp4";
        // No takes the next free number. For a.avi, 1 is taken by a link in the folder and 2 by
        // the third row's output, which leaves 3. For b.avi, 1 is free.
        const QString renamed = "a(3).mp4,b(1).mp4,a(2).mp4";

        QTest::newRow("yes") << QStringList() << Button::Yes << 2 << replaced;
        // The ticked box extends the answer for a.mp4 to b.mp4, so the second question is not
        // asked.
        QTest::newRow("yes to all") << all << Button::Yes << 1 << replaced;
        QTest::newRow("no") << QStringList() << Button::No << 2 << renamed;
        QTest::newRow("no to all") << all << Button::No << 1 << renamed;
    }

    // The folder holds a.mp4 as a file, and a(1).mp4 and b.mp4 as links that lead nowhere.
    // QFile::exists() follows links and reports false for these two, so a check that relies on it
    // alone would replace them without asking.
    void existingFilesAreAskedAbout()
    {
        QFETCH(QStringList, ticked);
        QFETCH(Button::StandardButton, button);
        WatchedList list;
        const QString folder = newFolder();
        writeFile(folder + "/a.mp4", "old");
        // Links whose files have gone are the user's all the same.
        for (const char* name : {"/a(1).mp4", "/b.mp4"})
            QVERIFY(QFile::link(folder + "/gone.mp4", folder + name));
        for (const char* path : {"/a.avi", "/b.avi", "/a(2).avi"})
            list.add(path);

        DialogAnswerer user;
        user.on(OverwriteDialog, tickAndPress(ticked, button));
        QTEST(targets(list, list.prepare(folder)), "targets");
        QTEST(user.count(OverwriteDialog), "questions");
        // The question has to show the full path, not just the file name.
        QVERIFY(user.seenTexts().contains(folder + "/a.mp4"));
    }

    // The box "apply to following" may serve the remaining files of one run, but the next run, or
    // a row prepared by itself, has to ask again. The steps build on each other: each one leaves
    // files behind that the next one collides with.
    void anAnswerLastsForOneListOnly()
    {
        WatchedList list;
        const QString folder = newFolder();
        Item* row = list.add("/clip.avi");
        list.add("/other.avi");
        writeFile(folder + "/clip.mp4", "old");
        DialogAnswerer user;
        user.on(OverwriteDialog, tickAndPress({"chkApplyToFollowing"}, Button::No));

        // Counts how often the row reports a changed output name. A rename during preparation has
        // to reach the view as well as the record.
        int renamesShown = 0;
        connect(row, &Item::videoItemDataChanged, this,
                [&](const char* key) { renamesShown += key == Item::mxvideo_column_output; });
        list.prepare(folder);
        // The name chosen by the first run is now taken too, so the second run must go on to
        // clip(2).mp4.
        writeFile(folder + "/clip(1).mp4", "first result");
        list.prepare(folder);
        QCOMPARE(outputName(row), "clip(2).mp4");
        QCOMPARE(renamesShown, 2);

        writeFile(folder + "/clip(2).mp4", "second result");
        // Registering the dialog again changes the answer from here on.
        user.on(OverwriteDialog, tickAndPress({"chkApplyToFollowing"}, Button::Yes));
        list.prepare(folder);
        // Escape refuses the whole list. Had the yes of the run before still been in force, no
        // dialog would have opened and the list would have been accepted.
        user.on(OverwriteDialog, [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!tryPrepare(list, folder));

        user.on(OverwriteDialog, tickAndPress({"chkApplyToFollowing"}, Button::Yes));
        list.prepare(folder);
        writeFile(folder + "/Merge.mp4", "old");
        // The row from getMergeItem() is prepared directly, outside a list. The yes given to the
        // last list must not answer for it, so the question comes and Cancel refuses the row.
        user.on(OverwriteDialog, press(Button::Cancel));
        int reason = 0;
        QVERIFY(!list.model.getMergeItem(reason)->prepareConvert(folder, nullptr));
    }

    // Each name is a way in which a row can come to read only.mp4, the file that another row would
    // write.
    void aSourceIsNeverATarget_data()
    {
        QTest::addColumn<QString>("reader");
        for (const char* reader : {"file", "spelling", "symbolic link", "hard link", "copy", "segment", "track",
                                   "companion", "pending copy", "watermark", "late arrival"})
            QTest::newRow(reader) << reader;
    }

    // The row only.avi wants to write only.mp4, which some row reads. Converting would destroy the
    // source, so the target must become only(1).mp4 without a question, even after "yes to all".
    // The question about first.mp4 exists to put that yes in force before only.avi is reached.
    void aSourceIsNeverATarget()
    {
        QFETCH(QString, reader);
        WatchedList list;
        const QString folder = newFolder() + "/films";
        const QString precious = makeClip(folder + "/only.mp4");
        const QString alias = newFolder() + "/alias.avi";
        writeFile(folder + "/first.mp4", "old");
        list.add("/first.avi");
        Item* writer = list.add("/only.avi");

        int reason = 0;
        if (reader == "file") {
            // The MKV profile makes this row write only.mkv. As mp4 it would itself hold the name
            // only(1).mp4 and disturb the expected result.
            list.addFile(precious, "MKV");
        } else if (reader == "spelling") {
            // The same file under a path that differs as text, so comparing strings is not enough.
            list.addFile(folder + "/../films//only.mp4", "MKV");
        } else if (reader.endsWith("link")) {
            // Both functions have the same signature and return 0 on success. A hard link can't be
            // resolved to another path, so only the identity of the file on disk shows that the
            // two names belong together.
            QCOMPARE((reader == "hard link" ? ::link : ::symlink)(qPrintable(precious), qPrintable(alias)), 0);
            list.addFile(alias);
        } else if (reader == "track") {
            list.addCue(precious, {"one"});
        } else if (reader == "companion") {
            // Here the writer reads the clip itself, as a second input file beside its main one.
            CIInputFile* audio = createInputFile(InputFileType::CompanionAudio);
            QVERIFY(audio->name.assign(precious));
            writer->input()->AddFile(audio, false);
        } else if (reader == "watermark") {
            // A watermark picture is read during conversion just like a source, so it needs the
            // same protection.
            QVERIFY(writer->input()->watermark.file.assign(precious));
        } else if (reader != "late arrival") {
            // The row is removed again below, which leaves a merged row, a segment, or the result
            // of getMergeItem() as the sole reader of the clip.
            Item* row = list.addFile(precious, "MKV");
            QVERIFY(reader == "copy"      ? list.addMerged({row, row})
                    : reader == "segment" ? list.addTrim(row, {{0, 1}}, false)
                                          : list.model.getMergeItem(reason));
            list.remove({row});
        }

        DialogAnswerer user;
        user.on(OverwriteDialog, [&](QDialog* dialog) {
            // The reader joins while the question about first.mp4 is open. Collecting the sources
            // once, before the first question, would miss it.
            if (reader == "late arrival")
                list.addFile(precious, "MKV");
            tickAndPress({"chkApplyToFollowing"}, Button::Yes)(dialog);
        });
        // Readers add their own targets behind these two, so just the beginning is compared.
        QVERIFY(targets(list, list.prepare(folder)).startsWith("first.mp4,only(1).mp4"));
        // One question, for first.mp4. The protected name is passed over silently.
        QCOMPARE(user.count(OverwriteDialog), 1);
    }

    // The columns are row numbers: whose target exists, and which row is removed while the
    // question about it is open.
    void rowsMayLeaveWhileAQuestionIsOpen_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("leaving");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a row still to come") << 0 << 1 << "a.mp4,c.mp4";
        QTest::newRow("a row already listed") << 1 << 0 << "b.mp4,c.mp4";
        // Nothing is left to ask about, and the list is refused.
        QTest::newRow("the row asked about") << 0 << 0 << "";
    }

    // A dialog runs its own event loop, so rows can be removed before it returns. Code that
    // continues after the answer can't rely on a row or index that it held before the question.
    void rowsMayLeaveWhileAQuestionIsOpen()
    {
        QFETCH(int, asked);
        QFETCH(int, leaving);
        QFETCH(QString, expected);
        WatchedList list;
        const QString folder = newFolder();
        const QList<Item*> rows{list.add("/a.avi"), list.add("/b.avi"), list.add("/c.avi")};
        writeFile(folder + (asked == 0 ? "/a.mp4" : "/b.mp4"), "old");

        DialogAnswerer user;
        // The row goes first and the answer follows, so the yes arrives when the list has already
        // changed.
        user.on(OverwriteDialog, [&](QDialog* dialog) {
            list.remove({rows[leaving]});
            press(Button::Yes)(dialog);
        });
        QList<QModelIndex> entries;
        double seconds = 0;
        QCOMPARE(list.model.createConvertItemList(entries, seconds, nullptr, folder), !expected.isEmpty());
        if (expected.isEmpty())
            return;
        QCOMPARE(targets(list, entries), expected);
        // The row that left takes its time with it.
        QCOMPARE(seconds, 200.0);
    }

    // The row names the disc's root and a title number, not the file 00001.mp4. Comparing source
    // paths would therefore miss the collision, and a file below a listed disc has to be kept even
    // when the user agrees to overwrite.
    void aListedDiscIsNeverWrittenOver()
    {
        WatchedList list;
        const QString root = newFolder();
        writeFile(root + "/BDMV/STREAM/00001.mp4", "the only copy");
        rename(list.addBluray({"ubd:" + root + "/1"})->item(0), "00001");
        DialogAnswerer user;
        user.on(OverwriteDialog, press(Button::Yes));
        QCOMPARE(targets(list, list.prepare(root + "/BDMV/STREAM")), "00001(1).mp4");
    }

    void overlongTargetsAreRefused()
    {
        WatchedList list;
        Item* row = list.add("/a.avi");
        // The length includes the leading slash.
        const auto folder = [](int length, QChar letter) { return '/' + QString(length - 1, letter); };
        // The target adds "/a.mp4", 6 characters. 254 + 6 = 260 is accepted, 255 + 6 = 261 is
        // refused. The folder doesn't exist, and this check doesn't mind.
        QVERIFY(row->isConvertExecutable(list.error, folder(254, 'x')));
        QVERIFY(!row->isConvertExecutable(list.error, folder(255, 'x')));

        // Few enough characters, but too many bytes for the engine's record.
        const QString wide = folder(200, QChar(0x4e2d));
        // The target has 200 + 6 = 206 characters, but each wide letter takes 3 bytes in UTF-8: 1
        // + 199 * 3 + 6 = 604 bytes.
        DialogAnswerer user;
        user.on("KvMessageBox", press(Button::Ok));
        QVERIFY(!row->isConvertExecutable(list.error, wide));
        QCOMPARE(list.error, TooLong);
        // Gives the output a valid target first, so that the last check shows the refused run
        // clearing it. A stale target would point the engine at the earlier folder.
        list.prepare("/out");
        QVERIFY(!tryPrepare(list, wide));
        QVERIFY(user.seenTexts().contains(TooLong));
        QVERIFY(row->output(0, true)->target.isEmpty());

        // It fits the record, but no folder can hold a name of that many bytes.
        rename(row, QString(90, QChar(0x4e2d)));
        // The name takes 90 * 3 + 4 = 274 bytes, and the usual Linux file systems allow 255 per
        // name.
        QVERIFY(!row->isConvertExecutable(list.error, "/out"));
    }

    void anOutputWithoutAProfileStopsTheList()
    {
        WatchedList list;
        // Adds a second output to the row without choosing a profile for it; the row's first
        // output is complete.
        list.model.addItemOutput(list.indexOf(list.add("/a.avi")));
        DialogAnswerer user;
        user.on("KvMessageBox", press(Button::Ok));
        QVERIFY(!tryPrepare(list, "/out"));
        QVERIFY(user.seenTexts().contains("There are items without profile specified."));
    }

    // A refused row is shown in a table and can be exported. The unchecked row has the same defect
    // as the refused one but must not appear, since it wouldn't be converted.
    void refusalsAreListedAndExported()
    {
        WatchedList list;
        list.add("/fine.avi");
        list.add("/<b>é.avi", mediaInfo(100, true, false), "MP3");
        list.add("/unchecked.avi", mediaInfo(100, true, false), "MP3")->setCheckState(Qt::Unchecked);
        const QString file = newFolder() + "/list.txt";

        DialogAnswerer user;
        user.on("QFileDialog", chooseFile(file));
        user.on("MxFileCannotConvertDlg", [](QDialog* dialog) {
            // Read before the buttons are pressed and checked after them. A failed QVERIFY leaves
            // the lambda at once, and the dialog would stay open.
            const QString toolTip = child<QTableWidget>(dialog, "tableErrorFiles")->item(0, 0)->toolTip();
            press("btnExport")(dialog);
            press("btnOK")(dialog);
            QVERIFY(toolTip.contains("&lt;b&gt;"));
        });
        QVERIFY(!list.model.isAllItemsConvertable(nullptr, newFolder()));
        // The export is plain text, one line per row with a tab between name and reason. The name
        // stays unescaped here, while the tooltip has to escape it because Qt may render tooltips
        // as rich text.
        QCOMPARE(readFile(file), "<b>é.avi\t\"<b>é.avi\" doesn't have a audio stream, so it can't be converted with a "
                                 "audio output profile.\n");
    }

    void aFolderThatTakesNoFilesRefusesEveryEntry_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        const QString place = newFolder();
        QTest::newRow("missing") << place + "/missing"
                                 << "does not exist";
        QTest::newRow("a file") << writeFile(place + "/file", "") << "is not a folder";
        // Not even its owner may make files there.
        QTest::newRow("read only") << "/proc/self"
                                   << "Nothing can be written";
    }

    // The fault lies with the folder, yet each checked row gets its own line, so the table has 2
    // lines for 3 rows.
    void aFolderThatTakesNoFilesRefusesEveryEntry()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        WatchedList list;
        list.add("/a.avi");
        list.add("/b.avi");
        list.add("/c.avi")->setCheckState(Qt::Unchecked);

        DialogAnswerer user;
        QStringList refusals;
        user.on("MxFileCannotConvertDlg", [&](QDialog* dialog) {
            const auto* table = child<QTableWidget>(dialog, "tableErrorFiles");
            for (int row = 0; row < table->rowCount(); ++row)
                refusals << table->item(row, 0)->text() + ": " + table->item(row, 1)->text();
            press("btnOK")(dialog);
        });
        QVERIFY(!list.model.isAllItemsConvertable(nullptr, folder));
        // Stops the test before the lines below index into a shorter list.
        QCOMPARE(refusals.size(), 2);
        QVERIFY2(refusals[0].startsWith("a.avi: ") && refusals[1].startsWith("b.avi: "),
                 qPrintable(refusals.join('\n')));
        QVERIFY2(refusals[1].contains(reason) && refusals[1].contains(folder), qPrintable(refusals[1]));
    }

    void theProductCanHideApplyToFollowing_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }

    void theProductCanHideApplyToFollowing()
    {
        QFETCH(bool, shown);
        KvSettings::instance()->setApplicationParam("Edit/OverwriteDlgShowApplyToFollowing", shown);
        // The dialog reads the setting while it is constructed. The setting can therefore be
        // restored before the comparison, whose failure would otherwise leave it switched off for
        // later tests.
        const MxConvertFileOverwriteDlg dialog;
        KvSettings::instance()->setApplicationParam("Edit/OverwriteDlgShowApplyToFollowing", true);
        // The dialog isn't shown, so isVisible() would be false in both rows. isVisibleTo() tells
        // whether the box would appear along with the dialog.
        QCOMPARE(child(&dialog, "chkApplyToFollowing")->isVisibleTo(&dialog), shown);
    }

    void titlesAreConvertedWholeOrAsChapters_data()
    {
        QTest::addColumn<QStringList>("clicked");
        QTest::addColumn<Button::StandardButton>("button");
        QTest::addColumn<QString>("targets");
        QTest::addColumn<int>("questionsInTwoLists");
        // These names don't depend on the answer: title 3 has no chapters, and title 4 has an
        // unchecked one, so just its remaining chapter is written.
        const QString rest = ",Title_3.mp4,Title_3.avi,Chapter_4_2.mp4";
        // Written whole, a title uses its own outputs, so the WebM output of its first chapter is
        // left out. Written as chapters, it is the title's MKV that drops out.
        const QString whole = "Title_1.mp4,Title_1.mkv,Title_2.mp4" + rest;
        const QString chapters = "Chapter_1_1.mp4,Chapter_1_1.webm,Chapter_1_2.mp4,Chapter_2_1.mp4" + rest;

        QTest::newRow("titles") << QStringList() << Button::Ok << whole << 2;
        QTest::newRow("chapters") << QStringList{"chknottitleout"} << Button::Ok << chapters << 2;
        // With the second box ticked the choice is stored, so the second list gives chapters
        // without asking.
        QTest::newRow("for good") << QStringList{"chknottitleout", "chkBoxHide"} << Button::Ok << chapters << 1;
        // Cancel doesn't stop the list. It drops both ticks: titles are written whole, and the
        // next list asks again.
        QTest::newRow("cancelled") << QStringList{"chknottitleout", "chkBoxHide"} << Button::Cancel << whole << 2;
    }

    void titlesAreConvertedWholeOrAsChapters()
    {
        QFETCH(QStringList, clicked);
        QFETCH(Button::StandardButton, button);
        WatchedList list;
        // The numbers are chapters per title: five titles, the third without chapters.
        const Item* dvd = list.addDvd({2, 1, 0, 2, 2});
        list.addOutput(dvd->item(0)->item(0)->item(0), "WebM");
        list.addOutput(dvd->item(0), "MKV");
        list.addOutput(dvd->item(2), "AVI");
        // Below a title comes one row that groups the chapters, hence the two steps down.
        dvd->item(3)->item(0)->item(0)->setCheckState(Qt::Unchecked);
        dvd->item(4)->setCheckState(Qt::Unchecked);

        DialogAnswerer user;
        user.on(TitlesDialog, tickAndPress(clicked, button));
        QTEST(targets(list, list.prepare("/out")).remove("MOVIE_"), "targets");
        // The second run clicks the same boxes and expects the same names, so the boxes must open
        // unticked each time.
        QTEST(targets(list, list.prepare("/out")).remove("MOVIE_"), "targets");
        QTEST(user.count(TitlesDialog), "questionsInTwoLists");
    }

    void aMissingPlugInIsAskedAbout()
    {
        WatchedList list;
        list.addProfile([](MxProfileItem& mine) { mine.videoCodec = "qtv_prores_hq"; });
        list.add("/a.avi", mediaInfo(), "Mine");
        KvProductInfo::setExtendParam("codecDownloadUrl", "https://codecs.example/?a&b");

        DialogAnswerer user;
        user.on("KvMessageBox", press(Button::No));
        // No means that the conversion shouldn't start.
        QVERIFY(!list.model.isAllPlugInsCheckOK(nullptr));
        // The address is placed in HTML, so its ampersand has to be escaped.
        QVERIFY(user.seenTexts().contains("href=\"https://codecs.example/?a&amp;b\""));
        // Yes lets the conversion go on although the plug-in is still absent.
        user.on("KvMessageBox", press(Button::Yes));
        QVERIFY(list.model.isAllPlugInsCheckOK(nullptr));
    }

    void hardwareEncodersAddOneOption_data()
    {
        QTest::addColumn<int>("cuda");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("options");
        const QString nearlyFull(505, 'x');

        // The given options are trimmed before the hardware option is added after one space.
        QTest::newRow("cuda 3") << 3 << "libx264" << -1 << " -b 500k "
                                << "-b 500k -flags2 cudae";
        QTest::newRow("other cuda") << 2 << "libx264" << -1 << ""
                                    << "cuda2";
        QTest::newRow("unsupported codec") << 3 << "mpeg4" << -1 << "-b 500k"
                                           << "-b 500k";
        // 505 characters plus a space and the 13 of the option make 519. The option is left out
        // whole, because a cut one would be a different option.
        QTest::newRow("no room") << 3 << "libx264" << -1 << nearlyFull << nearlyFull;
        // Frame rates are in thousandths: 23976 is enough for this encoder, and 23975 in the next
        // row is not. -1 keeps the rate of the source.
        QTest::newRow("ati") << 0 << "libx264" << 23976 << ""
                             << "-flags2 +atie";
        QTest::newRow("too slow for ati") << 0 << "libx264" << 23975 << ""
                                          << "";
        QTest::newRow("ati at the source's rate") << 0 << "libx264" << -1 << ""
                                                  << "-flags2 +atie";
    }

    // ATI hardware is reported in all rows, so the rows with CUDA also show that CUDA wins and
    // that the two options aren't added together.
    void hardwareEncodersAddOneOption()
    {
        QFETCH(int, cuda);
        QFETCH(QString, codec);
        QFETCH(int, frameRate);
        QFETCH(QString, given);
        // The rollbacks restore the old machine even when a failed check returns early.
        const QScopedValueRollback withCuda(cudaType, cuda);
        const QScopedValueRollback withAti(hasAti, true);
        WatchedList list;
        list.addProfile([&](MxProfileItem& mine) {
            mine.videoCodec = codec;
            mine.frameRate = frameRate;
            mine.extraOptions = given;
        });
        const COOutput* record = list.add("/a.avi", mediaInfo(), "Mine")->output(0, true);

        // Both runs prepare the same row and read the same record. The second must lose the option
        // that the first one added, so the options have to be built from the profile again and not
        // appended to the last result.
        const auto optionsWithControls = [&](const char* shown) {
            KvProductInfo::setExtendParam("showCUDAControls", shown);
            KvProductInfo::setExtendParam("showATIControls", shown);
            list.prepare("/out");
            return record->options.toString();
        };
        QTEST(optionsWithControls("1"), "options");
        QCOMPARE(optionsWithControls("0"), given.trimmed());
    }
};

// A Q_OBJECT class declared in a source file needs its moc output included behind it, in the same
// file.
MX_TEST_MAIN(PreparationTest)
#include "tst_preparation.moc"
