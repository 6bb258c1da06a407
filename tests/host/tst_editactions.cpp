/*
 * Opens the editors through EditActions and TrimActions, changes values in them as a user would,
 * and checks the list's items, the row's labels or the converted files. init() builds a list of
 * two clips with the first as current row, which the actions work on. What happens in a dialog is
 * a handler registered with DialogAnswerer beforehand, since trigger() returns only after the
 * dialog has been dealt with. Volumes are entered in percent but kept on a scale where 256 is
 * unchanged.
 */
#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoConverterManger.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/EditActions.h"
#include "host/MediaList.h"
#include "host/TrimActions.h"
#include "support/DialogAnswerer.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QDir>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>

using namespace TestSupport;

class TestEditActions : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_list.emplace();
        m_actions = new EditActions(&*m_list);
        // Both editors are disabled while the list has no current row.
        QVERIFY(!m_actions->edit->isEnabled() && !m_actions->editClassic->isEnabled());
        m_list->add({makeClip(newFolder() + "/first.mp4"), makeClip(newFolder() + "/second.mp4")});
        // A modal window left over from adding must be gone too, or it would be in the way of the
        // editors that the tests open.
        MX_WAIT_FOR(m_list->model()->rowCount() == 2 && !QApplication::activeModalWidget());
        m_list->view()->setCurrentIndex(m_list->model()->index(0, 0));
    }

    void cleanup() { m_list.reset(); }

    // 50 percent of 256 is 128. Cancel is tried with the box for all rows ticked, and must still
    // leave both volumes at 256.
    void classicEditorWritesBackOnOk_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<bool>("toAll");
        QTest::addColumn<QList<int>>("volumes");
        QTest::newRow("cancel") << QDialogButtonBox::Cancel << true << QList{256, 256};
        QTest::newRow("ok") << QDialogButtonBox::Ok << false << QList{128, 256};
        QTest::newRow("ok, to all") << QDialogButtonBox::Ok << true << QList{128, 128};
    }

    void classicEditorWritesBackOnOk()
    {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(bool, toAll);
        DialogAnswerer user;
        user.on("ClassicEditorDialog", [&](QDialog* dialog) {
            child<QSpinBox>(dialog, "spxOutputVolume")->setValue(50);
            child<QAbstractButton>(dialog, "chkApplyToAll")->setChecked(toAll);
            press(button)(dialog);
        });
        m_actions->editClassic->trigger();
        // QTEST compares with the volumes column of the current data row.
        QTEST(QList({volumeOfRow(0), volumeOfRow(1)}), "volumes");
    }

    // The volume reaches top-level rows only, and a trim row is one: each of its segments is written with it.
    void volumeForAllReachesTheFilesOfATrim_data()
    {
        QTest::addColumn<bool>("merged");
        QTest::addColumn<int>("files");
        QTest::newRow("segments apart") << false << 2;
        QTest::newRow("segments merged") << true << 1;
    }

    void volumeForAllReachesTheFilesOfATrim()
    {
        QFETCH(bool, merged);
        QFETCH(int, files);
        MxVideoModel* model = m_list->model();
        DialogAnswerer user;
        user.on("MxTrimEditDialog", [merged](QDialog* dialog) {
            // The trim gets two segments, which become two files, or one if they are merged.
            // Accepting the dialog adds the trim as a third row.
            press("btnPieceNew2")(dialog);
            if (merged)
                press("chkMerge")(dialog);
            press(QDialogButtonBox::Ok)(dialog);
        });
        (new TrimActions(&*m_list))->trim->trigger();
        QCOMPARE(model->rowCount(), 3);

        user.on("ClassicEditorDialog", [](QDialog* dialog) {
            child<QSpinBox>(dialog, "spxOutputVolume")->setValue(50);
            child<QAbstractButton>(dialog, "chkApplyToAll")->setChecked(true);
            press(QDialogButtonBox::Ok)(dialog);
        });
        // The editor is opened on the second clip, so the trim row can get the volume only through
        // the box for all rows.
        m_list->view()->setCurrentIndex(model->index(1, 0));
        m_actions->editClassic->trigger();

        // The two clips are unticked, so the files written come from the trim alone.
        for (const int row : {0, 1})
            model->itemByModelIndex(model->index(row, 0))->setCheckState(Qt::Unchecked);
        const QDir folder(newFolder());
        QList<QModelIndex> entries;
        double seconds = 0;
        QVERIFY(model->createConvertItemList(entries, seconds, nullptr, folder.path()));
        MxVideoConverterManger manager(nullptr);
        manager.setVideoModel(model);
        manager.setMaxConverterCount(2);
        manager.setConvertItemsList(entries);
        manager.startConvert();
        MX_WAIT_FOR(manager.isConvertFinished());

        const QStringList written = folder.entryList(QDir::Files);
        QCOMPARE(written.size(), files);
        // Half the volume halves the amplitude, from 0.125 to 0.0625. The tolerance of 0.01 is
        // narrow enough to notice a segment that kept the full volume.
        for (const QString& file : written)
            MX_COMPARE_NEAR(toneAt(folder.filePath(file), 0.5).amplitude, 0.0625, 0.01);
    }

    void rowShowsTheTrimmedLength()
    {
        DialogAnswerer user;
        user.on("ClassicEditorDialog", [](QDialog* dialog) {
            // The clip lasts two seconds, so starting at second one leaves one second. A label
            // must read exactly 00:00:01 to count.
            child<QTimeEdit>(dialog, "tmTrimStart")->setTime({0, 0, 1});
            dialog->accept();
        });
        m_actions->editClassic->trigger();

        QStringList texts;
        for (const QLabel* label : m_list->currentItem()->generateWidget()->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains("00:00:01"), qPrintable(texts.join('|')));
    }

    // The first visit opens on the Rotate page, switches to Crop, moves on to the next row and
    // closes. The list's current row must have followed to row 1, and the second visit must open
    // on Crop. The page is noted before any button is pressed, so it is the one the dialog opened
    // with.
    void editDialogResumesWhereItWasLeft()
    {
        QList<int> pages;
        DialogAnswerer user;
        user.on("MxVideoEditDialog", [&pages](QDialog* dialog) {
            pages << static_cast<MxVideoEditDialog*>(dialog)->showPage();
            for (const char* button : {"btnCrop", "btnNext", "btnClose"})
                press(button)(dialog);
        });
        m_actions->edit->trigger();
        QCOMPARE(m_list->currentRow().row(), 1);
        m_actions->edit->trigger();
        QCOMPARE(pages, QList<int>({EditPage::Rotate, EditPage::Crop}));
    }

private:
    int volumeOfRow(int row)
    {
        return m_list->model()->itemByModelIndex(m_list->model()->index(row, 0))->input()->effectA.volume;
    }

    // Optional, so that each test gets a new list. m_actions was given this list's address and
    // must not be used after cleanup() has destroyed it.
    std::optional<MediaList> m_list;
    EditActions* m_actions = nullptr;
};

MX_TEST_MAIN(TestEditActions)
#include "tst_editactions.moc"
