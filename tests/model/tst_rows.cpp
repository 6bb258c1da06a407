/*
 * Checks what single rows show and permit: loading, names, check states, profiles, audio tracks,
 * watermarks, snapshots and the rules for editing. Rows are created through WatchedList, from real
 * clips where decoding matters and from a made-up mediaInfo() elsewhere, and are then read through
 * the item, the model's index or the output record. Several tests compare two of these views,
 * since a change made to one has to reach the others. Steps within a test often depend on the
 * state that earlier ones left, so their order matters.
 */
#include "WatchedList.h"

#include "FfmpegWrapper/COOutput.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMergedItem.h"
#include "support/DialogAnswerer.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QSignalSpy>
#include <QThread>

using namespace TestSupport;

namespace {

// A watermark at the middle of the frame, a quarter of its width and height. Position and size are
// fractions, so the rectangle in pixels depends on the frame: 1280 by 720 gives 640, 360, 320,
// 180.
MxWatermarkHelper pictureWatermark(const QString& file)
{
    MxWatermarkHelper watermark;
    watermark.m_enabled = true;
    watermark.m_textMode = false;
    watermark.m_imageFile = file;
    watermark.m_x = watermark.m_y = 0.5;
    watermark.m_width = watermark.m_height = 0.25;
    return watermark;
}

} // namespace

class RowsTest : public QObject
{
    Q_OBJECT

private slots:
    void aFileRowShowsItsSourceAndOutput()
    {
        WatchedList list;
        // The name holds traps: %1 would be replaced if the text went through QString::arg()
        // again, and of the two dots only the last one starts the extension.
        const QString path = makeClip(newFolder() + "/my %1.clip.mkv", {.seconds = 3});
        Item* row = list.addFile(path, "MP4 H.264 720p");

        QCOMPARE(shown(row, Item::mxvideo_column_name), "my %1.clip.mkv");
        QCOMPARE(shown(row, Item::mxvideo_column_resolution), "160*120");
        QCOMPARE(shown(row, Item::mxvideo_column_duration), "00:00:03");
        QCOMPARE(shown(row, Item::mxvideo_column_filepath), path);
        QCOMPARE(shown(row, Item::mxvideo_column_profile), "MP4 H.264 720p");
        // The view shows the name with its extension, but the editor gets it without, so that a
        // user can't change the extension by renaming.
        QCOMPARE(list.model.index(0, 1).data(), "my %1.clip.mp4");
        QCOMPARE(list.model.index(0, 1).data(Qt::EditRole), "my %1.clip");
        QVERIFY(list.model.index(0, 1).flags() & Qt::ItemIsEditable);
        QCOMPARE(list.model.headerData(0, Qt::Horizontal), "");
        QCOMPARE(list.model.headerData(1, Qt::Horizontal), "Output Name");
        QCOMPARE(list.model.itemByItemPath(list.root(), path), row);
        MX_COMPARE_COLOUR(colourAt(row->thumbnail()), Qt::red);
        // The decoration keeps the 4:3 shape of the 160 by 120 picture.
        QCOMPARE(row->decorationThumbnail().size(), QSize(48, 36));

        const COOutput* record = row->output(0, true);
        // The frame size comes from the profile, not from the small source.
        QCOMPARE(record->frameSize(), QSize(1280, 720));
        QCOMPARE(record->videoCodec.toString(), "libx264");
        QCOMPARE(QList({record->sampleRate, record->channels, record->audioBitRate}), QList({48000, 2, 160000}));

        // An empty size makes a clip without a picture, so the row falls back to the shared audio
        // image.
        const Item* song = list.addFile(makeClip(newFolder() + "/song.wav", {.size = {}}), "MP3");
        QVERIFY(!song->thumbnail().isNull());
        QCOMPARE(song->thumbnail(), MxVideoModel::imgThumbAudioImage());
        // In thousandths of a frame per second. A source without a picture has no rate to keep, so
        // 24 is used.
        QCOMPARE(song->getKeepOriginalFrameRateValue(), 24000);
    }

    void loadingRefusesUnusableFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QString folder = newFolder();
        // Three folders of 100 letters with 2 bytes each. Each name has 200 bytes, which the file
        // system accepts, but together they take 3 * 201 = 603 bytes, too many for the engine's
        // record.
        const QString deep = folder + ('/' + QString(100, QChar(0xe9))).repeated(3);

        QTest::newRow("missing") << folder + "/none.mp4"
                                 << "File doesn't exist.";
        QTest::newRow("garbage") << writeFile(folder + "/bad.mp4", "nothing") << "Load file failed.";
        QTest::newRow("short") << makeClip(folder + "/short.mp4", {.seconds = 0.8})
                               << "File duration is less than 1 second.";
        QTest::newRow("silent") << makeClip(folder + "/silent.mp4", {.tones = {}}) << "No audio track found.";
        // One side below 16 is enough to refuse the file; the height of 200 doesn't help.
        QTest::newRow("narrow") << makeClip(folder + "/narrow.mp4", {.size = {14, 200}})
                                << "Video width or height is less than 16.";
        QTest::newRow("longer than the record") << makeClip(deep + "/a.mp4") << "Load file failed.";
    }

    void loadingRefusesUnusableFiles()
    {
        QFETCH(QString, path);
        WatchedList list;
        // The row is not placed in the model, so a refused file leaves nothing there to take back.
        MxVideoItem row(&list.model);
        QVERIFY(!row.loadFile(path, list.error, true, list.profile()));
        QTEST(list.error, "reason");
        // A refused load must not leave a half-filled input behind.
        QVERIFY(!row.input()->GetMainInput());
    }

    // Rows without a file name of their own get one from the disc or sheet and their number, and
    // output names put the disc's name in front.
    void discAndCueRowsAreNamedAfterTheirPlace()
    {
        WatchedList list;
        const Item* title = list.addDvd({2})->item(0);
        QCOMPARE(outputName(title), "MOVIE_Title_1.mp4");
        QCOMPARE(childTexts(title), "Chapters");
        QCOMPARE(childTexts(title->item(0)), "Chapter_1_1,Chapter_1_2");

        // The scheme decides how a number is shown: as a playlist, as a stream, or as a 3D file
        // with five digits. It is matched without regard to case.
        const Item* disc = list.addBluray({"UBD:/bd/800", "ubf:/bd/7", "ubf3d:/bd/42"});
        QCOMPARE(childTexts(disc), "Playlist_800,m2ts_7,00042.ssif");
        QCOMPARE(outputName(disc->item(2)), "DISC_00042.mp4");

        const Item* sheet = list.addCue("/album.wav", {"AC/DC: why?", ""});
        // The title is shown as it stands; only the output name loses the characters that a file
        // name can't hold.
        QCOMPARE(childTexts(sheet), "AC/DC: why?,album.wav");
        QCOMPARE(childTexts(sheet, Item::mxvideo_column_output), "ACDC why.mp4,album.wav.mp4");
    }

    // Both functions return the place before which a new title goes, or -1 when it belongs at the
    // end.
    void titlesFindTheirPlaceOnTheDisc()
    {
        WatchedList list;
        MxDVDItem dvd(&list.model);
        dvd.appendItem({list.makeTitle(1, 0, 60), list.makeTitle(4, 0, 40), list.makeTitle(7, 0, 40)});
        // These titles are compared but not inserted, so the test has to delete them itself.
        const auto title = [&](int number, double seconds) {
            return std::unique_ptr<Item>(list.makeTitle(number, 0, seconds));
        };
        // An equal number goes before the existing one, at 1. Number 5 goes before 7, at 2, and 10
        // is beyond all of them.
        QCOMPARE(dvd.insertPositionByNumber(title(4, 1).get()), 1);
        QCOMPARE(dvd.insertPositionByNumber(title(5, 1).get()), 2);
        QCOMPARE(dvd.insertPositionByNumber(title(10, 1).get()), -1);
        // Durations run from long to short. 40 seconds goes before the first title that is no
        // longer than that, at 1; nothing in the list is as short as 30.
        QCOMPARE(dvd.insertPositionByDuration(title(9, 40).get()), 1);
        QCOMPARE(dvd.insertPositionByDuration(title(9, 30).get()), -1);
    }

    // Checking a row reaches down to its children and up to its ancestors. A parent is partially
    // checked while its children differ.
    void checkStatesTravelBothWays()
    {
        WatchedList list;
        Item* title = list.addDvd({3})->item(0);
        Item* file = list.add("/a.avi");
        Item* second = list.addOutput(file);
        list.model.uncheckAll();
        QVERIFY(!list.model.canPerformConvert());

        title->item(0)->item(1)->setCheckState(Qt::Checked);
        // Walks from the chapter group up to the root, so that no level is left out.
        for (const Item* row = title->item(0); row; row = row->parentItem())
            QCOMPARE(row->checkState(), Qt::PartiallyChecked);

        QSignalSpy reports(title, &Item::videoItemDataChanged);
        list.model.checkIndex(list.indexOf(title));
        // The title changes once, although its children are changed along with it; repeated
        // signals would make views do the work again.
        QCOMPARE(reports.size(), 1);
        QCOMPARE(title->item(0)->item(2)->outputCount(true), 1);

        QVERIFY(list.model.setData(list.indexOf(second), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(file->checkState(), Qt::PartiallyChecked);
        // Among checked outputs the second one has index 0, because the first is unchecked. An
        // index is valid only together with the flag that it was counted with.
        QCOMPARE(file->output(0, true), second->output(0, false));
        // Removes the file's unchecked output. What remains is checked throughout, so the removal
        // has to work out the state of the ancestors again.
        list.remove({file->item(0)->item(0)});
        QVERIFY(list.model.isVirtualRootChecked());
    }

    // The first argument says whether forced subtitles are available, the second whether only
    // these are wanted. The second can't hold without the first.
    void forcedSubtitlesNeedToBeAvailable()
    {
        WatchedList list;
        Item* row = list.add("/a.avi");
        row->setForceSubtitle(true, true);
        bool ticked = false;
        // A segment copies the choice from the row that it is cut from.
        list.addTrim(row, {{0, 5}}, false)->item(0)->isForceSubtitle(nullptr, &ticked);
        QVERIFY(ticked);

        QList<std::pair<int, bool>> reports;
        connect(row, &Item::videoItemDataChanged, this, [&](const char*, int role, const QVariant& value) {
            reports.append({role, value.toBool()});
        });
        // Nothing changes, so nothing is reported.
        row->setForceSubtitle(true, true);
        // Asks for forced subtitles that are no longer available, so both values are reported as
        // false.
        row->setForceSubtitle(false, true);
        QVERIFY(reports == decltype(reports)({{ItemRole::ForcedAvailable, false}, {ItemRole::ForcedOnly, false}}));
    }

    void outputNamesTakeTheFirstFreeNumber()
    {
        WatchedList list;
        const auto names = [&] { return childTexts(list.root(), Item::mxvideo_column_output); };
        for (const char* path : {"/a/clip.avi", "/b/clip.avi", "/c/clip.avi", "/d/clip.avi"})
            list.add(path);
        // Frees clip(1).mp4. The remaining rows keep their numbers, and the next row with this
        // name fills the gap.
        list.remove({list.root()->item(1)});
        Item* last = list.add("/e/clip.avi");
        QCOMPARE(names(), "clip.mp4,clip(2).mp4,clip(3).mp4,clip(1).mp4");
        // With no row given, all four names count as taken.
        QCOMPARE(list.model.buildUsableOutputBaseName(nullptr, "clip", ".mp4"), "clip(4)");
        // The row's own name doesn't count against it; otherwise asking again would push the
        // number up each time.
        QCOMPARE(list.model.buildUsableOutputBaseName(last, "clip", ".mp4"), "clip(1)");

        QVERIFY(list.setProfile(last, list.profile("MKV")));
        rename(last, "clip");
        // Names collide as a whole, extension included, so clip.mkv can stand beside clip.mp4.
        QCOMPARE(outputName(last), "clip.mkv");
        // Back to mp4 the name clip is taken again, so changing the profile has to look for a free
        // number too.
        QVERIFY(list.setProfile(last, list.profile()));
        QCOMPARE(outputName(last), "clip(1).mp4");

        // The slash is dropped, so a typed name can't lead into another folder.
        rename(last, "../x");
        // Nothing usable is left of this name, and the previous one stays.
        rename(last, "/");
        QCOMPARE(outputName(last), "..x.mp4");
        QCOMPARE(outputName(list.addOutput(last)), "..x(1).mp4");
    }

    // Only the extension would be left: a hidden file.
    void aNameOfOnlyUnusableCharactersFallsBackToTheSource()
    {
        WatchedList list;
        Item* file = list.add("/???.avi");
        // With no usable character left, each one becomes an underscore. If some remain, as in the
        // next line, the bad ones are just dropped.
        QCOMPARE(outputName(file), "___.mp4");
        QCOMPARE(outputName(list.add("/<a>?.avi")), "a.mp4");

        Item* merged = list.addMerged({file, list.add("/b.avi")});
        merged->setName("Mine");
        // A merged row has no source name to fall back to, so the row's own name is used.
        qobject_cast<MxMergedItem*>(merged)->outputContainer()->firstOutput()->setDefaultOutputName("**");
        QCOMPARE(outputName(merged), "Mine.mp4");

        // Dots alone would be hidden too.
        Item* named = list.add("/clip.avi");
        rename(named, "..");
        QCOMPARE(outputName(named), "clip.mp4");
        // Dropping the slash leaves two dots, so the check for dots has to come after the
        // cleaning.
        rename(named, "./.");
        QCOMPARE(outputName(named), "clip.mp4");
        // Before the extension stand three dots, which become three underscores. The first row has
        // that name already, hence the number.
        QCOMPARE(outputName(list.add("/....avi")), "___(1).mp4");
    }

    // Loading may run on a worker thread, but free names can be found only against the rows of the
    // model. The final name is therefore chosen when the row is placed.
    void aRowFilledOnAnotherThreadIsNamedWhenPlaced()
    {
        WatchedList list;
        // Occupies the name that the new row will want, so that the number shows whether the model
        // was consulted.
        list.add("/movie-MP4 H.264(vp9-aac).avi");
        MxProfileItem variant = *list.profiles.profileByModelIndex(list.profile());
        variant.videoCodec = "vp9";
        QSignalSpy changes(&list.model, &MxVideoModel::dataChanged);

        MxVideoItem* row = nullptr;
        // The index is taken while the lambda is created, on this thread, so the worker doesn't
        // call the list for it.
        const std::unique_ptr<QThread> loader(QThread::create([&, index = list.profile()] {
            row = new MxVideoItem(&list.model);
            row->setOutputNameWithProfileName(true);
            row->loadFromMediaInfo("/movie.avi", index, mediaInfo(), {}, false, &variant);
            row->moveToThread(list.model.thread());
        }));
        loader->start();
        // Waiting makes row safe to read here and keeps variant alive for as long as the worker
        // uses it.
        loader->wait();
        // A signal sent from the worker would reach views outside their thread.
        QCOMPARE(changes.size(), 0);

        list.place(row);
        QCOMPARE(outputName(row), "movie-MP4 H.264(vp9-aac)(1).mp4");
        QCOMPARE(row->output(0, false)->videoCodec.toString(), "vp9");
        // A QObject can be moved only from its own thread, and its children go with it. An output
        // without the row as its ancestor would stay behind on the finished thread.
        QCOMPARE(row->outputContainer()->item(0)->thread(), thread());
        QCOMPARE(row->thumbnail(), MxVideoModel::imgThumbVideoImage());
    }

    // The last two columns hold parts of the message given when a profile is chosen and when the
    // row is converted. The two checks have separate texts, so they are compared separately.
    void aSourceRefusesProfilesThatItCannotServe_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<QString>("whenChosen");
        QTest::addColumn<QString>("whenConverted");

        QTest::newRow("psp") << ".mp4"
                             << "psp" << false << "aac"
                             << "PSP/PS3"
                             << "PSP/PS3";
        QTest::newRow("mtv") << ".mtv"
                             << "mtv" << true << ""
                             << "PSP/PS3"
                             << "PSP/PS3";
        QTest::newRow("mono") << ".avi"
                              << "avi" << true << "wmapro_dmo"
                              << "audio.Please"
                              << "audio. Please";
        QTest::newRow("dv") << ".dv"
                            << "dv" << false << "aac"
                            << "DV Profile"
                            << "DV Profile";
        QTest::newRow("audio only") << ".mp3"
                                    << "mp3" << true << ""
                                    << "cann't"
                                    << "can't";
    }

    void aSourceRefusesProfilesThatItCannotServe()
    {
        QFETCH(QString, extension);
        QFETCH(QString, format);
        QFETCH(bool, video);
        QFETCH(QString, audioCodec);
        QFETCH(QString, whenChosen);
        QFETCH(QString, whenConverted);
        WatchedList list;
        AVFileMediaInfo info = mediaInfo(100, video, !audioCodec.isEmpty());
        for (AVAudioInfo& stream : info.audioStreams)
            stream.codecName = audioCodec;
        // The %1 in the name must come through unchanged when the name is inserted into the
        // message.
        Item* row = list.add("/a%1.avi", info);
        const QModelIndex profile = list.addProfile([&](MxProfileItem& mine) {
            mine.extension = extension;
            mine.formatName = format;
            mine.audioOnly = format == "mp3";
            mine.channels = 1;
        });

        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        // A refused choice shows the message and also returns it, and the row keeps its old
        // profile.
        QVERIFY(!row->setProfileIndex(profile, nullptr, false, false, list.error));
        QVERIFY(list.error.contains("\"a%1.avi\"") && list.error.contains(whenChosen));
        QVERIFY(user.seenTexts().contains(list.error));
        QCOMPARE(row->profileIndex(), list.profile());

        // With both flags set the profile is taken despite the problem, so the check before
        // conversion has to find it on its own.
        QVERIFY(row->setProfileIndex(profile, nullptr, true, true, list.error));
        QVERIFY(!row->isConvertExecutable(list.error, "/out"));
        QVERIFY(list.error.contains(whenConverted));
    }

    void aSurroundOutputNeedsAMatchingTrack()
    {
        WatchedList list;
        AVFileMediaInfo info = mediaInfo();
        // Track 0 is the stereo one from mediaInfo(), and track 1 has six channels.
        info.audioStreams.emplace_back().channels = 6;
        Item* row = list.add("/a.avi", info);
        const QModelIndex surround = list.addProfile([](MxProfileItem& mine) { mine.channels = 6; });
        // One fitting track is enough, even if it isn't the first.
        QVERIFY(row->checkProfileUsablity(list.profiles.profileByModelIndex(surround), true, false, list.error));
        QVERIFY(list.setProfile(row, surround));

        DialogAnswerer user;
        user.on("KvMessageBox", press(QDialogButtonBox::Ok));
        // False without a message: track 1 is enabled already, and there is no track 7.
        QVERIFY(!row->setAudioTrack(1));
        QVERIFY(!row->setAudioTrack(7));
        QCOMPARE(row->input()->enabledAudioStream(), 1);
        QCOMPARE(user.count("KvMessageBox"), 0);
        // A stereo track can't feed a six-channel output, and this time the user is told.
        QVERIFY(!row->setAudioTrack(0));
        QCOMPARE(user.count("KvMessageBox"), 1);
        // The same call returned false above, while track 1 was enabled. It succeeds now, so the
        // request for track 0 has had an effect in spite of its result.
        QVERIFY(row->setAudioTrack(1));
    }

    // The fractions are kept and the pixels are worked out for each row's own output, and again
    // when its profile changes.
    void aWatermarkFollowsTheOutputFrame()
    {
        WatchedList list;
        Item* row = list.add("/a.avi", mediaInfo(), "MP4 H.264 720p");
        const Item* trim = list.addTrim(row, {{0, 5}}, true, "MP4 H.264 1080p");
        const Item* chapter = list.addDvd({1})->item(0)->item(0)->item(0);
        const MxWatermarkHelper watermark = pictureWatermark("/logo.png");
        list.model.applyWatermark2All(row->input(), &watermark);

        QCOMPARE(row->input()->watermark.rect(), QRect(640, 360, 320, 180));
        // The segment has no output of its own, so the joined row's 1920 by 1080 counts.
        QCOMPARE(trim->item(0)->input()->watermark.rect(), QRect(960, 540, 480, 270));
        QCOMPARE(chapter->input()->watermark.file.toString(), "/logo.png");
        // This profile keeps the source's size of 640 by 480, so the rectangle shrinks with it.
        QVERIFY(list.setProfile(row, list.profile("MP4 H.264")));
        QCOMPARE(row->input()->watermark.rect(), QRect(320, 240, 160, 120));

        // An output of sound alone writes no picture, whatever its record says: the editor shows the source's frame.
        Item* sound = list.add("/b.avi", mediaInfo(), "MP3");
        COOutput* record = sound->output(0, false);
        record->width = 1280;
        record->height = 720;
        list.model.applyWatermark2All(row->input(), &watermark);
        QCOMPARE(sound->input()->watermark.rect(), QRect(320, 240, 160, 120));
    }

    // An edit is taken whole or not at all. It is made on a copy of the input, and the row changes
    // only if updateInputData() accepts everything.
    void refusedEditsChangeNothing()
    {
        WatchedList list;
        Item* row = list.add("/a.avi");
        CIInput edited = *row->input();
        edited.effectV.hue = 30;
        edited.video3D.outputType = Type3D::TopBottom;
        edited.SetInputControl(InputControl::Crop | InputControl::Watermark);
        const MxCropHelper crop;
        const MxWatermarkHelper fine = pictureWatermark("/logo.png");
        // 1 + 128 * 2 = 257 bytes in UTF-8, more than the record takes, although it has just 129
        // characters.
        const MxWatermarkHelper tooLong = pictureWatermark('/' + QString(128, QChar(0xe9)));

        // The controls ask for cropping, but no crop is given.
        QVERIFY(!row->updateInputData(&edited, nullptr, &fine));
        QVERIFY(!row->updateInputData(&edited, &crop, &tooLong));
        list.model.applyWatermark2All(&edited, &tooLong);
        QCOMPARE(row->input()->effectV.hue, 0);
        QVERIFY(!row->mxWatermarkHelper()->m_enabled);

        QVERIFY(row->updateInputData(&edited, &crop, &fine));
        QCOMPARE(row->input()->effectV.hue, 30);
        QCOMPARE(row->input()->output3DType(), Type3D::TopBottom);
        QCOMPARE(row->input()->watermark.file.toString(), "/logo.png");
    }

    // The image of a text watermark is a temporary file that goes away with its row. A copied row
    // therefore needs a file of its own, or removing the original would leave it without a
    // picture.
    void eachCopyOwnsItsTextImage()
    {
        WatchedList list;
        Item* row = list.add("/a.avi");
        MxWatermarkHelper* watermark = row->mxWatermarkHelper();
        watermark->m_enabled = true;
        watermark->m_text = "mine";
        watermark->createTempImageFile(false);
        // Replaces the image with known text, so that a copied file can be recognised by its
        // content.
        const QString original = writeFile(watermark->m_textImageFile, "picture");

        // The row is given its own record back.
        list.model.applyWatermark2All(row->input(), watermark);
        const QString copy = list.addTrim(row, {{0, 5}}, false)->item(0)->input()->watermark.file.toString();
        list.remove({row});
        QVERIFY(!QFile::exists(original));
        QCOMPARE(readFile(copy), "picture");
        // With the last row gone, its copies of the image must be gone too.
        list.model.removeAll();
        QVERIFY(QDir(KvSettings::instance()->outputTempDir()).isEmpty());
    }

    void aSnapshotStaysInItsFolderAndReplacesNone()
    {
        WatchedList list;
        const Item* sheet = list.addCue("/album.wav", {"../up", QString(300, 'x')});
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::blue);

        sheet->item(0)->saveSnapshotPicture(picture, false);
        // The same row and picture again: the second file needs another name. The flag also makes
        // the picture the row's thumbnail.
        sheet->item(0)->saveSnapshotPicture(picture, true);
        const QDir folder(KvSettings::instance()->snapshotDir());
        // The cleaned name starts with dots, so it is listed only when hidden files are included.
        // Finding both here shows that neither went to the parent folder.
        QCOMPARE(folder.entryList({"..up_*"}, QDir::Files | QDir::Hidden).size(), 2);
        MX_COMPARE_COLOUR(colourAt(sheet->item(0)->decorationThumbnail()), Qt::blue);

        // No file can have that name.
        sheet->item(1)->setThumbnail(picture);
        // A name of 300 characters can't be saved, and the failure must leave the thumbnail as it
        // was.
        sheet->item(1)->saveSnapshotPicture(picture, true);
        QCOMPARE(sheet->item(1)->thumbnail(), picture);
    }

    // Joined and merged rows own the output, while their parts own the picture and sound edits, so
    // the letters split between parent and child. Loose segments have both.
    void theRulesKnowEachKindOfRow()
    {
        WatchedList list;
        AVFileMediaInfo stereoInfo = mediaInfo();
        stereoInfo.flags = AVFileMediaInfo::Stereo3D;
        Item* file = list.add("/a.avi", mediaInfo(), "MP4 3D Side by Side");
        Item* dvd = list.addDvd({2});
        Item* song = list.add("/b.wav", mediaInfo(100, false));
        Item* joined = list.addTrim(file, {{0, 5}}, true);
        Item* loose = list.addTrim(file, {{0, 5}}, false);
        Item* merged = list.addMerged({song, file});

        // V: picture, A: sound, 3: 3D, T: trim, M: move, R: remove, and the output's kind.
        const auto rules = [&](const Item* row) {
            const MxVideoModel& model = list.model;
            const QModelIndex index = list.indexOf(row);
            bool video = false;
            bool in3D = false;
            const bool output = model.isOutputItem(index, video, in3D);
            const auto mark = [](bool on, const char* text) { return QString(on ? text : ""); };
            return mark(model.isVideoEditCanPerformed(row), "V") + mark(model.isAudioEditCanPerformed(row), "A")
                   + mark(model.is3DEditCanPerformed(row), "3") + mark(model.isTrimCanPerformed(index), "T")
                   + mark(model.isMoveCanPerformed(index), "M") + mark(model.isRemoveCanPerformed({index}), "R")
                   + mark(output, video ? " video" : " audio") + mark(in3D, " 3D");
        };
        QCOMPARE(rules(file), "VA3TMR video 3D");
        QCOMPARE(rules(song), "ATMR audio");
        // A 3D source loses trimming, and so does the source of 1 second in the next line, which
        // is too short to be cut.
        QCOMPARE(rules(list.add("/s.avi", stereoInfo)), "VA3MR video");
        QCOMPARE(rules(list.add("/1s.avi", mediaInfo(1), "MP3")), "VAMR audio");
        QCOMPARE(rules(dvd), "MR");
        QCOMPARE(rules(dvd->item(0)->item(0)), "");
        // A chapter can be edited and moved but not removed, because it belongs to its disc.
        QCOMPARE(rules(dvd->item(0)->item(0)->item(0)), "VA3TM video");
        QCOMPARE(rules(joined), "3TMR video");
        QCOMPARE(rules(joined->item(0)), "VATMR");
        QCOMPARE(rules(loose), "TMR");
        QCOMPARE(rules(loose->item(0)), "VA3TMR video");
        QCOMPARE(rules(merged), "3MR video");
        QCOMPARE(rules(merged->item(1)), "VAMR");

        Item* previous = nullptr;
        Item* next = nullptr;
        list.model.getPreAndNextPlayItem(file, previous, next);
        // The disc stands between the two files but can't be played as a row, so it is passed
        // over.
        QVERIFY(!previous && next == song);

        // The index of another model names no row.
        const QModelIndex foreign = list.profile("MKV");
        // An index carries data that only its own model can interpret, so each entry point has to
        // compare the model before it uses the index.
        QVERIFY(!list.model.itemByModelIndex(foreign));
        QVERIFY(!list.model.isRemoveCanPerformed({foreign}));
        QVERIFY(!list.model.removeIndex(foreign, previous));
        QCOMPARE(list.model.moveTop(foreign), -1);
    }
};

MX_TEST_MAIN(RowsTest)
#include "tst_rows.moc"
