/*
 * Calls the helpers beneath the program's windows as a window would: language names, stored
 * settings and folders, disc detection, message boxes, and the profile list with the box that
 * shows it. Answers to a message box are registered with a DialogAnswerer before the call that
 * blocks on the box. The two profile tests build a fresh model apiece and count signals through
 * spies, so that a change which should stay silent is noticed too.
 */
#include "Framework/KvFileUtils.h"
#include "Framework/KvMessageBox.h"
#include "Framework/KvResourceMgr.h"
#include "Framework/KvSettings.h"
#include "MxProfile/MxProfileBox.h"
#include "MxProfile/MxProfileModel.h"
#include "support/DialogAnswerer.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QSignalSpy>

using namespace TestSupport;

class FrameworkTest : public QObject
{
    Q_OBJECT

private slots:
    void languageNames_data();
    void languageNames();
    void settingsAndFoldersStayInTheHomeFolder();
    void aFolderIsNoDrive();
    void messageBoxAnswersTheButtonOrTheEscape();
    void keptProfileIndexesSurviveADeletion();
    void profileBoxReportsOnlyTheUsersChoice();
};

void FrameworkTest::languageNames_data()
{
    QTest::addColumn<QString>("name");
    // The row's tag is itself the input: languageNames() reads it back with currentDataTag(), so a
    // new code needs nothing but a new tag.
    for (const char* code : {"en", "eng", "EN", "en-US"})
        QTest::newRow(code) << "English";
    for (const char* code : {"fr", "fre", "fra"})
        QTest::newRow(code) << "French";
    // Discs name languages in three letters; Qt knows these two only by their two-letter codes.
    for (const char* code : {"no", "nor"})
        QTest::newRow(code) << "Norwegian Bokmal";
    QTest::newRow("tgl") << "Filipino";
    // No language, the undetermined one, the C locale and plain markup must give an empty name
    // rather than an echo of the code.
    for (const char* code : {"", "und", "C", "<b>"})
        QTest::newRow(code) << "";
}

void FrameworkTest::languageNames()
{
    QFETCH(QString, name);
    QCOMPARE(KvResourceMgr::longLanguage(QTest::currentDataTag()), name);
}

void FrameworkTest::settingsAndFoldersStayInTheHomeFolder()
{
    KvSettings* settings = KvSettings::instance();
    QVERIFY(settings->applicationParam("Group/Switch", true).toBool());
    settings->setApplicationParam("Group/Switch", false);
    // The default passed here is still true, so a false answer can only come from the stored
    // value.
    QVERIFY(!settings->applicationParam("Group/Switch", true).toBool());
    QVERIFY(readFile(QDir::homePath() + "/.config/MxVideoEditor/settings.ini").contains("Switch=false"));

    for (const QString& folder : {settings->snapshotDir(), settings->outputTempDir()})
        QVERIFY2(folder.startsWith(QDir::homePath()) && QFileInfo(folder).isDir(), qPrintable(folder));
}

void FrameworkTest::aFolderIsNoDrive()
{
    const QString folder = newFolder();
    // The file is empty and its name is in lower case, so the folder has to be recognised as a DVD
    // by the file's presence and whatever the case.
    writeFile(folder + "/video_ts/video_ts.ifo", "");
    QVERIFY(!KvFileUtils::isCDDriver(folder));
    QCOMPARE(KvFileUtils::getCDVolumeName(folder), QString());
    QVERIFY(KvFileUtils::isDVDDiscInDriver(folder));
    QVERIFY(!KvFileUtils::isBDDiscInDriver(folder));
}

void FrameworkTest::messageBoxAnswersTheButtonOrTheEscape()
{
    using Box = QDialogButtonBox;
    const auto ask = [] { return KvMessageBox::question(nullptr, "Title", "<b>.mp4", Box::Yes | Box::No, Box::No); };
    DialogAnswerer user;

    user.on("KvMessageBox", press(Box::Yes));
    QCOMPARE(ask(), Box::Yes);
    user.on("KvMessageBox", [](QDialog* box) { QTest::keyClick(box, Qt::Key_Return); });
    // Return takes the default button, which ask() sets to No.
    QCOMPARE(ask(), Box::No);

    // Starts as a value other than the expected one, so the comparison below fails if the handler
    // never reaches the label.
    Qt::TextFormat format = Qt::AutoText;
    user.on("KvMessageBox", [&](QDialog* box) {
        format = child<QLabel>(box, "labelMessage")->textFormat();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(ask(), Box::Cancel);
    QCOMPARE(format, Qt::PlainText);

    // A window that closes for good while its box is open takes the box with it, and the box counts as left.
    auto* window = new QWidget;
    user.on("KvMessageBox", [window](QDialog* box) {
        QVERIFY(box->parent() == window);
        // Deferred deletion lets this handler return before the window and its child box are
        // destroyed.
        window->deleteLater();
    });
    QCOMPARE(KvMessageBox::information(window, "Title", "Gone", Box::Ok, Box::Ok, Box::Cancel), Box::Cancel);
}

void FrameworkTest::keptProfileIndexesSurviveADeletion()
{
    MxProfileModel model;
    const QAbstractItemModelTester tester(&model);
    const QSignalSpy deleted(&model, &MxProfileModel::userprofileDelete);
    MxProfileItem profile = *model.profileByModelIndex(model.indexByName("MP3"));
    profile.setName("First");
    const QModelIndex first = model.addUserProfile(profile);
    profile.setName("Second");
    const QModelIndex second = model.addUserProfile(profile);

    QVERIFY(!model.deleteUserProfile(model.defaultIndex()));
    QVERIFY(model.deleteUserProfile(first));
    QVERIFY(!model.deleteUserProfile(first));
    // Added after the deletion, so that the stale index would wrongly find this profile if its
    // place or ID were handed out again.
    model.addUserProfile(profile);

    QCOMPARE(deleted.size(), 1);
    QVERIFY(!model.profileByModelIndex(first));
    QCOMPARE(second.data().toString(), "Second");
    QVERIFY(model.profileByModelIndex(second)->audioOnly);
    // An invalid index carries the internal ID 0, so no item may be filed under that number.
    QVERIFY(!model.modelItemByModelIndexID(int(QModelIndex().internalId())));
}

void FrameworkTest::profileBoxReportsOnlyTheUsersChoice()
{
    MxProfileModel model;
    MxProfileBox box;
    const QSignalSpy chosen(&box, &MxProfileBox::currentItemIndexChanged);
    QVERIFY(box.setProfileModel(&model, model.defaultIndex()));
    box.setCurrentItemIndex(model.indexByName("MP3"));
    QCOMPARE(chosen.size(), 0);

    // One step down from MP3 is M4A. This is the one change that counts as the user's; the profile
    // added next must neither move the choice nor raise the signal.
    QTest::keyClick(&box, Qt::Key_Down);
    model.addUserProfile({});
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(box.currentItemIndex(), model.indexByName("M4A"));
    QCOMPARE(box.count(), model.rowCount());
}

MX_TEST_MAIN(FrameworkTest)
#include "tst_framework.moc"
