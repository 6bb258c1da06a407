/*
 * Drives a tree view of video rows, mostly through a ShownList that joins the view to its model,
 * and checks row geometry, cell widgets, selection, signals and painted pixels. Input goes in as
 * window events, as events sent to the viewport or as direct calls to the view's trigger methods.
 * Delete, move and play requests reach the host's signals through the event loop, so tests wait
 * for them before comparing. Rows and selection start afresh with every ShownList, but zoom,
 * language and skin are shared by the whole process, which makes clean-up and the order of the
 * tests matter.
 */
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/view/RowDrag.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "ShownList.h"
#include "host/Skin.h"
#include "support/MediaChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace TestSupport;

namespace {

// A skin picture with a white top left corner of 4 x 4 pixels.
QString cornered(const QColor& colour)
{
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(colour);
    // The painter is a temporary that ends with this statement, so it has let go of the picture
    // before save() runs.
    QPainter(&picture).fillRect(0, 0, 4, 4, Qt::white);
    // The file name is the same on every call, so pictures used side by side are told apart by
    // their folder alone.
    const QString path = newFolder() + "/picture.png";
    picture.save(path);
    return path;
}

// Sends the turn to the window rather than to the widget, so Qt itself looks up what lies under
// the point and passes the event on as it would in use. The delta of -120 is one notch downwards.
void turnWheelOver(ShownList& list, const QWidget* widget)
{
    const QPoint point = list.centreOf(widget);
    QWheelEvent turn(point, list.view.mapToGlobal(point), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    // Marks the event as one that came from the window system, like the turn of a real wheel.
    QSpontaneKeyEvent::setSpontaneous(&turn);
    qApp->notify(list.view.windowHandle(), &turn);
}

} // namespace

class TreeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Skin::apply(); }

    // Runs after every test and every data row, even a failed one, so a zoom of 1.25 cannot spoil
    // the heights or pixel positions that later tests expect.
    void cleanup() { KvResourceMgr::setZoomDPI(1); }

    // Offers a foreign model first and then the list's own. The row must have its index widget
    // afterwards, since a view that loses its cells on the way would still report the right model.
    void takesOnlyItsOwnKindOfModel()
    {
        ShownList list;
        const MxVideoItem* row = list.addRow();
        QStandardItemModel other;
        list.view.setModel(&other);
        list.view.setModel(&list.model);
        QCOMPARE(list.view.model(), &list.model);
        QVERIFY(list.view.indexWidget(list.indexOf(row)));

        // A view without a model is handed an index of another view's model. It has to ignore both
        // calls instead of selecting or following that index.
        MxVideoView bare;
        bare.triggerItemDelete(list.indexOf(row));
        bare.selectItem(list.indexOf(row));
        QVERIFY(!bare.isItemSelected(list.indexOf(row)));
    }

    void heightsFollowTheLevel_data()
    {
        QTest::addColumn<double>("zoom");
        // Expected heights in the order in which the test measures them: disc, first title, last
        // title, chapters, first chapter, last chapter.
        QTest::addColumn<QList<int>>("open");
        QTest::addColumn<int>("closedTitle");
        QTest::addColumn<int>("closedDisc");
        QTest::newRow("1") << 1.0 << QList<int>{104, 104, 104, 47, 95, 105} << 114 << 114;
        // The figures fit a base height and an extra strip of 10 that are scaled and cut to whole
        // pixels separately. The last chapter is 95 * 1.25 = 118 plus 10 * 1.25 = 12, which makes
        // 130; scaling 105 in one go would give 131. A closed row is likewise 130 + 12 = 142.
        QTest::newRow("1.25") << 1.25 << QList<int>{130, 130, 130, 58, 118, 130} << 142 << 142;
    }

    void heightsFollowTheLevel()
    {
        QFETCH(double, zoom);
        // The zoom has to be set before the list is built, so that rows and widgets are made at
        // this size.
        KvResourceMgr::setZoomDPI(zoom);
        ShownList list;
        const auto [disc, firstTitle, lastTitle, chapters, firstChapter, lastChapter] = list.addDvd();
        const auto height = [&list](const MxVideoModelItem* row) {
            list.picture();
            return list.view.visualRect(list.indexOf(row)).height();
        };

        QTEST((QList<int>{height(disc), height(firstTitle), height(lastTitle), height(chapters), height(firstChapter),
                          height(lastChapter)}),
              "open");
        // The last chapter's row is taller than its widget, 105 against 95 at zoom 1. The widget
        // must keep the plain chapter height and leave the rest of the row to the background.
        QCOMPARE(lastChapter->getItemWidget()->height(), height(firstChapter));
        list.view.collapse(list.indexOf(lastTitle));
        QTEST(height(lastTitle), "closedTitle");
        // Index widgets are real child widgets, so those inside a closed branch have to be hidden
        // or they would stay on top of other rows.
        QVERIFY(!lastChapter->getItemWidget()->isVisible());
        list.view.collapse(list.indexOf(disc));
        QTEST(height(disc), "closedDisc");
    }

    void showsExactlyTheRowsInTheViewport()
    {
        ShownList list;
        // Scrolling by pixels lets rows be cut off at the edges of the viewport, and it makes the
        // scroll value of 1000 below a distance in pixels, not a number of rows.
        list.view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (int count = 0; count < 30; ++count)
            list.addRow();
        // Returns the index of the first row whose widget is wrong, or -1 if there is none. A row
        // that touches the viewport needs a visible widget exactly on its rectangle; a row outside
        // needs a hidden one, whose geometry does not matter.
        const auto misplacedRow = [&list] {
            list.picture();
            for (const MxVideoModelItem* row : list.model.rootItem()->childItems()) {
                const QRect place = list.view.visualRect(list.indexOf(row));
                const QWidget* widget = list.view.indexWidget(list.indexOf(row));
                const bool due = place.intersects(list.view.viewport()->rect());
                if (widget->isVisible() != due || (due && widget->geometry() != place))
                    return row->index();
            }
            return -1;
        };

        QCOMPARE(misplacedRow(), -1);
        list.view.verticalScrollBar()->setValue(1000);
        QCOMPARE(misplacedRow(), -1);
        // A taller viewport brings in rows whose widgets were hidden until now, without any
        // scrolling by the user.
        list.view.resize(900, 1000);
        QCOMPARE(misplacedRow(), -1);
        list.model.moveTop(list.model.index(12, 0));
        QCOMPARE(misplacedRow(), -1);
        MxVideoModelItem* focus = nullptr;
        list.model.removeIndex(list.model.index(11, 0), focus);
        QCOMPARE(misplacedRow(), -1);
    }

    void rowThatComesBackGetsAWorkingWidget()
    {
        ShownList list;
        const ShownList::Dvd dvd = list.addDvd();
        // A QPointer turns null when its widget is destroyed, which is how the wait below notices
        // that the old widget has gone.
        const QPointer<QWidget> oldWidget = dvd.firstTitle->getItemWidget();
        list.model.rootItem()->removeItemNotify(dvd.disc);
        list.model.rootItem()->insertItemNotify(dvd.disc, -1);
        // The view forgets which rows were open once they are removed, so the returned disc must
        // be opened again before its titles can be clicked.
        list.view.expandAll();
        // The old widget is destroyed later, from the event loop. Waiting for that ensures that
        // the click below works on the new widget alone.
        MX_WAIT_FOR(!oldWidget);

        list.click(list.part(dvd.firstTitle, "listCheckBox"));
        QCOMPARE(dvd.firstTitle->checkState(), Qt::Unchecked);
        // One title is now unchecked while the other is still checked, so the new widget of the
        // disc has to show the state in between.
        QCOMPARE(list.part<QCheckBox>(dvd.disc, "listCheckBox")->checkState(), Qt::PartiallyChecked);
    }

    void cellsOutliveTheirItemHarmlessly()
    {
        ShownList list;
        // These plain pointers are used after the items are gone. Removing an item must therefore
        // leave its widget alive until control returns to the event loop, which this test never
        // enters after the removal.
        const QList<QWidget*> widgets = {list.addRow()->getItemWidget(), list.addDownload()->getItemWidget(),
                                         list.addDvd().disc->getItemWidget()};
        const QSignalSpy edits(&list.model, &MxVideoModel::editDataChanged);
        list.model.removeAll();

        KvResourceMgr::setCurrentLanguage("xx");
        for (QWidget* widget : widgets) {
            QVERIFY(!widget->isVisible());
            widget->grab();
            for (QWidget* part : widget->findChildren<QWidget*>()) {
                // The signal is emitted directly, which stands for a choice by the user without
                // opening a popup. The buttons can be clicked although they are hidden, because
                // click() ignores disabled buttons only.
                if (auto* box = qobject_cast<QComboBox*>(part))
                    emit box->activated(0);
                else if (auto* button = qobject_cast<QAbstractButton*>(part))
                    button->click();
            }
        }
        QCOMPARE(edits.size(), 0);
    }

    void buttonsMakeTheirRowCurrentAndAskTheHost_data()
    {
        QTest::addColumn<QString>("button");
        // Signals are held as the text made by SIGNAL(), so that one test body can hand a
        // different signal to QSignalSpy for each data row.
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("remove") << "listRemoveBtn" << QByteArray(SIGNAL(triggerCurItemDelete()));
        QTest::newRow("up") << "listUpBtn" << QByteArray(SIGNAL(triggerCurItemMoveUp()));
        QTest::newRow("down") << "listDownBtn" << QByteArray(SIGNAL(triggerCurItemMoveDown()));
        QTest::newRow("play") << "listThumb" << QByteArray(SIGNAL(triggerCurItemPlay()));
    }

    void buttonsMakeTheirRowCurrentAndAskTheHost()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, signal);
        ShownList list;
        list.addRow();
        const MxVideoItem* row = list.addRow();
        list.addRow();
        // Starts with all rows selected, so the click has to narrow the selection to its own row.
        // With several rows selected currentItem() is invalid, and the host could not tell which
        // row was meant.
        list.view.selectAll();
        const QSignalSpy requests(&list.view, signal);

        list.click(list.part(row, button));
        QCOMPARE(list.view.currentItem(), list.indexOf(row));
        MX_WAIT_FOR(requests.size() == 1);
    }

    void eachRequestReachesTheHostWithItsOwnRow()
    {
        ShownList list;
        const QList<MxVideoModelItem*> rows = {list.addRow(), list.addRow(), list.addRow()};
        QModelIndexList requested;
        // The row is read when the signal arrives, as the host would do it, not when the request
        // is made.
        connect(&list.view, &MxVideoView::triggerCurItemDelete, this, [&] { requested << list.view.currentItem(); });

        list.view.triggerItemDelete(list.indexOf(rows[0]));
        list.view.triggerItemDelete(list.indexOf(rows[1]));
        // Selects a third row while both requests are still waiting. Each request must bring back
        // its own row before it is signalled, or the host would act on this one.
        list.view.selectItem(list.indexOf(rows[2]));
        MX_WAIT_FOR(requested.size() == 2);
        // Sorted because this test checks which rows arrive, not their order.
        std::sort(requested.begin(), requested.end());
        QCOMPARE(requested, list.indexesOf(rows.first(2)));
    }

    // The host acts on the row that is selected when the request arrives, so a request of a row that has gone meanwhile
    // would reach another row.
    void requestOfARowThatLeftIsDropped_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<bool>("cameBack");
        // A row that is taken out and put back at the same place counts as gone too, so comparing
        // the position or the item's address would not be enough to decide whether a request still
        // holds.
        for (const bool cameBack : {false, true}) {
            const char* how = cameBack ? "came back" : "gone";
            QTest::addRow("delete, %s", how) << 0 << cameBack;
            QTest::addRow("move, %s", how) << 1 << cameBack;
            QTest::addRow("play, %s", how) << 2 << cameBack;
        }
    }

    void requestOfARowThatLeftIsDropped()
    {
        QFETCH(int, request);
        QFETCH(bool, cameBack);
        // The two arrays run in parallel: the number in the "request" column picks a trigger here
        // and its matching signal from the next array.
        const std::array triggers = {&MxVideoView::triggerItemDelete, &MxVideoView::triggerItemMoveDown,
                                     &MxVideoView::triggerItemPlayEvent};
        const std::array signals_ = {&MxVideoView::triggerCurItemDelete, &MxVideoView::triggerCurItemMoveDown,
                                     &MxVideoView::triggerCurItemPlay};
        const auto trigger = triggers.at(request);
        const auto signal = signals_.at(request);
        ShownList list;
        // The fourth row is never triggered. It is there so that rows[2] is not the last one,
        // because a request to move the last row down would be refused.
        const QList<MxVideoModelItem*> rows = {list.addRow(), list.addRow(), list.addRow(), list.addRow()};
        QModelIndexList requested;
        connect(&list.view, signal, this, [&] { requested << list.view.currentItem(); });

        std::invoke(trigger, list.view, list.indexOf(rows[0]));
        MxVideoModelItemContainer* root = list.model.rootItem();
        MxVideoModelItem* focus = nullptr;
        // Both branches also check that the removal itself worked; without that, a request could
        // be missing for the wrong reason.
        QVERIFY(cameBack ? root->removeItemNotify(rows[0]) && root->insertItemNotify(rows[0], 0)
                         : list.model.removeIndex(list.indexOf(rows[0]), focus));
        std::invoke(trigger, list.view, list.indexOf(rows[1]));
        // Requests arrive in the order in which they were made: once the last has arrived, so has every other.
        std::invoke(trigger, list.view, list.indexOf(rows[2]));
        MX_WAIT_FOR(requested.contains(list.indexOf(rows[2])));
        // Compared unsorted, so the two remaining requests must also arrive in the order in which
        // they were made.
        QCOMPARE(requested, list.indexesOf(rows.mid(1, 2)));
    }

    // Else a click just before a dialog opened would change the list inside the dialog's event loop.
    void requestIsDroppedOnceADialogHasOpened()
    {
        ShownList list;
        const QList<MxVideoModelItem*> rows = {list.addRow(), list.addRow()};
        QModelIndexList requested;
        connect(&list.view, &MxVideoView::triggerCurItemDelete, this, [&] { requested << list.view.currentItem(); });

        list.view.triggerItemDelete(list.indexOf(rows[0]));
        QDialog dialog;
        dialog.open();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        // A request made while the dialog is open is still delivered. Its arrival also proves the
        // first one dropped, since that was made earlier and would have come before it.
        list.view.triggerItemDelete(list.indexOf(rows[1]));
        MX_WAIT_FOR(!requested.isEmpty());
        QCOMPARE(requested, list.indexesOf({rows[1]}));
    }

    void rowsKeepTheirWidgetsWhenTheColumnsAreSetAgain()
    {
        ShownList list;
        const QList<MxVideoModelItem*> rows = {list.addRow(), list.addDvd().disc};
        list.view.expandAll();
        // The list of columns ends with a null pointer, as it is passed without a length.
        const char* const columns[] = {MxVideoModelItem::mxvideo_column_name, nullptr};
        list.model.setShownColumns(columns);

        list.view.expandAll();
        // Covers a plain row, a disc and a title inside the disc, so nested rows are checked as
        // well as those at the top.
        for (const MxVideoModelItem* row : {rows[0], rows[1], rows[1]->item(0)}) {
            QWidget* widget = list.view.indexWidget(list.indexOf(row));
            QVERIFY(widget);
            // View and item each hold a pointer to the cell, and they have to agree: a widget
            // known to just one of them would no longer follow the row.
            QCOMPARE(widget, row->getItemWidget());
            MX_WAIT_FOR(widget->isVisible());
        }
    }

    void refusesWhatTheRulesForbid()
    {
        ShownList list;
        const ShownList::Dvd dvd = list.addDvd();
        list.picture();
        QVERIFY(!list.part(dvd.firstChapter, "listUpBtn_3")->isEnabled());
        QVERIFY(list.part(dvd.firstChapter, "listDownBtn_3")->isEnabled());
        QVERIFY(!list.part(dvd.lastChapter, "listDownBtn_3")->isEnabled());
        QVERIFY(list.part(dvd.firstChapter, "listRemoveBtn_3")->isHidden());

        // These calls go past the disabled or hidden buttons, so the view has to apply the rules
        // itself. An accepted request makes its row current, which is why an empty selection shows
        // that all five were refused.
        list.view.triggerItemMoveUp(list.indexOf(dvd.firstTitle));
        list.view.triggerItemMoveDown(list.indexOf(dvd.lastTitle));
        list.view.triggerItemDelete(list.indexOf(dvd.firstChapter));
        list.view.triggerItemPlayEvent(list.indexOf(dvd.disc));
        list.view.triggerItemProfileSetting(list.indexOf(dvd.disc));
        QVERIFY(list.view.selectedItems().isEmpty());
    }

    void playingRowPausesOnlyAsTheSoleSelection()
    {
        ShownList list;
        MxVideoItem* row = list.addRow();
        list.addRow();
        row->setPlayState(MxVideoModelItem::Play_Playing);
        const QSignalSpy pauses(&list.view, &MxVideoView::triggerCurItemPause);

        list.view.selectAll();
        list.view.triggerItemPlayEvent(list.indexOf(row));
        QCOMPARE(pauses.size(), 0);
        // The same playing row now stands alone in the selection, and a click on its picture asks
        // for a pause. Before, with two rows selected, the same request had to emit none.
        list.view.selectItem(list.indexOf(row));
        list.click(list.part(row, "listThumb"));
        QCOMPARE(pauses.size(), 1);
    }

    void clicksOnCellsSelectRows()
    {
        ShownList list;
        const QList<MxVideoModelItem*> rows = {list.addRow(), list.addRow(), list.addRow()};
        const QSignalSpy selections(&list.view, &MxVideoView::selectedItemsChanged);
        list.click(list.part(rows[0], "listSrcInfoFrm"));
        list.click(list.part(rows[1], "listSrcInfoFrm"), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(selections.last().first().value<QModelIndexList>(), list.indexesOf(rows.first(2)));
        // With two rows selected there is no single current row, so the index is invalid.
        QVERIFY(!list.view.currentItem().isValid());

        // A click on the check box of a row that is already selected keeps the whole selection. On
        // a row outside the selection, as below, it selects that row alone.
        list.click(list.part(rows[1], "listCheckBox"));
        QCOMPARE(list.view.selectedItems().size(), 2);
        list.click(list.part(rows[2], "listCheckBox"));
        QCOMPARE(list.view.currentItem(), list.indexOf(rows[2]));
    }

    void rightClickAsksForOneMenu()
    {
        ShownList list;
        // The three parts are a combo box, a check box and a plain frame. They treat mouse presses
        // differently, yet each has to lead to one menu request from the view, not to none or two.
        for (const char* name : {"listAudioCombox", "listCheckBox", "listSrcInfoFrm"}) {
            const MxVideoItem* row = list.addRow();
            const QSignalSpy menus(&list.view, &QWidget::customContextMenuRequested);
            list.click(list.part(row, name), Qt::RightButton);
            QCOMPARE(list.view.currentItem(), list.indexOf(row));
            QCOMPARE(menus.size(), 1);
            // The reported position must be in the viewport's coordinates, or indexAt() would find
            // another row or none.
            QCOMPARE(list.view.indexAt(menus.first().first().toPoint()), list.indexOf(row));
        }
    }

    void menuMayRemoveTheRowThatWasPressed()
    {
        ShownList list;
        const QPointer<QWidget> box = list.part(list.addRow(), "listAudioCombox");
        // Plays a host whose menu runs its own event loop and removes the row from there. The
        // right click is still being handled further up the stack, so the code that resumes
        // afterwards must not touch the cell.
        connect(&list.view, &QWidget::customContextMenuRequested, this, [&] {
            QEventLoop menu;
            connect(box, &QObject::destroyed, &menu, &QEventLoop::quit);
            // The timer fires inside menu.exec(), and the destruction of the box then ends that
            // loop.
            QTimer::singleShot(0, &list.model, &MxVideoModel::removeAll);
            menu.exec();
        });
        list.click(box, Qt::RightButton);
        MX_WAIT_FOR(!box);
    }

    void wheelOverAComboBoxScrollsTheList()
    {
        ShownList list;
        for (int count = 0; count < 12; ++count)
            list.addRow();
        const MxVideoModelItem* row = list.model.rootItem()->item(3);

        for (const char* name : {"listAudioCombox", "listProfileCombox"}) {
            // The turn before has moved the list, so it goes back to the top; otherwise a value
            // above 0 would prove nothing about the second box.
            list.view.scrollToTop();
            auto* box = list.part<QComboBox>(row, name);
            turnWheelOver(list, box);
            // A combo box by itself takes a wheel turn as a step to the next entry. The entry has
            // to stay, or scrolling past would change a row's settings unnoticed.
            QCOMPARE(box->currentIndex(), 0);
            QVERIFY(list.view.verticalScrollBar()->value() > 0);
        }
    }

    void reportsDroppedFiles()
    {
        ShownList list;
        list.view.setAcceptDrops(true);
        const QSignalSpy drops(&list.view, &MxVideoView::fileDropped);
        // Sends the drop only if the enter event was accepted, as Qt does. With Shift held and
        // both actions on offer Qt proposes a move, so the view has to change the action to a copy
        // itself.
        const auto dropIsTaken = [&list](const QMimeData& data) {
            const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
            QDragEnterEvent enter({9, 9}, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
            QDropEvent drop({9, 9}, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(list.view.viewport(), &enter);
            if (enter.isAccepted())
                QApplication::sendEvent(list.view.viewport(), &drop);
            // A move would have the file manager delete the user's file.
            return enter.isAccepted() && drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
        };

        QMimeData data;
        data.setText("words");
        QVERIFY(!dropIsTaken(data));
        data.setUrls({QUrl::fromLocalFile("/a b.avi"), QUrl::fromLocalFile("/c.avi"), QUrl("https://a.example/d.avi")});
        QVERIFY(dropIsTaken(data));
        // Local paths arrive decoded, with the blank as a blank. The web address has no local path
        // and leaves an empty string in its place, so the list is as long as the drop.
        QCOMPARE(drops.first().first().toStringList(), (QStringList{"/a b.avi", "/c.avi", ""}));

        list.addRow();
        // The URLs are still in the data. The additional row format alone must make the view
        // refuse it, so a dragged row is never taken for dropped files.
        data.setData(RowDrag::MimeType, "AAAA");
        QVERIFY(!dropIsTaken(data));
        QCOMPARE(drops.size(), 1);
    }

    void dragPayloadIsAHandle()
    {
        ShownList list;
        RowDrag drag;
        const auto earlier = drag.begin(list.addRow());
        MxVideoItem* row = list.addRow();
        const auto latest = drag.begin(row);

        // Four bytes are a number to look up, too short for a 64-bit pointer. So a payload that is
        // out of date yields null instead of the address of a deleted item.
        QCOMPARE(latest->data(RowDrag::MimeType).size(), 4);
        QCOMPARE(drag.item(*latest), row);
        // Beginning a new drag ends the validity of the earlier payload, even though its row still
        // exists.
        QCOMPARE(drag.item(*earlier), nullptr);
        list.model.removeAll();
        QCOMPARE(drag.item(*latest), nullptr);
    }

    void onlyASoleSelectedRowIsDraggedWithItsPicture()
    {
        // The model marks no row as draggable, so only a derived class gets here.
        struct Dragger : MxVideoView
        {
            using MxVideoView::startDrag;
        };
        ShownList list;
        const MxVideoItem* row = list.addRow();
        list.addRow();
        list.picture();
        // The pointer to startDrag() has the type of the base class member, so it can be called on
        // the plain view. The drag is then looked up among the view's children, where it must
        // still exist after startDrag() has returned.
        const auto dragged = [&list] {
            (list.view.*&Dragger::startDrag)(Qt::MoveAction);
            return list.view.findChild<QDrag*>();
        };

        list.view.selectAll();
        QVERIFY(!dragged());
        list.view.selectItem(list.indexOf(row));
        const QDrag* drag = dragged();
        QVERIFY(drag);
        QCOMPARE(drag->mimeData()->formats(), QStringList("item/i-pointer"));
        QCOMPARE(drag->supportedActions(), Qt::MoveAction);
        QCOMPARE(drag->pixmap().size(), row->getItemWidget()->size());
        QCOMPARE(drag->hotSpot(), drag->pixmap().rect().center());
    }

    void indicatorOpensAndClosesItsRow()
    {
        ShownList list;
        const ShownList::Dvd dvd = list.addDvd();
        const QWidget* box = list.part(dvd.disc, "listCheckBox");
        // Half an indentation from the left edge is the middle of the branch area of a top-level
        // row. The height is borrowed from the check box, as the indicator is not a widget of its
        // own.
        const QPoint indicator(list.view.indentation() / 2, list.centreOf(box).y());
        const QModelIndex disc = list.indexOf(dvd.disc);
        QVERIFY(list.view.isExpanded(disc));

        QTest::mouseClick(list.view.windowHandle(), Qt::LeftButton, {}, indicator);
        QVERIFY(!list.view.isExpanded(disc));
        QTest::mouseClick(list.view.windowHandle(), Qt::LeftButton, {}, indicator);
        QVERIFY(list.view.isExpanded(disc));
    }

    // Last, since it changes the skin for good.
    void backgroundsComeFromTheSkin()
    {
        // Joins three pictures into one skin value: the normal state, then the one under the
        // mouse, then the selected one. Gray and black are the same for every level, so only the
        // first colour tells the levels apart.
        const auto states = [](const QColor& normal) {
            return QStringList{cornered(normal), cornered(Qt::gray), cornered(Qt::black)}.join('*');
        };
        SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
        skin.setOpenItemBgImageLV1(states(Qt::red));
        skin.setOpenItemBgImageLV1Border("4,4,4,4");
        skin.setItemBgImageLV2First(states(Qt::green));
        skin.setOpenItemBgImageLV2(states(Qt::blue));
        skin.setOpenItemBgImageLV3(states(Qt::cyan));
        skin.setItemBgImageLV4(states(Qt::magenta));
        skin.setItemBgBottomImage(states(Qt::yellow));
        for (const char* name :
             {"itemBgImageLV2First", "openItemBgImageLV2", "openItemBgImageLV3", "itemBgImageLV4", "itemBgBottomImage"})
            skin.setProperty(QByteArray(name) + "Border", "0,-1,-1,0");

        ShownList list;
        const ShownList::Dvd dvd = list.addDvd();
        // Samples 12 pixels above the bottom of the row by default, which stays clear of the 10
        // pixel strip that makes the last chapter 105 high instead of 95. Passing 0 samples that
        // strip itself.
        const auto colourOf = [&list](const MxVideoModelItem* row, int aboveBottom = 12) {
            return list.picture().pixelColor(1, list.view.visualRect(list.indexOf(row)).bottom() - aboveBottom);
        };
        // With a border of 4 the corner is drawn unscaled: pixel (3,3) is its last white one,
        // while (4,3) and (3,4) already belong to the red edges.
        MX_COMPARE_COLOUR(list.picture().pixelColor(3, 3), Qt::white);
        MX_COMPARE_COLOUR(list.picture().pixelColor(4, 3), Qt::red);
        MX_COMPARE_COLOUR(list.picture().pixelColor(3, 4), Qt::red);
        MX_COMPARE_COLOUR(colourOf(dvd.firstTitle), Qt::green);
        MX_COMPARE_COLOUR(colourOf(dvd.lastTitle), Qt::blue);
        MX_COMPARE_COLOUR(colourOf(dvd.chapters), Qt::cyan);
        MX_COMPARE_COLOUR(colourOf(dvd.lastChapter), Qt::magenta);
        MX_COMPARE_COLOUR(colourOf(dvd.lastChapter, 0), Qt::yellow);

        list.hover(list.part(dvd.firstTitle, "listThumb_1"));
        MX_COMPARE_COLOUR(colourOf(dvd.firstTitle), Qt::gray);
        // The mouse still rests on the row, so this also shows that the selected picture takes
        // precedence over the one for hovering.
        list.view.selectItem(list.indexOf(dvd.firstTitle));
        MX_COMPARE_COLOUR(colourOf(dvd.firstTitle), Qt::black);
    }
};

MX_TEST_MAIN(TreeTest)
#include "tst_tree.moc"
