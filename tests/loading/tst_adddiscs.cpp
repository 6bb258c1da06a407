/*
 * Loads small discs that the tests make themselves into a MxVideoModel and checks the rows,
 * messages and log that come of it. What such discs cannot be is played through the global
 * pretend: the product functions defined here read it, and cleanup() resets it after each test.
 * initTestCase() makes one DVD and one Blu-ray for all tests to share, so a test that removes or
 * alters files works on a copy or on a disc of its own. DiscFixture joins the list, the loading
 * calls and a user who answers the message boxes, since a load opens its dialogs before it
 * returns.
 */
#include "FfmpegWrapper/QFFBDInfoWrapper.h"
#include "FfmpegWrapper/QFFDVDInfoWrapper.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "Framework/KvFileUtils.h"
#include "Framework/KvResourceMgr.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxDiscModes.h"
#include "MxVideoEditor/model/MxVideoModelItemContainer.h"
#include "loading/AddingFixture.h"
#include "support/MediaChecks.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

using namespace TestSupport;

namespace {

// What the discs made for these tests cannot be.
struct Pretence
{
    bool inDrive = false;
    bool ejected = false;
    bool encrypted = false;
    bool stereo = false;
} pretend;

const char* const Length = MxVideoModelItem::mxvideo_column_duration;
// What the shared Blu-ray lists. Playlist 800 runs 8 + 5 = 13 s and stands before playlist 1 with
// 11 s; playlist 2 has only 5 s and is left out.
const QStringList Playlists{"Playlist_800", "Playlist_1"};
// Ordered by number: as text, m2ts_10 would come before m2ts_2.
const QStringList StreamFiles{"m2ts_1", "m2ts_2", "m2ts_10"};

DiscClip clipOf(double seconds, const QList<QColor>& colours = {Qt::red}, const QList<int>& tones = {440})
{
    return {{.seconds = seconds, .colours = colours, .tones = tones}};
}

QStringList filesBelow(const QString& root, const QStringList& patterns = {})
{
    QStringList files;
    for (QDirIterator file(root, patterns, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        files << QDir(root).relativeFilePath(file.next());
    // QDirIterator promises no order. Sorting lets a test that picks files by position, as the one
    // with damaged tables does, pick the same ones on each run.
    files.sort();
    return files;
}

QString copyOf(const QString& root, bool lowerCase = false)
{
    const QString copy = newFolder() + "/Copy";
    // Only the path below the root is put in lower case. The folder stays "Copy", which the tests
    // expect in the names of rows and output files.
    for (const QString& file : filesBelow(root))
        writeFile(copy + '/' + (lowerCase ? file.toLower() : file), readFile(root + '/' + file));
    return copy;
}

QStringList languagesOf(MxVideoModelItem* row)
{
    QStringList texts;
    QMap<int, CI_AudioInfo>* described = nullptr;
    row->getAudioInputsEx(&described);
    const AVFileMediaInfo& info = row->input()->GetMainInput()->mediaInfo;
    // The map is looked up by stream id. An id without an entry gives an empty format name, and
    // trimmed() then drops the space: a title yields "en AC3", a chapter just "en". The row needs
    // an input of its own.
    for (const AVAudioInfo& audio : info.audioStreams)
        texts << (audio.language + ' ' + described->value(audio.id).formatName).trimmed();
    for (const AVSubtitleInfo& subtitle : info.subtitleStreams)
        texts << subtitle.language + " subtitle";
    return texts;
}

struct DiscFixture : AddingFixture
{
    DiscFixture()
    {
        // A box titled "Warning" asks a question and gets replaceAnswer; other boxes are just
        // acknowledged. The handler reads the member when the box opens, so a test may change the
        // answer between two loads. It holds this, so the fixture has to stay where it was built.
        user.on("KvMessageBox", [this](QDialog* box) {
            press(box->windowTitle() == "Warning" ? replaceAnswer : QDialogButtonBox::Ok)(box);
        });
        // Declines the offer of support unless a test registers another answer.
        user.on("raichMessageBox", press("btnCancel"));
    }

    // With ask left at false, the given mode is used and no mode dialog is expected.
    bool loadDVD(const QString& root, int mode = DVDLoadingMode::Parser, bool ask = false) const
    {
        return model->appendDVD(root, false, profiles.defaultIndex(), nullptr, ask, mode);
    }

    bool loadBD(const QString& root, int mode = BDListingMode::Playlists, bool newLoad = true) const
    {
        return model->appendBD(root, false, profiles.defaultIndex(), nullptr, mode, newLoad);
    }

    bool load(const QString& root, bool bluray) const
    {
        // The stream files are listed for a Blu-ray because they need no playlist: the disc of
        // loadMayBeInterrupted() has clips alone.
        return bluray ? loadBD(root, BDListingMode::StreamFiles) : loadDVD(root);
    }

    QDialogButtonBox::StandardButton replaceAnswer = QDialogButtonBox::Yes;
};

} // namespace

bool KvFileUtils::isCDDriver(const QString&)
{
    return pretend.inDrive;
}

bool KvFileUtils::isDVDDiscInDriver(const QString&)
{
    // Depends on ejected alone, whatever inDrive says. A test that plays an ejected disc therefore
    // sets both.
    return !pretend.ejected;
}

bool KvFileUtils::isBDDiscInDriver(const QString&)
{
    return !pretend.ejected;
}

bool QFFDVDInfoWrapper::isEncrypted(int titleId) const
{
    // One encrypted title among several, which must be enough for the whole DVD to be reported.
    return pretend.encrypted && titleId == 1;
}

bool QFFBDInfoWrapper::isBDEncrypted(const QString&) const
{
    return pretend.encrypted;
}

bool QFFBDInfoWrapper::getPlaylistHas3D(PlaylistHandle) const
{
    return pretend.stereo;
}

// The flat source stands in for a stereoscopic one, whose second eye the engine cannot decode.
bool QFFPreviewWrapper::GetFileInfo(const QString& address, AVFileMediaInfo& info,
                                    const std::function<bool()>& canceled)
{
    // An address whose scheme ends in "3d:" is opened under the flat scheme. The comparison below
    // then tells by the changed text whether stereo was asked for.
    const QString flatAddress = QString(address).replace("3d:", ":");
    QImage unused;
    bool taken = false;
    // The small thumbnail is thrown away; the call is made for the media information that it fills
    // in.
    const bool probed = GetFileInfoAndThumbnail(flatAddress, info, {16, 16}, unused, taken, canceled);
    if (flatAddress != address)
        info.flags |= AVFileMediaInfo::Stereo3D;
    return probed;
}

class AddDiscsTest : public QObject
{
    Q_OBJECT

    static void addBothKinds()
    {
        QTest::addColumn<bool>("bluray");
        QTest::newRow("DVD") << false;
        QTest::newRow("Blu-ray") << true;
    }

    QString m_dvd;
    QString m_bluray;
    QUrl m_openedUrl;

public slots:
    // Public, because Qt Test runs private slots as tests, and a slot, because QDesktopServices
    // calls it by name.
    void openUrl(const QUrl& url) { m_openedUrl = url; }

private slots:
    void initTestCase()
    {
        // Blue comes at the end only, so the thumbnail of the second chapter can be told from the
        // red beginning. The two tones give two audio streams.
        DiscClip film = clipOf(4, {Qt::red, Qt::red, Qt::blue}, {440, 880});
        film.subtitles = {{1, 2}};
        // The second title set continues the numbering of the first. Title 1 has 4 s, title 2 has
        // 0.5 s, title 3 has 2 s and title 4 has 2 + 0.5 + 3 = 5.5 s. Title 2 and the middle
        // chapter of title 4 are there to be left out as too short.
        m_dvd = makeDvd(newFolder() + "/MOVIE",
                        {{.titles = {{.clips = {film}, .chapters = {2}}}, .languages = {"en", "fr"}},
                         {.titles = {{{clipOf(0.5)}}, {{clipOf(2)}}, {{clipOf(2), clipOf(0.5), clipOf(3)}}}}});

        // The same clip, made longer: playlist 1 consists of it alone and is listed with 11 s,
        // while the 5 s of playlist 2 are too few.
        film.clip.seconds = 11;
        m_bluray =
            makeBluray(newFolder() + "/FILM", {.clips = {{1, film}, {2, clipOf(5)}, {10, clipOf(8, {Qt::green})}},
                                               .playlists = {{1, {1}}, {2, {2}}, {800, {10, 2}}}});
    }

    // Runs after each row of a table as well, and also when a check has failed, so no pretence
    // reaches the next test.
    void cleanup() { pretend = {}; }

    void dvdGivesTitlesAndChapters_data()
    {
        QTest::addColumn<bool>("thumbnails");
        QTest::newRow("with thumbnails") << true;
        QTest::newRow("without") << false;
    }

    void dvdGivesTitlesAndChapters()
    {
        QFETCH(bool, thumbnails);
        const ScopedParam titles("isShowTitleThumbnail", QString::number(thumbnails));
        const ScopedParam chapters("isShowChapterThumbnail", QString::number(thumbnails));
        DiscFixture list;
        // The final slash must not leave the row without a name: it is still called MOVIE.
        QVERIFY(list.loadDVD(m_dvd + '/'));

        MxVideoModelItem* dvd = list.row(0);
        QCOMPARE(dvd->name(), "MOVIE");
        // The names keep the numbers of the disc, so leaving out title 2 makes a gap instead of
        // renumbering 3 and 4.
        QCOMPARE(columnOf(dvd, MxVideoModelItem::mxvideo_column_output),
                 QStringList({"MOVIE_Title_1.mp4", "MOVIE_Title_3.mp4", "MOVIE_Title_4.mp4"}));
        // The 5.5 s of title 4 count as 5.
        QCOMPARE(columnOf(dvd, Length), QStringList({"00:00:04", "00:00:02", "00:00:05"}));
        QCOMPARE(languagesOf(dvd->item(0)), QStringList({"en AC3", "fr AC3", "en subtitle"}));

        // Between a title and its chapters lies one more level: title 1, its container, then the
        // second chapter.
        MxVideoModelItem* second = dvd->item(0)->item(0)->item(1);
        QCOMPARE(languagesOf(second), QStringList({"en", "fr", "en subtitle"}));
        // Holds in both rows of the table: blue if thumbnails are wanted, and not blue if they are
        // not.
        QCOMPARE(looksLike(colourAt(second->thumbnail()), Qt::blue), thumbnails);
        // A title of a single chapter gets no chapter rows.
        QCOMPARE(dvd->item(1)->itemCount(), 0);
        // The chapter of 0.5 s is missing, and the third keeps its number.
        QCOMPARE(columnOf(dvd->item(2)->item(0)), QStringList({"Chapter_4_1", "Chapter_4_3"}));
        QCOMPARE(columnOf(dvd->item(2)->item(0), Length), QStringList({"00:00:02", "00:00:03"}));
    }

    void discsAreFoundInLowerCaseAndWithoutFinalSeparator()
    {
        DiscFixture list;
        // The copy has its folders and files in lower case, and copyOf() returns a path with no
        // slash at its end.
        QVERIFY(list.loadDVD(copyOf(m_dvd, true)));
        QCOMPARE(list.row(0)->itemCount(), 3);
        QVERIFY(list.loadBD(copyOf(m_bluray, true)));
        QCOMPARE(columnOf(list.row(1)), Playlists);
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        QCOMPARE(columnOf(list.row(1)), StreamFiles);
    }

    void dvdIsOnlyReplacedWhenTheUserAgrees()
    {
        DiscFixture list;
        const auto loadIfos = [&](const QStringList& files) {
            return list.model->appendDVDIfos(files, false, list.profiles.defaultIndex(), nullptr, false, 1);
        };
        // A bare file name tells nothing of the folder and is refused.
        QVERIFY(!loadIfos({"VTS_01_0.IFO"}));
        // Backslashes have to work as separators. Only the named title set is loaded, so the row
        // holds Title_1 alone.
        QVERIFY(loadIfos({QString(m_dvd + "/VIDEO_TS/VTS_01_0.IFO").replace('/', '\\')}));

        list.replaceAnswer = QDialogButtonBox::No;
        QVERIFY(!list.loadDVD(m_dvd));
        list.replaceAnswer = QDialogButtonBox::Yes;
        // The user now agrees to the replacement but cancels the choice of mode. The old row must
        // survive that too, so it may go only after both answers.
        list.user.on("MxDVDParserModeDlg", press(QDialogButtonBox::Cancel));
        QVERIFY(!list.loadDVD(m_dvd, DVDLoadingMode::Parser, true));
        QCOMPARE(columnOf(list.row(0)), QStringList{"Title_1"});

        // Registered again for the same dialog, so this answer takes the place of the cancelling
        // one.
        list.user.on("MxDVDParserModeDlg", [](QDialog* dialog) {
            child<QRadioButton>(dialog, "radNavMode")->click();
            child<QCheckBox>(dialog, "chkBoxHide")->click();
            press(QDialogButtonBox::Ok)(dialog);
        });
        QVERIFY(list.loadDVD(m_dvd, DVDLoadingMode::Parser, true));
        QCOMPARE(list.model->rowCount(), 1);
        // The mode chosen in the dialog wins over the Parser that was passed. The navigator lists
        // the longest title first: 5 s, 4 s, then 2 s.
        QCOMPARE(columnOf(list.row(0)), QStringList({"Title_4", "Title_1", "Title_3"}));
        // The choice and the wish not to be asked again are kept in the settings.
        QCOMPARE(KvSettings::instance()->applicationParam("DVD/DVDLoadingMode").toInt(), DVDLoadingMode::Navigator);
        QVERIFY(!KvSettings::instance()->applicationParam("DVD/ShowModeSel", true).toBool());
    }

    void dvdLogListsEveryTitle()
    {
        QDir logFolder(KvResourceMgr::testOutputDir());
        QVERIFY(logFolder.mkpath("."));
        QVERIFY(DiscFixture().loadDVD(m_dvd));
        const QByteArray log = readFile(logFolder.filePath("Log.txt"));
        // Removed before the check, so a failing comparison does not leave the folder behind.
        logFolder.removeRecursively();
        // Titles are logged from the last to the first, including title 2, which the list leaves
        // out. The time used varies, so only its beginning is compared.
        QVERIFY2(log.startsWith("Find 4 titles.\nTitle 4 , 00:00:05.000.\nTitle 3 , 00:00:02.000.\n"
                                "Title 2 , 00:00:00.000.\nTitle 1 , 00:00:04.000.\nTime used: 00:0"),
                 log);
    }

    void blurayListingsSwitchInPlace()
    {
        const QString root = copyOf(m_bluray);
        DiscFixture list;
        // With no Blu-ray in the list there is nothing to switch.
        QVERIFY(!list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        QVERIFY(list.loadBD(root + '/'));
        // A second row shows that switching touches the disc alone; it is counted again at the
        // end.
        list.model->addDownloadItem(1);
        MxVideoModelItem* playlists = list.row(0);
        QCOMPARE(playlists->name(), "Copy");
        QCOMPARE(columnOf(playlists), Playlists);
        QCOMPARE(columnOf(playlists, Length), QStringList({"00:00:13", "00:00:11"}));
        QCOMPARE(languagesOf(playlists->item(1)), QStringList({"eng AC3", "fra AC3", "eng subtitle"}));

        // The listing shown is no change, and with newLoad false neither the same disc nor another
        // one replaces what is listed.
        QVERIFY(!list.model->changeLoadBDMode(BDListingMode::Playlists));
        QVERIFY(!list.loadBD(root, BDListingMode::Playlists, false));
        QVERIFY(!list.loadBD(m_bluray, BDListingMode::StreamFiles, false));
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        QCOMPARE(columnOf(list.row(0)), StreamFiles);
        // Stream file 1 is the clip that playlist 1 plays. The held-back playlists are still alive
        // here, so their rows can be read.
        QCOMPARE(languagesOf(list.row(0)->item(0)), languagesOf(playlists->item(1)));

        // With the files gone, the playlists can only come from the listing held back, which the
        // unchanged pointer confirms.
        QVERIFY(QDir(root).removeRecursively());
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::Playlists));
        QCOMPARE(list.row(0), playlists);
        QCOMPARE(list.model->rowCount(), 2);
    }

    void heldBackListingLetsGoOfADeletedProfile()
    {
        DiscFixture list;
        const QModelIndex own = list.addUserProfile();
        QVERIFY(list.model->appendBD(m_bluray, false, own, nullptr, BDListingMode::Playlists, true));
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        // The playlists have no row at this moment, yet their items still refer to the profile.
        // They must fall back to the default one before they are shown again.
        QVERIFY(list.profiles.deleteUserProfile(own));
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::Playlists));
        QCOMPARE(list.row(0)->item(0)->profileIndex(), list.profiles.defaultIndex());
    }

    void listingLoadedLaterDoesWithoutADeletedProfile()
    {
        DiscFixture list;
        const QModelIndex own = list.addUserProfile();
        QVERIFY(list.model->appendBD(m_bluray, false, own, nullptr, BDListingMode::Playlists, true));
        // Here the second listing does not exist yet. The profile given with the disc is gone by
        // the time it is loaded, so its rows must take the default one.
        QVERIFY(list.profiles.deleteUserProfile(own));
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        QCOMPARE(list.row(0)->item(0)->profileIndex(), list.profiles.defaultIndex());
    }

    void stereoRowsComeLast()
    {
        const QString root = copyOf(m_bluray);
        // The stereo counterpart of stream file 2. Its content does not matter, as only the name
        // is looked for in the list.
        writeFile(root + "/BDMV/STREAM/SSIF/00002.ssif", "x");
        pretend.stereo = true;
        DiscFixture list;
        QVERIFY(list.loadBD(root));
        // Stereo on the disc changes nothing until enable3DInput is set.
        QCOMPARE(columnOf(list.row(0)), Playlists);

        const ScopedParam stereoInput("enable3DInput", "1");
        QVERIFY(list.loadBD(root));
        // The stereo playlists stand before the flat ones.
        QCOMPARE(columnOf(list.row(0)), QStringList({"Playlist_800_3D", "Playlist_1_3D"}) + Playlists);
        // Positions 0 and 2 are playlist 800 in stereo and flat, which share a picture.
        QCOMPARE(list.row(0)->item(0)->thumbnail(), list.row(0)->item(2)->thumbnail());

        const ScopedParam noThumbnails("isShowBDThumbnail", "0");
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        // Among stream files the stereo one stands directly before the flat file of the same
        // number, not at the top.
        QCOMPARE(columnOf(list.row(0)), QStringList({"m2ts_1", "00002.ssif", "m2ts_2", "m2ts_10"}));
    }

    void removedListingLeavesTheHeldBackOne()
    {
        const QString root = copyOf(m_bluray);
        DiscFixture list;
        QVERIFY(list.loadBD(root));
        MxVideoModelItem* playlists = list.row(0);
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        MxVideoModelItem* focus = nullptr;
        QVERIFY(list.model->removeIndex(list.model->itemIndex(list.row(0)), focus));
        QCOMPARE(list.model->rowCount(), 0);
        // No listing is shown, although the playlists are still held back.
        QCOMPARE(list.model->shownBDMode(), BDListingMode::None);

        // Shown again as it was, not loaded again.
        QVERIFY(QDir(root).removeRecursively());
        QVERIFY(list.model->changeLoadBDMode(BDListingMode::Playlists));
        QCOMPARE(list.row(0), playlists);
        QCOMPARE(columnOf(playlists), Playlists);
        QCOMPARE(list.model->shownBDMode(), BDListingMode::Playlists);

        // With nothing of the disc left, it is forgotten.
        QVERIFY(list.model->removeIndex(list.model->itemIndex(playlists), focus));
        QVERIFY(!list.model->changeLoadBDMode(BDListingMode::StreamFiles));
        // A held-back listing stays a child of the root item without being a row, so an empty list
        // of children means that nothing was kept.
        QCOMPARE(list.model->rootItem()->children(), QObjectList());
    }

    void blurayStateSurvivesAnyOrderOfEvents()
    {
        // Thumbnails are of no interest here and would lengthen the many loads.
        const ScopedParam noThumbnails("isShowBDThumbnail", "0");
        DiscFixture list;
        MxVideoModel* model = list.model.get();
        // The fixed seed repeats the same 80 steps on each run. The variables loaded and shown
        // predict the state, and the checks after each step compare the model with them.
        std::mt19937 random(10);
        // The listings that have a row, shown or held back.
        QSet<int> loaded;
        int shown = BDListingMode::None;
        for (int step = 0; step < 80; ++step) {
            const int mode = int(random() % 2);
            MxVideoModelItem* focus = nullptr;
            switch (random() % 9) {
            case 0:
            case 1:
                QVERIFY(list.loadBD(m_bluray, mode));
                // A new load forgets what was held back from the load before.
                loaded = {mode};
                shown = mode;
                break;
            case 2:
                // Both ways of clearing must drop the held-back listing as well as the shown one.
                mode ? void(model->removeAll()) : model->clearBDModel(focus);
                loaded.clear();
                shown = BDListingMode::None;
                break;
            case 3:
                // Also reached when nothing is shown; then neither the model nor the prediction
                // may change.
                model->removeIndex(model->itemIndex(model->getBDItem()), focus);
                loaded.remove(shown);
                shown = BDListingMode::None;
                break;
            case 4:
                // Only a listing that has yet to be loaded needs the disc.
                if (shown != mode && !loaded.isEmpty()) {
                    pretend = {.inDrive = true, .ejected = true};
                    // A held listing is shown despite the empty drive. Otherwise the failed load
                    // loses the whole disc: with loaded = {0}, shown = 0 and mode = 1, both end up
                    // empty and no row remains.
                    const bool held = loaded.contains(mode);
                    QCOMPARE(model->changeLoadBDMode(mode), held);
                    if (!held)
                        loaded.clear();
                    shown = held ? mode : BDListingMode::None;
                    pretend = {};
                }
                break;
            default: {
                // A listing may be asked for when none is shown, as long as one is held back. With
                // loaded = {0} and shown = None, mode 1 is loaded from the disc and loaded becomes
                // {0, 1}.
                const bool changes = shown != mode && !loaded.isEmpty();
                QCOMPARE(model->changeLoadBDMode(mode), changes);
                if (changes) {
                    loaded.insert(mode);
                    shown = mode;
                }
            }
            }

            QCOMPARE(model->shownBDMode(), shown);
            QCOMPARE(model->rowCount(), shown == BDListingMode::None ? 0 : 1);
            // Counts held-back listings too, which rowCount() cannot see.
            QCOMPARE(model->rootItem()->children().size(), loaded.size());
            if (shown != BDListingMode::None)
                QCOMPARE(columnOf(list.row(0)), shown == BDListingMode::Playlists ? Playlists : StreamFiles);
        }
    }

    // A host may ask a question inside a change of the list, although it should not. The list refuses every other
    // change meanwhile, so a folder that is added then waits until the change has ended. Were its run to start, its
    // rows would arrive within the time that the user takes to answer.
    void aFolderAddedWhileADiscTitleWaitsIsListed()
    {
        const QString folder = newFolder();
        for (const char* name : {"/a.mp4", "/b.mp4"})
            makeClip(folder + name, {.seconds = 1});
        DiscFixture list;
        const QSignalSpy appended(list.model.get(), &MxVideoModel::filesAppended);
        constexpr int AnswerMs = 3000;
        // The folder is added inside the first insertion of the DVD load. Two steps of the file
        // loader would end the wait early; as the run has to wait, the 3000 ms end it instead.
        const WaitingHost host(
            *list.model, [&] { list.model->appendFiles({folder}, false, list.profiles.defaultIndex(), nullptr); },
            "MxLoadFilesThread", 2, AnswerMs);

        QVERIFY(list.loadDVD(m_dvd));
        list.waitForRuns();
        QVERIFY(host.waited);
        // The files come after the disc, complete and in order, once the change has ended.
        QCOMPARE(columnOf(list.model->rootItem()), QStringList({"MOVIE", "a.mp4", "b.mp4"}));
        QCOMPARE(list.failures, QStringList());
        // The postponed run is announced once, not again for the attempt made during the change.
        QCOMPARE(appended.count(), 1);
    }

    // What a host asks of the listed Blu-ray disc from inside another change is refused, and the disc stays as it was.
    void blurayStaysWhileAnotherChangeIsUnderWay_data()
    {
        QTest::addColumn<QString>("request");
        // The number of messages that the refusal brings: loading and showing a listing not yet
        // loaded are explained to the user, the other two pass silently.
        QTest::addColumn<int>("told");
        QTest::newRow("clear") << "clear" << 0;
        QTest::newRow("load again") << "load" << 1;
        QTest::newRow("show the stream files") << "show" << 1;
        QTest::newRow("show the held-back listing") << "show held back" << 0;
    }

    void blurayStaysWhileAnotherChangeIsUnderWay()
    {
        QFETCH(QString, request);
        DiscFixture list;
        MxVideoModel* model = list.model.get();
        QVERIFY(list.loadBD(m_bluray));
        // Going to the stream files and back leaves them loaded but held back.
        if (request == "show held back") {
            QVERIFY(model->changeLoadBDMode(BDListingMode::StreamFiles));
            QVERIFY(model->changeLoadBDMode(BDListingMode::Playlists));
        }
        // Gives the list a row whose removal the host can wait in, without touching the disc.
        model->addDownloadItem(1);
        const int toldBefore = list.user.count("KvMessageBox");

        // Stays empty for "clear", which returns nothing; value_or() then counts it as not done.
        std::optional<bool> done;
        const WaitingHost host(*model, [&] {
            MxVideoModelItem* focus = nullptr;
            if (request == "clear")
                model->clearBDModel(focus);
            else if (request == "load")
                done = list.loadBD(m_bluray);
            else
                done = model->changeLoadBDMode(BDListingMode::StreamFiles);
        });
        MxVideoModelItem* focus = nullptr;
        // Removing the second row announces the change in which the host makes its request.
        QVERIFY(model->removeIndex(model->itemIndex(list.row(1)), focus));

        QVERIFY(host.waited);
        QVERIFY(!done.value_or(false));
        // Nothing waits for the user inside the change: the user is told once it has ended.
        QCOMPARE(list.user.count("KvMessageBox") - toldBefore, 0);
        QFETCH(int, told);
        // The message arrives through the event loop after the removal, so it has to be waited
        // for.
        QTRY_COMPARE(list.user.count("KvMessageBox") - toldBefore, told);
        QCOMPARE(model->shownBDMode(), BDListingMode::Playlists);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(columnOf(list.row(0)), Playlists);
        // The refusal holds for the length of the change only: the same request now succeeds.
        QVERIFY(model->changeLoadBDMode(BDListingMode::StreamFiles));
        QCOMPARE(columnOf(list.row(0)), StreamFiles);
    }

    void failuresAreExplained_data()
    {
        QTest::addColumn<bool>("bluray");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<bool>("cut"); // Rather than removed.
        QTest::addColumn<QString>("text");
        // The backup goes along with the table, because a reader would use it instead.
        QTest::newRow("no table of titles")
            << false << QStringList{"VIDEO_TS.IFO", "VIDEO_TS.BUP"} << false << "Failed to load DVD.";
        QTest::newRow("no title sets") << false << QStringList{"VTS_*_0.*"} << false << "No valid title found.";
        // The pattern takes in the .IFO and the .BUP files alike, so each table and its backup are
        // cut to 1000 bytes.
        QTest::newRow("damaged title sets and backups")
            << false << QStringList{"VTS_*_0.*"} << true << "No valid title found.";
        QTest::newRow("no VOB") << false << QStringList{"*.VOB"} << false << "No valid title found.";
        QTest::newRow("no playlists") << true << QStringList{"*.mpls"} << false << "No valid playlist found.";
        QTest::newRow("no stream files") << true << QStringList{"*.m2ts"} << false
                                         << "Can not read Blu-ray Drive correctly";
    }

    void failuresAreExplained()
    {
        QFETCH(bool, bluray);
        QFETCH(QStringList, emptied);
        QFETCH(bool, cut);
        QFETCH(QString, text);
        const QString root = copyOf(bluray ? m_bluray : m_dvd);
        for (const QString& file : filesBelow(root, emptied))
            QVERIFY(cut ? QFile::resize(root + '/' + file, 1000) : QFile::remove(root + '/' + file));

        DiscFixture list;
        QVERIFY(!(bluray ? list.loadBD(root) : list.loadDVD(root)));
        QVERIFY2(list.user.seenTexts().contains(text), qPrintable(list.user.seenTexts()));
        // A failed load leaves no empty row for the disc.
        QCOMPARE(list.model->rowCount(), 0);
    }

    void blurayWithoutLongPlaylistsOffersSupport()
    {
        const QString root = copyOf(m_bluray);
        // Leaves playlist 2, whose 5 s are too short to be listed. The disc is readable but has
        // nothing to offer, which leads to the question about support instead of a plain failure.
        for (const QString& file : filesBelow(root, {"00001.mpls", "00800.mpls"}))
            QVERIFY(QFile::remove(root + '/' + file));
        // Catches the address before a browser would open it; openUrl() keeps it for the
        // comparison.
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        const ScopedParam support("supportUrl", "https://help.example/");

        DiscFixture list;
        // Takes the place of the fixture's answer, which would decline.
        list.user.on("raichMessageBox", press("btnOK"));
        QVERIFY(!list.loadBD(root));
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(m_openedUrl, QUrl("https://help.example/"));
    }

    // As when the host's window is closed meanwhile.
    void questionsMayLoseTheirWindow()
    {
        const QString bluray = copyOf(m_bluray);
        for (const QString& file : filesBelow(bluray, {"00001.mpls", "00800.mpls"}))
            QVERIFY(QFile::remove(bluray + '/' + file));

        DiscFixture list;
        // Turns null when the window is deleted, so it shows that the question was really asked
        // and its answer ran.
        QPointer<QWidget> window;
        const auto closeWindow = [&](QDialog*) { delete window; };
        list.user.on("MxDVDParserModeDlg", closeWindow);
        list.user.on("raichMessageBox", closeWindow);

        window = new QWidget;
        // Asking is switched on to bring up the mode dialog. Its parent disappears while the
        // dialog is still running, and the load must then give up without using either.
        QVERIFY(!list.model->appendDVD(m_dvd, false, list.profiles.defaultIndex(), window, true, 1));
        QVERIFY(!window);
        QCOMPARE(list.model->rowCount(), 0);

        window = new QWidget;
        QVERIFY(!list.model->appendBD(bluray, false, list.profiles.defaultIndex(), window, 1, true));
        QVERIFY(!window);
        QVERIFY(!openDialog("QDialog"));
    }

    void ejectedDiscLeavesNothing_data() { addBothKinds(); }
    void ejectedDiscLeavesNothing()
    {
        QFETCH(bool, bluray);
        pretend.inDrive = true;
        DiscFixture list;
        // The connection is direct, so the disc vanishes the moment the first row appears, in the
        // middle of the load.
        connect(list.model.get(), &MxVideoModel::rowsInserted, [] { pretend.ejected = true; });
        QVERIFY(!list.load(bluray ? m_bluray : m_dvd, bluray));
        QVERIFY(pretend.ejected);
        QVERIFY(list.user.seenTexts().contains("Drive correctly"));
        // The row that was already inserted has to be taken out again.
        QCOMPARE(list.model->rowCount(), 0);
    }

    void unmountedDvdIsNoSuccess()
    {
        const QString root = makeDvd(newFolder());
        DiscFixture list;
        // No drive is pretended here: the files themselves disappear during the load, and the rows
        // placed so far must not pass for a success.
        connect(list.model.get(), &MxVideoModel::rowsInserted, [root] { QDir(root).removeRecursively(); });
        QVERIFY(!list.loadDVD(root));
        QVERIFY(list.user.seenTexts().contains("Drive correctly"));
        QCOMPARE(list.model->rowCount(), 0);
    }

    void encryptionConcernsCheckedRowsOnly_data() { addBothKinds(); }
    void encryptionConcernsCheckedRowsOnly()
    {
        QFETCH(bool, bluray);
        pretend.encrypted = true;
        DiscFixture list;
        QVERIFY(list.load(bluray ? m_bluray : m_dvd, bluray));
        // Only the kind that was loaded may report encryption, not the other one.
        QCOMPARE(list.model->isAnyBDEncryption(), bluray);
        QCOMPARE(list.model->isAnyDVDEncryption(), !bluray);
        // The rows stay encrypted, but unchecked ones no longer count.
        list.model->uncheckAll();
        QVERIFY(!list.model->isAnyBDEncryption() && !list.model->isAnyDVDEncryption());
    }

    void loadMayBeInterrupted_data() { addBothKinds(); }
    void loadMayBeInterrupted()
    {
        QFETCH(bool, bluray);
        // Too long for the loader to be through with it when the first row is placed.
        const QString root = newFolder();
        if (bluray) {
            Bluray disc;
            for (int i = 1; i <= 8; ++i)
                disc.clips.insert(i, clipOf(1.5));
            makeBluray(root, disc);
        } else {
            makeDvd(root, {{.titles = QList<DvdTitle>(8, {{clipOf(1.5)}})}});
        }

        // Loads the disc and lets interrupt run once, at the first insertion. A direct connection
        // runs it inside the insertion, a queued one later from the event loop that the load keeps
        // running.
        const auto loadAndMeanwhile = [&](DiscFixture& list, Qt::ConnectionType type, const auto& interrupt) {
            connect(list.model.get(), &MxVideoModel::rowsInserted, &list.user, interrupt,
                    Qt::ConnectionType(type | Qt::SingleShotConnection));
            return list.load(root, bluray);
        };

        DiscFixture canceled;
        // Canceling counts as success and keeps the rows placed so far, fewer than the eight on
        // the disc.
        QVERIFY(
            loadAndMeanwhile(canceled, Qt::DirectConnection, [] { openDialog("MxAddDVDProcessingDlg")->reject(); }));
        QVERIFY(canceled.row(0)->itemCount() < 8);

        DiscFixture cleared;
        // The list is emptied under the running load, which must carry on and still place the last
        // title or file.
        QVERIFY(loadAndMeanwhile(cleared, Qt::QueuedConnection, [&] { cleared.model->removeAll(); }));
        QVERIFY(columnOf(cleared.row(0)).last().endsWith("_8"));

        DiscFixture destroyed;
        // The model dies while its own method is running. The call has to come back with false,
        // use nothing of the model and leave no dialog open.
        QVERIFY(!loadAndMeanwhile(destroyed, Qt::QueuedConnection, [&] { destroyed.model.reset(); }));
        QVERIFY(!openDialog("QDialog"));
    }

    void cancelStopsAReadingAtOnce_data() { addBothKinds(); }
    void cancelStopsAReadingAtOnce()
    {
        QFETCH(bool, bluray);
        const QString root = copyOf(bluray ? m_bluray : m_dvd);
        // The reading would say nothing more for the 30 s that the engine waits, and then go on.
        const ReaderFault reading("hang:0");
        DiscFixture list;
        QElapsedTimer sinceCancel;
        list.user.on("MxAddDVDProcessingDlg", [&](QDialog* dialog) {
            // The delay lets the reading begin before the cancel. The dialog is the context of the
            // timer, so the timer does not fire once the dialog is gone.
            QTimer::singleShot(300, dialog, [&sinceCancel, dialog] {
                sinceCancel.start();
                dialog->reject();
            });
        });
        list.load(root, bluray);
        // Valid only if the dialog did appear and was canceled; otherwise the time measured next
        // would mean nothing.
        QVERIFY(sinceCancel.isValid());
        QVERIFY2(sinceCancel.elapsed() < 5000, qPrintable(QString::number(sinceCancel.elapsed())));
        QCOMPARE(list.model->rowCount(), 0);
    }

    // A title set or playlist that does not answer is missing from the list, and the log says so.
    void unreadStepsAreMissingAndLogged_data()
    {
        QTest::addColumn<bool>("bluray");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("logged");
        // Title set 1 holds title 1 alone, so titles 3 and 4 remain and keep their numbers. On the
        // Blu-ray, playlist 1 drops out and 800 remains.
        QTest::newRow("DVD") << false << MxVideoModelItem::mxvideo_column_output
                             << QStringList{"Copy_Title_3.mp4", "Copy_Title_4.mp4"}
                             << "Title set 1 (VTS_01_0.IFO) could not be read: the drive did not answer within 0.3 s.";
        QTest::newRow("Blu-ray") << true << MxVideoModelItem::mxvideo_column_name << Playlists.mid(0, 1)
                                 << "Playlist 00001.mpls could not be read: the drive did not answer within 0.3 s.";
    }

    void unreadStepsAreMissingAndLogged()
    {
        QFETCH(bool, bluray);
        QFETCH(QString, column);
        QFETCH(QStringList, names);
        QFETCH(QString, logged);
        QDir logFolder(KvResourceMgr::testOutputDir());
        QVERIFY(logFolder.mkpath("."));
        const QString root = copyOf(bluray ? m_bluray : m_dvd);
        DiscFixture list;
        // The limit of 300 ms is the 0.3 s that the log is expected to name. One unanswered step
        // does not fail the load.
        const ReaderFault reading("hang:0", 300);
        QVERIFY(bluray ? list.loadBD(root) : list.loadDVD(root));
        QVERIFY(QFile::exists(logFolder.filePath("Log.txt")));
        const QString log = QString::fromLocal8Bit(readFile(logFolder.filePath("Log.txt")));
        logFolder.removeRecursively();
        QCOMPARE(columnOf(list.row(0), column.toLatin1().constData()), names);
        QVERIFY2(log.contains(logged + '\n'), qPrintable(log));
    }

    void aReaderThatCannotStartIsNamed_data() { addBothKinds(); }
    void aReaderThatCannotStartIsNamed()
    {
        QFETCH(bool, bluray);
        QDir logFolder(KvResourceMgr::testOutputDir());
        QVERIFY(logFolder.mkpath("."));
        const QString root = copyOf(bluray ? m_bluray : m_dvd);
        DiscFixture list;
        const ReaderFault reading("exit:127");
        QVERIFY(!list.load(root, bluray));
        QVERIFY(QFile::exists(logFolder.filePath("Log.txt")));
        const QString log = QString::fromLocal8Bit(readFile(logFolder.filePath("Log.txt")));
        logFolder.removeRecursively();
        // The first line depends on the kind of disc, the second names the program and the reason.
        const QString problem =
            QString("%1\nThe disc reading program %2 could not start: a library that it needs is "
                    "missing.")
                .arg(bluray ? "Failed to load the Blu-ray file." : "Failed to load DVD.", DISC_READER);
        QVERIFY2(list.user.seenTexts().contains(problem), qPrintable(list.user.seenTexts()));
        // The log is only required to hold the second line, so section() cuts off the first.
        QVERIFY2(log.contains(problem.section('\n', 1)), qPrintable(log));
    }

    void damagedTablesGiveRowsOrAMessage_data() { addBothKinds(); }
    void damagedTablesGiveRowsOrAMessage()
    {
        QFETCH(bool, bluray);
        const QString root = copyOf(bluray ? m_bluray : m_dvd);
        // The readers would fall back on these.
        for (const QString& backup : filesBelow(root, {"*.BUP"}))
            QFile::remove(root + '/' + backup);
        QDir(root + "/BDMV/BACKUP").removeRecursively();

        const QStringList tables = filesBelow(root, {"*.IFO", "*.mpls", "*.clpi"});
        // The same seed for both kinds, so the damage is the same on each run.
        std::mt19937 random(7);
        for (int round = 0; round < 40; ++round) {
            // The rounds go through the tables in turn and start over: with 6 tables, round 7
            // takes the second one.
            const QString table = root + '/' + tables[round % tables.size()];
            const QByteArray original = readFile(table);
            writeFile(table, damaged(original, random));

            DiscFixture list;
            const bool loaded = bluray ? list.loadBD(root, int(random() % 2)) : list.loadDVD(root);
            // There are two permitted outcomes: one row and no message, or no row and exactly one
            // message. Where the damage leads is left open.
            QCOMPARE(list.model->rowCount(), loaded ? 1 : 0);
            QCOMPARE(list.user.count("KvMessageBox") + list.user.count("raichMessageBox"), loaded ? 0 : 1);
            // Put back, so that each round has one damaged table and the damage does not add up.
            writeFile(table, original);
        }
    }
};

MX_TEST_MAIN(AddDiscsTest)
#include "tst_adddiscs.moc"
