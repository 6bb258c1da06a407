/*
 * Works the host's window through its named actions and widgets, and judges a conversion by the
 * job dialog's table, the output folder and the ffmpeg processes still running. init() gives each
 * test a new window and output folder, and cleanup() takes the window down again. A test adds
 * clips with add(), starts them with convert() and then reads the dialog through job(), button()
 * and column(). job() searches the window afresh on each call, so it becomes null once the dialog
 * is gone, and the helpers built on it need an open job.
 */
#include "MxProfile/MxProfileModel.h"
#include "host/HostWindow.h"
#include "host/JobDialog.h"
#include "host/JobTable.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/Conversions.h"
#include "support/DialogAnswerer.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

using namespace TestSupport;

// Converting through the host's window, as its user does.
class ConvertingTest : public QObject
{
    Q_OBJECT

    void add(const QStringList& paths)
    {
        // wait() counts only signals that arrive while it runs, so this also expects adding to end
        // after add() has returned, from the event loop.
        QSignalSpy added(m_window->list()->model(), &MxVideoModel::filesAppended);
        m_window->list()->add(paths);
        QVERIFY(added.wait(Patience));
    }

    void convert() { child<QAction>(m_window.get(), "convert")->trigger(); }
    JobDialog* job() const { return m_window->findChild<JobDialog*>(); }
    QPushButton* button(const QString& name) const { return child<QPushButton>(job(), name); }

    // Reads one column from the top row down through the view's own model, so the texts come in
    // the order of the table. With Qt::ToolTipRole it yields the tooltips instead.
    QStringList column(JobTable::Column column, int role = Qt::DisplayRole) const
    {
        const QAbstractItemModel* table = child<QTableView>(job(), "tblJob")->model();
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->index(row, column).data(role).toString();
        return texts;
    }

    QString states() const { return column(JobTable::StateColumn).join(' '); }

    void closeFinishedJob()
    {
        MX_WAIT_FOR(button("btnCloseJob")->isVisible());
        button("btnCloseJob")->click();
        MX_WAIT_FOR(!job());
    }

    // Leaves the first entry converting and the second waiting, since the limit of one lets no
    // second conversion start beside it. Long clips and a slowed ffmpeg keep that state still
    // while a test presses buttons. Waiting for a child process first makes sure that the
    // conversion is really under way.
    void startSlowJob()
    {
        const Clip clip{.seconds = 300, .size = {32, 32}, .tones = {}};
        add({makeClip(newFolder() + "/a.avi", clip), makeClip(newFolder() + "/b.avi", clip)});
        child<QSpinBox>(m_window.get(), "spinParallelLimit")->setValue(1);
        slowDownFfmpeg();
        convert();
        MX_WAIT_FOR(!ffmpegChildren().isEmpty());
        QCOMPARE(states(), "Converting Waiting");
    }

    // A pointer, so that a test can destroy the window in the middle of a job; the reset() in
    // cleanup() then does nothing.
    std::unique_ptr<HostWindow> m_window;
    QString m_folder;

private slots:
    void initTestCase() { Skin::apply(); }

    void init()
    {
        m_window = std::make_unique<HostWindow>();
        m_window->show();
        // The folder does not exist yet, so output found in it also shows that converting creates
        // it.
        m_folder = newFolder() + "/not yet made";
        child<QLineEdit>(m_window.get(), "edtOutputFolder")->setText(m_folder);
    }

    // Runs after a failed test too, so that a slowed ffmpeg does not reach the next one.
    void cleanup()
    {
        m_window.reset();
        restoreFfmpeg();
    }

    void showsHowEachEntryEnded()
    {
        const QString cut = makeClip(newFolder() + "/cut.ts", {.seconds = 9, .tones = {}});
        add({makeClip(newFolder() + "/whole.mp4"), cut});
        // The clip is cut in half only after the list has read it, so it is accepted as a sound
        // file and fails during the conversion.
        QVERIFY(QFile::resize(cut, QFileInfo(cut).size() / 2));
        convert();

        MX_WAIT_FOR(child<QLabel>(job(), "lblJobSummary")->text() == "1 of 2 finished, 1 failed");
        QCOMPARE(states(), "Finished Failed");
        QCOMPARE(column(JobTable::ProgressColumn).first(), "100");
        QVERIFY(column(JobTable::StateColumn, Qt::ToolTipRole).last().contains("source"));
        // first(1) is a list of the first row's name alone: the failed entry must leave no file
        // behind.
        QCOMPARE(entriesOf(m_folder), column(JobTable::NameColumn).first(1));
        closeFinishedJob();
    }

    // A single row is refused without a job. Each round then adds one clip of two seconds: two
    // rows give 4 s, three give 6 s. The second length would be wrong if the merge still used the
    // rows of the first round.
    void mergesTheRowsThatAreTickedNow()
    {
        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        child<QCheckBox>(m_window.get(), "chkMerge")->setChecked(true);
        add({makeClip(newFolder() + "/a.mp4")});
        convert();
        QVERIFY(user.seenTexts().contains("at least two"));
        QVERIFY(!job());

        for (const int seconds : {4, 6}) {
            add({makeClip(newFolder() + "/more.mp4")});
            // A new folder for each round, so that exactly one file is expected in it.
            m_folder = newFolder();
            child<QLineEdit>(m_window.get(), "edtOutputFolder")->setText(m_folder);
            convert();
            closeFinishedJob();
            QCOMPARE(entriesOf(m_folder).size(), 1);
            MX_COMPARE_NEAR(durationOf(m_folder + '/' + entriesOf(m_folder).first()), seconds, 0.25);
        }
    }

    void mergeThatTheDefaultProfileRefusesSaysWhy()
    {
        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        child<QCheckBox>(m_window.get(), "chkMerge")->setChecked(true);
        add({makeClip(newFolder() + "/a.mp4"), makeClip(newFolder() + "/silent.mp4", {.tones = {}})});
        // The default index stays the same, but the profile behind it takes on the contents of the
        // MP3 one. The silent clip has no sound for such a file, so the refusal must speak of
        // audio and not of the number of rows.
        MxProfileModel* profiles = m_window->list()->model()->profileModel();
        *profiles->profileByModelIndex(profiles->defaultIndex()) =
            *profiles->profileByModelIndex(profiles->indexByName("MP3"));
        convert();
        QVERIFY2(user.seenTexts().contains("default profile"), qPrintable(user.seenTexts()));
        QVERIFY(user.seenTexts().contains("audio"));
        QVERIFY(!user.seenTexts().contains("at least two"));
        QVERIFY(!job());
    }

    void pausesContinuesAndCancels()
    {
        startSlowJob();
        button("btnPauseJob")->click();
        QCOMPARE(states(), "Paused Waiting");
        button("btnContinueJob")->click();
        QCOMPARE(states(), "Converting Waiting");
        button("btnCancelJob")->click();
        // The waiting entry is cancelled along with the running one.
        MX_WAIT_FOR(states() == "Cancelled Cancelled");
        QCOMPARE(entriesOf(m_folder), QStringList());
    }

    void closingDuringAJobIsSafe()
    {
        startSlowJob();
        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::No));
        // close() returns false when the dialog refuses to close, here because the question was
        // answered with No.
        QVERIFY(!job()->close());
        QCOMPARE(states(), "Converting Waiting");
        user.on("KvMessageBox", press(QDialogButtonBox::Yes));
        QVERIFY(job()->close());
        MX_WAIT_FOR(!job());
        QVERIFY(ffmpegChildren().isEmpty());

        convert();
        MX_WAIT_FOR(!ffmpegChildren().isEmpty());
        // The children are looked for straight afterwards, without waiting, so destroying the
        // window must itself have ended them.
        m_window.reset();
        QVERIFY(ffmpegChildren().isEmpty());
        QCOMPARE(entriesOf(m_folder), QStringList());
    }
};

MX_TEST_MAIN(ConvertingTest)
#include "tst_converting.moc"
