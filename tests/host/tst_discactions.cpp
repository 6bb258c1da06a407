/*
 * Triggers the window's disc actions on small discs made for each test and checks the rows that
 * the list then shows. DialogAnswerer plays the user: its answers must be registered before an
 * action is triggered, because the dialogs come up while trigger() is still running. A later
 * answer for the same kind of dialog replaces the earlier one. Loaded titles and playlists are
 * children of the disc's top-level row.
 */
#include "MxVideoEditor/MxVideoView.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/DialogAnswerer.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMovie>

using namespace TestSupport;

class DiscActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Skin::apply(); }

    void dvdLoadsFromItsFolderOrItsFiles()
    {
        // Two title sets with default contents, so the whole disc gives two rows and the IFO file
        // of the second set gives one.
        const QString root = makeDvd(newFolder() + "/MOVIE", {{}, {}});
        HostWindow window;
        const MxVideoModel* model = window.list()->model();
        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        user.on("MxDVDParserModeDlg", [](QDialog* dialog) {
            // Ticked the first time the dialog is shown, which is why it has been counted only
            // once after all the loads.
            child<QCheckBox>(dialog, "chkBoxHide")->click();
            dialog->accept();
        });
        const auto load = [&](const QString& action, const QString& path) {
            user.on("QFileDialog", chooseFile(path));
            child<QAction>(&window, action)->trigger();
        };

        load("loadDVD", newFolder());
        QVERIFY(user.seenTexts().contains("There is no VIDEO_TS folder"));
        load("loadDVD", root + "/VIDEO_TS");
        QCOMPARE(model->rowCount(model->index(0, 0)), 2);

        // Message boxes are agreed to with Yes from here on. Afterwards the first top-level row
        // has one child instead of two, so the new load has taken the place of the old one.
        user.on("KvMessageBox", press(QDialogButtonBox::Yes));
        load("loadIfoFiles", root + "/VIDEO_TS/VTS_02_0.IFO");
        QCOMPARE(model->rowCount(model->index(0, 0)), 1);
        QCOMPARE(user.count("MxDVDParserModeDlg"), 1);
    }

    void encryptedBlurayIsExplainedOnce()
    {
        const Bluray sold{.clips = {{1, {{.seconds = 11}}}}, .playlists = {{1, {1}}}, .encrypted = true};
        const QString root = makeBluray(newFolder(), sold);
        HostWindow window;
        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        // No such box may appear, but with an answer ready an unexpected one is closed and counted
        // instead of holding up the test.
        user.on("raichMessageBox", press("btnCancel"));
        user.on("QFileDialog", chooseFile(root));
        child<QAction>(&window, "loadBluray")->trigger();

        QCOMPARE(user.count("KvMessageBox"), 1);
        QCOMPARE(user.count("raichMessageBox"), 0);
        QVERIFY2(user.seenTexts().contains("This Blu-ray disc is encrypted and cannot be read."),
                 qPrintable(user.seenTexts()));
        QCOMPARE(window.list()->model()->rowCount(), 0);
    }

    void blurayListingsHaveWorkingRowsAfterEachSwitch()
    {
        // The clip and the playlist have different numbers, so m2ts_7 and Playlist_1 cannot be
        // mistaken for each other.
        const QString root = makeBluray(newFolder(), {.clips = {{7, {{.seconds = 11}}}}, .playlists = {{1, {7}}}});
        HostWindow window;
        window.show();
        MxVideoModel* model = window.list()->model();
        auto* playlists = child<QAction>(&window, "showPlaylists");
        auto* streamFiles = child<QAction>(&window, "showStreamFiles");
        QVERIFY(!streamFiles->isEnabled());

        bool animated = false;
        // Looks at the animation during the first insertion of rows, while trigger() is still
        // loading. Looking after trigger() would be too late to tell whether it ran.
        connect(
            model, &MxVideoModel::rowsInserted, this,
            [&] { animated = child<QLabel>(&window, "labelIcon")->movie()->state() == QMovie::Running; },
            Qt::SingleShotConnection);
        DialogAnswerer user;
        user.on("QFileDialog", chooseFile(root));
        child<QAction>(&window, "loadBluray")->trigger();
        QVERIFY(animated);

        // Switches away from the playlists, back, and away again, so that rows are also checked in
        // a listing that was shown before.
        for (QAction* listing : {streamFiles, playlists, streamFiles}) {
            listing->trigger();
            QCOMPARE(playlists->isChecked(), listing == playlists);
            QCOMPARE(streamFiles->isChecked(), listing == streamFiles);
            // Widgets given to deleteLater() are deleted now, so a leftover of the previous
            // listing cannot pass for the new row's widget.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            const QModelIndex row = model->index(0, 0, model->index(0, 0));
            QCOMPARE(row.data(), listing == playlists ? "Playlist_1" : "m2ts_7");
            const QWidget* widget = window.list()->view()->indexWidget(row);
            QVERIFY(widget);
            const Qt::CheckState before = model->itemByModelIndex(row)->checkState();
            // The click must reach the item now in the model. A widget still tied to an item of
            // the earlier listing would leave this check state as it was.
            widget->findChild<QCheckBox*>()->click();
            QVERIFY(model->itemByModelIndex(row)->checkState() != before);
        }

        model->removeAll();
        QVERIFY(!streamFiles->isEnabled());
    }
};

MX_TEST_MAIN(DiscActionsTest)
#include "tst_discactions.moc"
