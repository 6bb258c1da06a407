/*
 * Runs the trim action on a one-row list twice, first from the source row and then from a piece of
 * its result. Cancelling must add nothing, the first accepted trim adds one row of pieces, and the
 * second replaces that row.
 */
#include "MxVideoEditor/MxVideoView.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "host/TrimActions.h"
#include "support/DialogAnswerer.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QAction>
#include <QApplication>

using namespace TestSupport;

class TestTrimActions : public QObject
{
    Q_OBJECT

private slots:
    void trimRowIsInsertedAndReplaced()
    {
        Skin::apply();
        MediaList list;
        const auto* actions = new TrimActions(&list);
        MxVideoModel* model = list.model();
        QVERIFY(!actions->trim->isEnabled() && !actions->properties->isEnabled());

        // MKV is set only while the clip is added, then the default comes back. A piece that took
        // the list's current profile instead of its source's would so fail the last check.
        const QModelIndex profile = list.profiles()->indexByName("MKV");
        list.setNewRowProfile(profile);
        list.add({makeClip(newFolder() + "/clip.mp4")});
        MX_WAIT_FOR(model->rowCount() == 1 && !QApplication::activeModalWidget());
        list.setNewRowProfile(list.profiles()->defaultIndex());
        list.view()->setCurrentIndex(model->index(0, 0));

        DialogAnswerer user;
        user.on("MxVideoItemPropertyDlg", press("btnOK"));
        actions->properties->trigger();
        QVERIFY(user.seenTexts().contains("160*120"));

        user.on("MxTrimEditDialog", press(QDialogButtonBox::Cancel));
        actions->trim->trigger();
        QCOMPARE(model->rowCount(), 1);

        user.on("MxTrimEditDialog", [](QDialog* dialog) {
            press("btnPieceNew2")(dialog);
            press(QDialogButtonBox::Ok)(dialog);
        });
        actions->trim->trigger();
        // QPointer turns null when its item is deleted, which shows below that the old row was
        // replaced and not extended.
        const QPointer<MxVideoModelItem> first = list.currentItem();
        QCOMPARE(first->itemCount(), 2);

        // The same answer still applies and adds one more piece: two pieces become three, while
        // the list stays at two rows.
        list.view()->setCurrentIndex(model->itemIndex(first->item(1)));
        actions->trim->trigger();
        QVERIFY(!first);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(list.currentItem()->itemCount(), 3);
        QCOMPARE(list.currentItem()->item(2)->profileIndex(), profile);
    }
};

MX_TEST_MAIN(TestTrimActions)
#include "tst_trimactions.moc"
