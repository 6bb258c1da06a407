/*
 * Tests how the list of videos reacts to edits: moves, removals, merges, trims, extra outputs,
 * profiles and effects, ending with long runs of seeded random edits. A test fills a WatchedList,
 * changes it through the model or a row, and compares row texts, output names or input settings
 * with expected values, while Qt's model tester checks the announced changes. Rows are mostly
 * addressed by position, so the order in which a test adds them matters. Some tests change the
 * list from inside its own signals or destroy owners in an unusual order, to pin down who may
 * touch or free a row and when.
 */
#include "WatchedList.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMergedItem.h"
#include "MxVideoEditor/model/MxWatermarkHelper.h"
#include "support/DialogAnswerer.h"
#include "support/TestMain.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableWidget>

using namespace TestSupport;

namespace {

// Two of the model's steps are only there for subclasses.
struct OpenModel : MxVideoModel
{
    using MxVideoModel::combineRemoveMergeItemIfWhole;
    using MxVideoModel::retrieveNextFocusItem;
};

// "abc" adds the files /a, /b and /c, which are shown as a, b and c, so that the joined texts of
// the root's children read as the row order.
void addLetters(WatchedList& list, const QString& letters)
{
    for (const QChar letter : letters)
        list.add(QString('/') + letter);
}

// The same cuts again, keeping every output that the trim dialog would keep.
MxTrimItem* recut(WatchedList& list, MxTrimItem* old, bool merge)
{
    // The new trim is not in the list yet: editTrimItem puts it in the place of the old one, which
    // must stay alive while its segments are read here and is freed by the caller afterwards.
    auto* trim = new MxTrimItem(&list.model);
    // The trim's own output is kept only if the trim was merged before and still is.
    trim->initFromTrim(old, merge, merge && old->isMerged(), list.profile());
    for (Item* child : old->childItems()) {
        auto* segment = new MxTrimMediaItem(&list.model, trim);
        // Segments have outputs of their own only in a trim that is not merged, so theirs are kept
        // when neither the old nor the new trim is merged. A switch between the two kinds keeps
        // neither the trim's output nor the segments'.
        segment->initFromSegment(qobject_cast<MxTrimMediaItem*>(child), 1, 4, !merge && !old->isMerged(),
                                 list.profile());
        trim->appendItem(segment);
    }
    return trim;
}

// Makes one edit, drawn from the given generator alone, so that a seed repeats the same sequence.
// The picked rows are taken before the edit and may be freed by it.
void editAtRandom(WatchedList& list, QRandomGenerator& random)
{
    MxVideoModel& model = list.model;
    const QList<Item*> rows = rowsBelow(list.root());
    // Null for an empty list. Several picks may give the same row, or a row and one of its
    // ancestors, which the model has to cope with.
    const auto pick = [&] { return rows.isEmpty() ? nullptr : rows[random.bounded(rows.size())]; };
    const auto coin = [&] { return random.bounded(2) == 1; };
    Item* row = pick();
    const QModelIndex index = list.indexOf(row);
    constexpr int MostRows = 40;

    // An empty list can only grow, so the cases after 0 may rely on a row. With more than 40 rows
    // the edit is always a removal, which keeps the tree small enough to be walked after each
    // step.
    switch (!row ? 0 : rows.size() > MostRows ? 1 : random.bounded(16)) {
    case 0:
        // The second name is the one that numbering would give to another "clip", so the two
        // provoke name clashes.
        list.add(coin() ? "/clip.avi" : "/clip(1).avi");
        break;
    case 1:
        // A row offered for focus must have survived the removal.
        if (const Item* focus = list.remove({row, pick(), pick()}))
            QVERIFY(model.isItemValid(focus));
        break;
    case 2:
        coin() ? model.moveUp(index) : model.moveTop(index);
        break;
    case 3:
        coin() ? model.moveDown(index) : model.moveBottom(index);
        break;
    case 4:
    case 5:
        // A new output is the last one of the row; it is given a profile only if the row accepted
        // it.
        if (model.addItemOutput(index))
            list.setProfile(row->activeOutputs()->childItems().last(), list.profile());
        break;
    case 6:
        model.appendMergedItem(list.indexesOf({row, pick()}));
        break;
    case 7:
        // Only rows with an input of their own can be cut.
        if (row->input())
            list.addTrim(row, {{0, 2}, {2, 4}}, coin());
        break;
    case 8:
        if (auto* old = qobject_cast<MxTrimItem*>(row)) {
            // The replaced trim leaves the list but is not freed by the model, so it is deleted
            // here.
            QVERIFY(model.editTrimItem(old, recut(list, old, coin())));
            delete old;
        }
        break;
    case 9:
        coin() ? model.checkIndex(index) : model.uncheckIndex(index);
        break;
    case 10:
        // Both names collide with names that files and trim segments get by themselves.
        rename(row, coin() ? "clip" : "clip-Segment 1");
        break;
    case 11:
        list.setProfile(row, list.profile(coin() ? "MKV" : ""));
        break;
    case 12:
        list.addDvd({2, 0});
        break;
    case 13:
        // The two calls return different row types, so one is cast to the common base to give the
        // conditional a single type. The two tracks of the sheet have equal titles and compete for
        // one output name.
        coin() ? static_cast<Item*>(list.addCue("/clip.wav", {"clip", "clip"})) : list.addBluray({"ubd:/bd/1"});
        break;
    case 14:
        coin() ? model.removeDVDItem(row) : model.removeBDItem(row);
        break;
    default:
        // Reached for the draw of 15: in three of four cases it tries to merge the checked rows,
        // otherwise it empties the list.
        if (int reason = 0; random.bounded(4) > 0)
            model.creatMergeItem(reason);
        else
            model.removeAll();
    }
}

} // namespace

class ListEditingTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsMoveAmongTheirSiblings()
    {
        WatchedList list;
        addLetters(list, "abcde");
        // A persistent index follows its row, so each call below moves b from wherever the last
        // one left it.
        const QPersistentModelIndex b = list.model.index(1, 0);

        // A move answers the new position, or -1 if the row is already at that end. Here b goes
        // from 1 to 2, to 4, stays, goes to 3, to 0, and stays again.
        QCOMPARE(list.model.moveDown(b), 2);
        QCOMPARE(childTexts(list.root()), "a,c,b,d,e");
        QCOMPARE(list.model.moveBottom(b), 4);
        QCOMPARE(list.model.moveDown(b), -1);
        QCOMPARE(list.model.moveUp(b), 3);
        QCOMPARE(childTexts(list.root()), "a,c,d,b,e");
        QCOMPARE(list.model.moveTop(b), 0);
        QCOMPARE(list.model.moveTop(b), -1);
        QCOMPARE(childTexts(list.root()), "b,a,c,d,e");
    }

    // A slot of a change, or an event loop that such a slot runs, may ask for another change. The views cannot follow
    // one change inside another: the inner one is refused, and the outer one ends as announced.
    void aChangeInsideAnotherIsRefused_data()
    {
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("rows");
        const QList<std::pair<const char*, const char*>> outers = {
            {"removal", "a,c,d,e"}, {"move", "a,c,b,d,e"}, {"insertion", "a,b,c,d,e,f"}};
        // Three outer changes with four inner ones give twelve cases. The expected rows depend on
        // the outer change alone, because the refused one must leave no trace.
        for (const auto& [outer, rows] : outers) {
            for (const char* inner : {"move", "removal", "insertion", "clearing"})
                QTest::addRow("%s, then %s", outer, inner) << outer << inner << rows;
        }
    }

    void aChangeInsideAnotherIsRefused()
    {
        QFETCH(QString, outer);
        QFETCH(QString, inner);
        WatchedList list;
        addLetters(list, "abcde");
        // None of the outer changes removes d or e, so both indexes stay valid until the end.
        const QPersistentModelIndex d = list.model.index(3, 0);
        const QPersistentModelIndex e = list.model.index(4, 0);

        bool asked = false;
        // Empty until the slot has run. An empty optional does not equal false, so the comparison
        // below also fails if the inner change was never tried.
        std::optional<bool> innerDone;
        const auto changeInside = [&] {
            // Only the first announcement asks for a change; an inner change that was wrongly let
            // through would otherwise start yet another one from its own signal.
            if (std::exchange(asked, true))
                return;
            Item* focus = nullptr;
            // The model deletes the row when the list does not hold it.
            auto* stray = new MxVideoItem(&list.model, &list.model);
            innerDone = inner == "move"        ? list.model.moveUp(d) >= 0
                        : inner == "removal"   ? list.model.removeIndex(e, focus)
                        : inner == "insertion" ? list.model.rootItem()->insertItemNotify(stray, -1)
                                               : list.model.removeAll();
        };
        // Connected after the letters were added, so that filling the list does not use up the
        // single try.
        connect(&list.model, &MxVideoModel::rowsAboutToBeRemoved, this, changeInside);
        connect(&list.model, &MxVideoModel::rowsAboutToBeMoved, this, changeInside);
        connect(&list.model, &MxVideoModel::rowsAboutToBeInserted, this, changeInside);
        // Counts the end signal that belongs to the outer change: exactly one means that it ended,
        // and that no inner change of the same kind ended with it.
        const QSignalSpy ended(&list.model, outer == "removal" ? SIGNAL(rowsRemoved(QModelIndex, int, int))
                                            : outer == "move"
                                                ? SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int))
                                                : SIGNAL(rowsInserted(QModelIndex, int, int)));

        if (outer == "removal")
            list.remove({list.root()->item(1)});
        else if (outer == "move")
            QCOMPARE(list.model.moveDown(list.model.index(1, 0)), 2);
        else
            list.add("/f");

        QCOMPARE(innerDone, false);
        QCOMPARE(ended.count(), 1);
        QTEST(childTexts(list.root()), "rows");
        QVERIFY(!list.model.isChangingRows());
        // After the outer change the model takes edits again.
        QCOMPARE(list.model.moveTop(e), 0);
    }

    // A host's slot of a change's end may change the rows again, and may delete them all. The change must then touch
    // nothing that it held before its end: the sanitizers see a freed row read.
    void aSlotOfTheEndMayClearTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("end");
        QTest::newRow("two rows removed") << "remove two"
                                          << "rowsRemoved";
        QTest::newRow("a segment removed") << "remove segment"
                                           << "rowsRemoved";
        QTest::newRow("a segment moved") << "move segment"
                                         << "rowsMoved";
        QTest::newRow("a second output added") << "add output"
                                               << "rowsInserted";
        QTest::newRow("one of two outputs removed") << "remove output"
                                                    << "rowsRemoved";
    }

    void aSlotOfTheEndMayClearTheList()
    {
        QFETCH(QString, change);
        QFETCH(QString, end);
        WatchedList list;
        MxVideoModel& model = list.model;
        addLetters(list, "abc");
        Item* file = list.root()->item(0);
        MxTrimItem* trim = list.addTrim(file, {{0, 10}, {10, 30}, {30, 60}}, false);
        if (change == "remove output")
            list.addOutput(file);

        bool cleared = false;
        // The flag is set before the clearing starts, so an end signal that the clearing itself
        // sends does not clear a second time. Signals of other kinds leave the flag alone.
        const auto clearOnce = [&](const QString& signal) {
            if (signal == end && !std::exchange(cleared, true))
                QVERIFY(model.removeAll());
        };
        connect(&model, &MxVideoModel::rowsRemoved, this, [&] { clearOnce("rowsRemoved"); });
        connect(&model, &MxVideoModel::rowsMoved, this, [&] { clearOnce("rowsMoved"); });
        connect(&model, &MxVideoModel::rowsInserted, this, [&] { clearOnce("rowsInserted"); });

        // The trim is the fourth top-level row, after a, b and c. Focus starts on it so that the
        // null expected below proves that the removal reset the pointer, rather than leaving it on
        // a row that the clearing freed.
        Item* focus = list.root()->item(3);
        bool done = false;
        if (change == "remove two") {
            done = model.removeIndexes(list.indexesOf({list.root()->item(1), list.root()->item(2)}), focus);
            QCOMPARE(focus, nullptr);
        } else if (change == "remove segment") {
            done = model.removeIndex(list.indexOf(trim->item(1)), focus);
        } else if (change == "move segment") {
            // The move still answers its position 0, although the row is gone by the time the call
            // returns.
            done = model.moveTop(list.indexOf(trim->item(2))) == 0;
        } else if (change == "add output") {
            done = model.addItemOutput(list.indexOf(file));
        } else {
            done = model.removeIndex(list.indexOf(file->activeOutputs()->item(1)), focus);
        }

        // The change counts as done even though the slot emptied the list before it returned.
        QVERIFY(done);
        QVERIFY(cleared);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.isChangingRows());
        // An insertion after the clearing shows that the model was left in a usable state.
        list.add("/d");
        QCOMPARE(childTexts(list.root()), "d");
    }

    void removalChoosesTheNextFocus_data()
    {
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QString>("focus");
        // The row after the removed ones gets the focus. If none follows, as when d, e and a go,
        // it is the last one left, here c; with no rows left there is no focus. The positions are
        // given out of order on purpose.
        QTest::newRow("middle") << QList{2, 1} << "d";
        QTest::newRow("end") << QList{3, 4, 0} << "c";
        QTest::newRow("all") << QList{0, 1, 2, 3, 4} << "";
    }

    void removalChoosesTheNextFocus()
    {
        QFETCH(QList<int>, removed);
        WatchedList list;
        addLetters(list, "abcde");
        // The rows are looked up before the removal, since positions shift once the first one
        // goes.
        QList<Item*> rows;
        for (const int row : removed)
            rows.append(list.root()->item(row));
        const QPointer<Item> gone = rows.first();

        const Item* focus = list.remove(rows);
        QTEST(focus ? focus->name() : QString(), "focus");
        QCOMPARE(list.model.rowCount(), 5 - removed.size());
        // The guarded pointer is null only once the row is destroyed, so a removal must free its
        // rows and not just detach them.
        QVERIFY(!gone);
    }

    void aGroupGoesWithItsLastChild()
    {
        WatchedList list;
        // The first title has two chapters, held by a container that is the title's only child
        // here.
        Item* dvd = list.addDvd({2, 0, 0});
        Item* chapters = dvd->item(0)->item(0);
        Item* focus = nullptr;
        // Neither the chapter container nor a chapter can be removed by itself. Whole titles can,
        // and the remaining ones keep their numbers.
        QVERIFY(!list.model.removeIndexes(list.indexesOf({chapters, chapters->item(0)}), focus));
        list.remove({dvd->item(1)});
        QCOMPARE(childTexts(dvd), "Title_1,Title_3");

        Item* file = list.add("/a");
        // Three kinds of rows now read the disc: a merged row that also holds two copies of a
        // file, a merged row of titles only, with two outputs, and a trim.
        Item* mixed = list.addMerged({dvd->item(0), file, file});
        list.addOutput(list.addMerged({dvd->item(0), dvd->item(1)}));
        list.addTrim(dvd->item(0), {{0, 5}}, false);
        // Removing the last titles takes the disc's row away too, but the copies in the other rows
        // still need the disc.
        list.remove(childRows(dvd));
        QVERIFY(!list.model.getDVDItem());
        QVERIFY(list.model.haveDVDItemtoConvert() && !list.model.hasBDItem());

        // This removes what was made from the disc wherever it stands: the trim and the
        // titles-only merged row go entirely, while the mixed row loses one part and keeps its two
        // copies of a.
        list.model.removeDVDItem(focus);
        QVERIFY(!list.model.hasDVDItem());
        QCOMPARE(childTexts(list.root()), "a,Merge");
        QCOMPARE(childTexts(mixed), "a,a");
    }

    void aSubclassFindsItsOwnWayToTheFocus()
    {
        WatchedList list;
        addLetters(list, "ab");
        Item* merged = list.addMerged(childRows(list.root()));
        Item* after = list.add("/c");
        QList<Item*> going = childRows(merged);

        Item* focus = nullptr;
        // A member named through the using declaration is still a member of MxVideoModel, so the
        // pointer can be applied to the fixture's plain model without a cast.
        QVERIFY((list.model.*&OpenModel::retrieveNextFocusItem)(going, list.root(), focus));
        // All parts of the merged row are going, so the focus passes to the row after it.
        QCOMPARE(focus, after);
        (list.model.*&OpenModel::combineRemoveMergeItemIfWhole)(going);
        // The list of parts is replaced by the merged row itself, since nothing of it would
        // remain.
        QCOMPARE(going, {merged});
    }

    void severalOutputsGetRowsOfTheirOwn()
    {
        WatchedList list;
        Item* title = list.addDvd({2})->item(0);
        Item* merged = list.addMerged({title, title});

        // The same rules hold for a title, whose output group comes before its chapters, and for a
        // merged row, whose group comes after its parts.
        for (Item* row : {title, merged}) {
            const QString before = childTexts(row);
            Item* second = list.addOutput(row, "MKV");
            QCOMPARE(childTexts(row), row == title ? "Outputs," + before : before + ",Outputs");
            // With several outputs the row itself shows no output name, has no profile and refuses
            // to be given one; those belong to the output rows.
            QVERIFY(outputName(row).isEmpty() && !row->profileIndex().isValid());
            QVERIFY(!list.setProfile(row, list.profile()));
            QCOMPARE(list.model.moveUp(list.indexOf(second)), 0);

            // The group of outputs cannot be removed as a whole, so both outputs are still there.
            list.remove({row->activeOutputs()});
            QCOMPARE(row->outputCount(false), 2);
            // The second output was moved to the top, so this removes the first one. With one
            // output left the group disappears, the row gets the focus, and the MKV profile of the
            // survivor shows on the row again.
            QCOMPARE(list.remove({row->activeOutputs()->item(1)}), row);
            QCOMPARE(childTexts(row), before);
            QCOMPARE(row->profileIndex(), list.profile("MKV"));
            // A row's last output cannot be taken away.
            QVERIFY(!row->activeOutputs()->removeItemNotify(second));
        }
    }

    void mergingCopiesEveryPart()
    {
        WatchedList list;
        Item* file = list.add("/a.avi", mediaInfo(60));
        Item* trim = list.addTrim(list.add("/b.avi"), {{10, 40}, {50, 50.3}}, false);
        // A selection that contains a whole disc is refused.
        QVERIFY(!list.model.appendMergedItem(list.indexesOf({file, list.addDvd({0})})));

        Item* first = list.addMerged({file, trim});
        QCOMPARE(childTexts(first), "a.avi,b-Segment 1,b-Segment 2");
        // The 0.3 second cut counts as its whole source of 100 seconds, so the trimmed length is
        // 60 + 30 + 100 = 190 seconds. The duration adds up the uncut sources: 60 + 100 + 100 =
        // 260 seconds.
        QCOMPARE(shown(first, Item::mxvideo_column_trimmed_length), "00:03:10");
        QCOMPARE(shown(first, Item::mxvideo_column_duration), "00:04:20");
        QCOMPARE(first->profileIndex(), list.profile());
        std::array<const CIInput*, 3> inputs{};
        // With room for too few inputs the call answers the number needed and writes nothing; a
        // second call with enough room fills the array.
        QCOMPARE(first->inputList(inputs.data(), 2), 3);
        QVERIFY(!inputs[0]);
        first->inputList(inputs.data(), 3);
        QCOMPARE(inputs[1]->trimStart, 10);

        // The file takes the output name that the second merged row would get. Row names and
        // output names are numbered apart, so the row is still called Merge(1) while its output
        // becomes Merge(1)(1).mp4.
        rename(file, "Merge(1)");
        Item* second = list.addMerged({first, file});
        QCOMPARE(second->itemCount(), 4);
        QCOMPARE(second->name(), "Merge(1)");
        QCOMPARE(outputName(second), "Merge(1)(1).mp4");

        second->setCheckState(Qt::Unchecked);
        // Merged rows hold copies, so removing the sources leaves the second one in place, and
        // losing a part does not check it again.
        list.remove({file, first, second->item(0)});
        QCOMPARE(second->checkState(), Qt::Unchecked);
    }

    void aProfileThatOneCopyRefusesChangesNone()
    {
        WatchedList list;
        Item* merged = list.addMerged({list.add("/a.avi"), list.add("/b.wav", mediaInfo(100, false))});
        MxWatermarkHelper watermark;
        watermark.m_enabled = true;
        watermark.m_textMode = false;
        watermark.m_imageFile = "/logo.png";
        const CIInput* input = merged->item(0)->input();
        merged->onApplyWatermark2All(input, &watermark);

        // Each value changed here would show in a check below: the extension in the output name,
        // the size in the watermark's rectangle and the layout in the input. One part has no
        // picture and the other does, and a refusal by either must leave both untouched.
        QVERIFY(!list.setProfile(merged, list.addProfile([](MxProfileItem& mine) {
            mine.extension = ".dv";
            mine.width = mine.height = 100;
            mine.output3DType = Type3D::TopBottom;
        })));
        QCOMPARE(outputName(merged), "Merge.mp4");
        QCOMPARE(input->watermark.rect(), QRect(0, 0, 640, 480));
        QCOMPARE(input->output3DType(), Type3D::Off);

        // An accepted profile does reach the input, so the unchanged values above were no
        // accident.
        QVERIFY(list.setProfile(merged, list.profile("MP4 3D Side by Side")));
        QCOMPARE(input->output3DType(), Type3D::SideBySideHalf);
    }

    void thePendingMergedItemStaysOutsideTheTree()
    {
        WatchedList list;
        int reason = 0;
        list.add("/Merge.avi", mediaInfo(), "MP4 H.264 720p");
        // One checked row is not enough for a merge.
        QVERIFY(!list.model.getMergeItem(reason));
        QCOMPARE(reason, MxVideoModel::TooFewRows);

        AVFileMediaInfo stereo = mediaInfo();
        stereo.flags = AVFileMediaInfo::Stereo3D;
        Item* stereoRow = list.add("/s.avi", stereo);
        QVERIFY(!list.model.getMergeItem(reason));
        QCOMPARE(reason, MxVideoModel::StereoSource);

        // An unchecked row takes no part, so the stereo source no longer stands in the way.
        stereoRow->setCheckState(Qt::Unchecked);
        list.addDvd({2, 0});
        // Titles are now represented by their chapters: title 1 gives its two chapters, while
        // title 2 has none and stands for itself.
        list.model.setOnlyTitleOut(false);
        // The spies start before the pending item is built and stay on during its edits. The views
        // do not know this item, so neither building it nor changing it may announce anything.
        QSignalSpy changes(&list.model, &MxVideoModel::dataChanged);
        QSignalSpy insertions(&list.model, &MxVideoModel::rowsAboutToBeInserted);
        Item* merged = list.model.getMergeItem(reason);
        QCOMPARE(childTexts(merged), "Merge.avi,Chapter_1_1,Chapter_1_2,Title_2");
        // The first file already uses Merge.mp4, hence the number. The 720p frame size comes from
        // the profile that only this file was given.
        QCOMPARE(outputName(merged), "Merge(1).mp4");
        QCOMPARE(merged->output(0, true)->frameSize(), QSize(1280, 720));

        qobject_cast<MxMergedItem*>(merged)->addOutput();
        QCOMPARE(qobject_cast<MxMergedItem*>(merged)->moveTop(merged->item(2)), 0);
        QVERIFY(!list.model.isItemValid(merged));
        QCOMPARE(changes.size() + insertions.size(), 0);
    }

    void nothingIsMergedWithAProfileThatACopyRefuses()
    {
        // The default profile is overwritten in place with the MP3 settings, so rows and merged
        // items that start with it ask for sound, which the silent file cannot give.
        WatchedList list;
        *list.profiles.profileByModelIndex(list.profile()) = *list.profiles.profileByModelIndex(list.profile("MP3"));
        const QList<Item*> rows{list.add("/a.avi"), list.add("/silent.avi", mediaInfo(100, true, false))};
        int reason = 0;
        QString error;
        QVERIFY(!list.model.appendMergedItem(list.indexesOf(rows)));
        QVERIFY(!list.model.creatMergeItem(reason, error));
        // A reason of 0 together with an error text means that the choice of rows was fine and the
        // profile was refused.
        QCOMPARE(reason, 0);
        QVERIFY2(error.contains("audio"), qPrintable(error));

        // A string given again tells of this call alone.
        list.model.uncheckIndex(list.indexOf(rows[1]));
        // With one row checked the call fails earlier, for a different reason, and must clear the
        // text left by the last call.
        QVERIFY(!list.model.creatMergeItem(reason, error));
        QCOMPARE(reason, int(MxVideoModel::TooFewRows));
        QCOMPARE(error, QString());
    }

    void segmentsAreNumberedInRowOrder()
    {
        WatchedList list;
        Item* file = list.add("/clip.avi");
        MxTrimItem* trim = list.addTrim(file, {{0, 10}, {10, 30}, {30, 60}}, false);
        // A second trim of the same file gets a numbered base name, so that its segments do not
        // clash with those of the first.
        QCOMPARE(list.addTrim(file, {{0, 1}}, false)->item(0)->name(), "clip(1)-Segment 1");
        QCOMPARE(list.addTrim(list.addDvd({1})->item(0)->item(0)->item(0), {{0, 1}}, true)->name(),
                 "Clip-MOVIE_Chapter_1_1");

        rename(trim->item(1), "mine");
        // The order becomes 30-60, 0-10, 10-30, so the first segment now lasts 30 seconds. Row
        // names and generated output names follow the new positions, while the name given by hand
        // stays with its segment.
        list.model.moveTop(list.indexOf(trim->item(2)));
        QCOMPARE(trim->item(0)->calcConvertTime(), 30);
        QCOMPARE(childTexts(trim), "clip-Segment 1,clip-Segment 2,clip-Segment 3");
        QCOMPARE(childTexts(trim, Item::mxvideo_column_output), "clip-Segment 1.mp4,clip-Segment 2.mp4,mine.mp4");

        list.remove({trim->item(0)});
        // A segment may stand for its trim: the whole trim is replaced, in the same position, and
        // the new one keeps the remaining names because neither of the two is merged.
        QVERIFY(list.model.editTrimItem(trim->item(0), recut(list, trim, false)));
        delete trim;
        QCOMPARE(childTexts(list.root()->item(1), Item::mxvideo_column_output), "clip-Segment 1.mp4,mine.mp4");
    }

    void aMergedTrimHasOneOutputForAllSegments()
    {
        WatchedList list;
        MxTrimItem* trim = list.addTrim(list.add("/clip.avi"), {{0, 30}, {40, 70}}, true);
        // Two cuts of 30 seconds give one minute; the duration counts the 100 second source once
        // for each segment, which is 3:20.
        QCOMPARE(shown(trim, Item::mxvideo_column_trimmed_length), "00:01:00");
        QCOMPARE(shown(trim, Item::mxvideo_column_duration), "00:03:20");
        // Without an array the call just answers how many inputs there are.
        QCOMPARE(trim->inputList(nullptr, 0), 2);
        // The segments share the trim's output, so they have none of their own and offer no check
        // box.
        QCOMPARE(trim->item(0)->outputCount(false), 0);
        QVERIFY(!list.indexOf(trim->item(0)).data(Qt::CheckStateRole).isValid());

        CIInput edited = *trim->sourceInput();
        // False means that the given input equals the present one and nothing was changed.
        QVERIFY(!trim->updateInputData(&edited, nullptr, nullptr));
        edited.video3D.outputType = Type3D::TopBottom;
        edited.SetInputControl(InputControl::Output3D);
        QVERIFY(trim->updateInputData(&edited, nullptr, nullptr));
        // The edit reaches every segment, but each one keeps its own cut, here the start at 40
        // seconds.
        QCOMPARE(trim->item(1)->input()->output3DType(), Type3D::TopBottom);
        QCOMPARE(trim->item(1)->input()->trimStart, 40);

        // Without its control flag the 3D layout is off, although the layout stored in the edited
        // input is still set.
        edited.SetInputControl(0);
        QVERIFY(trim->updateInputData(&edited, nullptr, nullptr));
        QCOMPARE(trim->item(1)->input()->output3DType(), Type3D::Off);
        QCOMPARE(trim->sourceInput()->output3DType(), Type3D::Off);

        QVERIFY(list.model.editTrimItem(trim, recut(list, trim, true)));
        delete trim;
        // The old trim was still alive during the recut, yet the new one takes over its output
        // name without a number.
        QCOMPARE(outputName(list.root()->item(1)), "Clip-clip.mp4");
    }

    void oneProfileForAllListsTheRefusals()
    {
        WatchedList list;
        Item* reference = list.add("/reference.avi");
        Item* silent = list.add("/silent.avi", mediaInfo(100, true, false));
        Item* title = list.addDvd({1})->item(0);
        const Item* second = list.addOutput(title);
        // This merged trim also comes from the silent file, so an MP3 profile has to be refused
        // for it as well.
        const Item* segment = list.addTrim(silent, {{0, 5}}, true, "MP4 3D Side by Side")->item(0);

        QStringList refused;
        DialogAnswerer user;
        // The answer is set up before the profile is applied, because the dialog appears during
        // that call. The names must be read before it is accepted.
        user.on("MxFileCannotConvertDlg", [&](QDialog* dialog) {
            const auto* table = child<QTableWidget>(dialog, "tableErrorFiles");
            for (int row = 0; row < table->rowCount(); ++row)
                refused << table->item(row, 0)->text();
            dialog->accept();
        });
        QSignalSpy told(&list.model, &MxVideoModel::connotmerge);
        // The reference row is left out and keeps its profile. Refused rows keep theirs too, and
        // all of them are reported together, with one signal.
        list.model.applyProfile2All(list.profile("MP3"), reference, nullptr);

        QCOMPARE(refused.join(','), "silent.avi,Clip-silent");
        QCOMPARE(told.size(), 1);
        QCOMPARE(reference->profileIndex(), list.profile());
        QCOMPARE(silent->profileIndex(), list.profile());
        QCOMPARE(segment->input()->output3DType(), Type3D::SideBySideHalf);
        QCOMPARE(second->profileIndex(), list.profile("MP3"));
        // With two outputs the title's first child is the group of outputs, so the chapters are in
        // the second one. They take the profile too.
        QCOMPARE(title->item(1)->item(0)->profileIndex(), list.profile("MP3"));
    }

    void outputsOfADeletedProfileFallBack()
    {
        WatchedList list;
        const QModelIndex mine = list.addProfile([](MxProfileItem& profile) { profile.extension = ".mov"; });
        const Item* file = list.add("/a.avi", mediaInfo(), "Mine");
        const Item* other = list.add("/b.avi", mediaInfo(), "MKV");
        const Item* output = list.addOutput(list.addDvd({1})->item(0), "Mine");

        // Rows that used the deleted profile return to the default one, including an output deep
        // inside a disc, while a row with another profile keeps it.
        list.profiles.deleteUserProfile(mine);
        QCOMPARE(outputName(file), "a.mp4");
        QCOMPARE(outputName(other), "b.mkv");
        QCOMPARE(output->profileIndex(), list.profile());
    }

    void effectsReachEveryPictureAndVolumeOnlyTheTopLevel()
    {
        WatchedList list;
        Item* song = list.add("/a.wav", mediaInfo(100, false));
        const Item* title = list.addDvd({0})->item(0);
        const MxTrimItem* trim = list.addTrim(list.add("/b.avi"), {{0, 5}}, false);
        CIInput edited;
        edited.effectV.contrast = 20;
        edited.effectA.volume = 100;
        list.model.applyEffect2All(&edited, true);

        // Packs contrast and volume into one point, so that a single comparison covers both.
        const auto settings = [](const CIInput* input) {
            return QPoint(input->effectV.contrast, input->effectA.volume);
        };
        // Sound alone has no picture to adjust, so its contrast stays 0. The title lies below the
        // disc and takes the contrast but keeps its volume of 256; the trim is a top-level row and
        // takes both.
        QCOMPARE(settings(song->input()), QPoint(0, 100));
        QCOMPARE(settings(title->input()), QPoint(20, 256));
        QCOMPARE(settings(trim->sourceInput()), QPoint(20, 100));
    }

    // What a trim took after its segments were cut reaches them, even through a recut and into a merged row; what a
    // segment set itself stays, also where it is the value that the segment was cut with.
    void segmentsAreWrittenWithWhatTheirTrimTookLater()
    {
        WatchedList list;
        Item* file = list.add("/a.avi");
        // Set before the trim is made, so both segments are cut with a volume of 200.
        file->input()->effectA.volume = 200;
        MxTrimItem* trim = list.addTrim(file, {{0, 2}, {2, 4}}, true);
        auto* own = qobject_cast<MxTrimMediaItem*>(trim->item(1));
        own->input()->effectA.volume = 64;
        own->input()->rotateFlip.angle = 90;
        // Marks which settings belong to the segment; without the marks the trim's later values
        // would replace them. The first segment marks its crop without changing it, to show that
        // the mark counts and not a difference in value.
        own->holdOwnSettings(MxTrimMediaItem::Sound | MxTrimMediaItem::RotateFlip);
        qobject_cast<MxTrimMediaItem*>(trim->item(0))->holdOwnSettings(MxTrimMediaItem::Crop);
        // Holds the variable by reference, so after the recut it reads the segments of the new
        // trim.
        const auto written = [&trim](int segment) {
            const CIInput input = qobject_cast<MxTrimMediaItem*>(trim->item(segment))->writtenInput();
            return QPoint(input.effectA.volume, input.rotateFlip.angle);
        };
        QCOMPARE(written(0), QPoint(200, 0));

        CIInput edited;
        edited.effectA.volume = 128;
        list.model.applyEffect2All(&edited, true);
        trim->sourceInput()->rotateFlip.angle = 180;
        trim->sourceInput()->crop.setRect({0, 0, 100, 50});
        // The first segment follows the trim in volume and angle, the second keeps its own 64 and
        // 90. With the crop it is the other way round.
        QCOMPARE(written(0), QPoint(128, 180));
        QCOMPARE(written(1), QPoint(64, 90));
        // The values are combined when they are asked for; the segment's stored input still has
        // the volume it was cut with.
        QCOMPARE(trim->item(0)->input()->effectA.volume, 200);
        const auto crop = [&trim](int segment) {
            return qobject_cast<MxTrimMediaItem*>(trim->item(segment))->writtenInput().crop.rect();
        };
        QCOMPARE(crop(0), file->input()->crop.rect());
        QCOMPARE(crop(1), QRect(0, 0, 100, 50));

        // The old trim is owned here from now on, because the variable is about to point to the
        // new one and the replacement does not free the old.
        std::unique_ptr<MxTrimItem> old(trim);
        trim = recut(list, old.get(), true);
        QVERIFY(list.model.editTrimItem(old.get(), trim));
        QCOMPARE(written(0), QPoint(128, 180));
        QCOMPARE(written(1), QPoint(64, 90));
        QCOMPARE(crop(0), file->input()->crop.rect());

        const Item* merged = list.addMerged({trim, file});
        for (const int segment : {0, 1}) {
            // The parts of a merged row are copies with no trim above them, so the combined values
            // must already be in their own inputs.
            const CIInput& copy = *merged->item(segment)->input();
            QCOMPARE(QPoint(copy.effectA.volume, copy.rotateFlip.angle), written(segment));
            QCOMPARE(copy.crop.rect(), crop(segment));
        }
    }

    // The sanitizers are the judges here.
    void rowsAreFreedOnceWhateverGoesFirst()
    {
        auto list = std::make_unique<WatchedList>();
        auto stranger = std::make_unique<QObject>();
        // Created as a child of another object and then placed: the list has to take over the
        // ownership, or the next line would free a listed row.
        const QPointer<Item> placed = list->place(new MxVideoItem(&list->model, stranger.get()));
        stranger.reset();
        QVERIFY(placed);

        const QPointer<Item> heldBack = list->addBluray({"ubd:/bd/1"});
        heldBack->setParent(list->root());
        list->model.rootItem()->removeItemNotify(heldBack);
        // Held outside the list, so this replaced trim outlives the model.
        const std::unique_ptr<MxTrimItem> replaced(list->addTrim(list->add("/a.avi"), {{0, 5}}, false));
        list->model.editTrimItem(replaced.get(), recut(*list, replaced.get(), true));
        const QPointer<Item> merged = list->addMerged({list->root()->item(1), list->root()->item(2)});

        list.reset();
        // The list frees the rows it owns, whatever parent they had before.
        QVERIFY(!placed && !heldBack && !merged);
        // The trim was taken out before the model was destroyed, so changing it now must not reach
        // for the model.
        replaced->setCheckState(Qt::Unchecked);
    }

    void randomEditsKeepTheListSound_data()
    {
        QTest::addColumn<int>("seed");
        // Fixed seeds make a failure repeatable, and the row's name tells which seed it was.
        for (int seed = 1; seed <= 3; ++seed)
            QTest::addRow("%d", seed) << seed;
    }

    void randomEditsKeepTheListSound()
    {
        QFETCH(int, seed);
        QRandomGenerator random(seed);
        WatchedList list;
        // A failed check inside the helper only leaves the helper, so the loop asks for itself
        // whether to stop.
        for (int step = 0; step < 400 && !QTest::currentTestFailed(); ++step) {
            editAtRandom(list, random);

            const bool allChecked = list.model.isAllFirstLevelItemStatus(Qt::Checked);
            const bool noneChecked = list.model.isAllFirstLevelItemStatus(Qt::Unchecked);
            // The two ways of asking for the check state have to agree; an empty list is left out
            // of the comparison.
            if (list.model.rowCount() > 0) {
                QCOMPARE(list.model.isVirtualRootChecked(), allChecked);
                QCOMPARE(list.model.isVirtualRootUnchecked(), noneChecked);
            }

            for (const Item* row : rowsBelow(list.root())) {
                QVERIFY(row->isListed());
                if (!row->activeOutputs())
                    continue;
                // The walk over the tree and the table of reserved names have to agree that each name is used once.
                for (MxMediaOutputItem* output : row->activeOutputs()->outputs()) {
                    // The output is passed along so that its own name does not count as a clash.
                    QVERIFY2(list.root()->checkOutputFileNameUsablity(output, output->fileName()),
                             qPrintable(output->fileName()));
                }
            }
            // These are names that the random edits produce. A base comes back unchanged exactly
            // when no output in the tree uses it; the null says that no output is exempt from the
            // comparison.
            for (const char* base : {"clip", "clip(1)", "clip-Segment 1", "Merge", "MOVIE_Title_1"}) {
                QCOMPARE(list.model.buildUsableOutputBaseName(nullptr, base, ".mp4") == base,
                         list.root()->checkOutputFileNameUsablity(nullptr, QString(base) + ".mp4"));
            }
        }
    }
};

// The test class is declared in a source file, so the moc output is included below to supply its
// meta-object code.
MX_TEST_MAIN(ListEditingTest)
#include "tst_listediting.moc"
