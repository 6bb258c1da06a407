/*
 * Checks the property dialog of a video list row, both the groups it shows and the text file it
 * exports, against clips encoded for the test. A test adds a clip to a ListFixture, may overwrite
 * values in the row's input, and calls init with the row's index before it reads the dialog. Two
 * helpers turn the shown groups and the exported file into plain string lists, so a comparison
 * covers order and wording as well as values.
 */
#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoItemPropertyDlg.h"
#include "support/DialogAnswerer.h"
#include "support/ListFixture.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QGroupBox>
#include <QLabel>

using namespace TestSupport;

namespace {

// The answer for the file dialog is registered before the button is pressed, because the press
// does not return until that dialog has been dealt with. A file that ends with a line break gives
// an empty last entry.
QStringList exportedLines(MxVideoItemPropertyDlg& dialog)
{
    const QString path = newFolder() + "/property.txt";
    DialogAnswerer user;
    user.on("QFileDialog", chooseFile(path));
    press("btnExport")(&dialog);
    return QString::fromLocal8Bit(readFile(path)).split('\n');
}

// One line for each group: its title, then its tags and values.
QStringList shownGroups(const MxVideoItemPropertyDlg& dialog)
{
    QStringList groups;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        QStringList texts = {group->title()};
        for (const QLabel* label : group->findChildren<QLabel*>())
            texts << label->text();
        groups << texts.join(' ');
    }
    return groups;
}

} // namespace

class TestProperties : public QObject
{
    Q_OBJECT

private slots:
    void threeAudioStreamsAreShownAndExported()
    {
        // The "%1" in the file name is deliberate input: it must reach the export unchanged, which
        // fails if the path is put into a text that then goes through another arg call. The first
        // audio stream gets no channel count, so it keeps the single channel of its tone.
        const QString path = makeClip(newFolder() + "/ufile:%1.mkv",
                                      {.tones = {440, 550, 660},
                                       .options = QString("-c:v mpeg4 -c:a:0 ac3 -b:a:0 96k -ar:a:0 48000 -c:a:1 mp2 "
                                                          "-b:a:1 128k -ar:a:1 44100 -ac:a:1 2 -c:a:2 ac3 -b:a:2 384k "
                                                          "-ar:a:2 32000 -ac:a:2 2")
                                                      .split(' ')});
        ListFixture list;
        MxVideoModelItem* row = list.addFile(path);
        CIInput& input = *row->input();
        // Bit rates are cut to whole kbps, not rounded: 1999 has to appear as 1, where rounding
        // would give 2.
        input.GetMainInput()->mediaInfo.videoStreams.first().bitRate = 1999;
        input.GetMainInput()->startOffset = 0.1;
        input.trimStart = 3;
        input.trimLength = 12.5;
        input.effectV = {.brightness = 1, .contrast = -2, .hue = 3.5, .saturation = 4, .deinterlace = 1};
        input.effectA.volume = 128;
        // The order is x, y, width, height, as the export shows: Crop X 5, Y 6, W 70, H 80.
        input.crop.setRect({5, 6, 70, 80});
        input.watermark.setRect({9, 10, 11, 12});
        QVERIFY(input.watermark.file.assign("/marks/logo.png"));

        MxVideoItemPropertyDlg dialog;
        QVERIFY(dialog.init(list.indexOf(row)));
        // A second init and a language change must both rebuild the texts without adding groups;
        // the comparison below allows exactly four.
        QVERIFY(dialog.init(list.indexOf(row)));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);

        const QString audio = "Audio Stream#%1 Encoder: %2 Sample Rate: %3 Hz Channels: %4 Audio Bitrate: %5 kbps";
        QCOMPARE(
            shownGroups(dialog),
            QStringList({"Video Stream#1 Encoder: mpeg4 Resolution: 160*120 Frame Rate: 10 fps "
                         "Video Bitrate: 1 kbps Aspect Ratio: 4:3",
                         audio.arg("1", "ac3", "48000", "mono", "96"), audio.arg("2", "mp2", "44100", "stereo", "128"),
                         audio.arg("3", "ac3", "32000", "stereo", "384")}));

        // The video group's aspect ratio and the watermark's height have no line here.
        // Transparency 50 and zoom 1 are not set by this test.
        const QString expected =
            "Video Encoder\tmpeg4\nResolution\t160*120\nFrame Rate\t10 fps\nVideo Bitrate\t1 kbps\n"
            "Audio Stream#1\nAudio Encoder\tac3\nSample Rate\t48000 Hz\nChannels\tmono\nAudio Bitrate\t96 kbps\n"
            "Audio Stream#2\nAudio Encoder\tmp2\nSample Rate\t44100 Hz\nChannels\tstereo\nAudio Bitrate\t128 kbps\n"
            "Audio Stream#3\nAudio Encoder\tac3\nSample Rate\t32000 Hz\nChannels\tstereo\nAudio Bitrate\t384 kbps\n"
            "In File\t%1\nTrim Length\t12.5\nTrim Time Start\t3\nTrim Time Offset\t0.1\n"
            "Effect Brightness\t1\nEffect Contrast\t-2\nEffect Hue\t3.5\nEffect Saturation\t4\n"
            "Effect Volume\t128\nEffect Deinterlace\t1\nCrop H\t80\nCrop W\t70\nCrop X\t5\nCrop Y\t6\n"
            "Mark Transparency\t50\nMark W\t11\nMark X\t9\nMark Y\t10\nMark File\t/marks/logo.png\nZoom\t1\n";
        // The path is inserted by a single arg call, which does not look for markers in the
        // inserted text, so its own "%1" stays. Both sides end with an empty entry, so the final
        // line break is compared too.
        QCOMPARE(exportedLines(dialog), expected.arg(path).split('\n'));
    }

    void frameRateIsWholeOrHasThreeDecimals()
    {
        ListFixture list;
        MxVideoModelItem* row = list.addFile(makeClip(newFolder() + "/clip.mp4"));
        AVVideoInfo& video = row->input()->GetMainInput()->mediaInfo.videoStreams.first();
        // 50/2 is exactly 25. 30000/1001 is 29.97003 and keeps three decimals, with the trailing
        // zero. 250001/10000 is 25.0001, which is 25.000 at three decimals and so counts as whole.
        // A denominator of 0 must give N/A and no division.
        for (const auto& [numerator, denominator, text] :
             {std::tuple{50, 2, "25 fps"}, {30000, 1001, "29.970 fps"}, {250001, 10000, "25 fps"}, {25, 0, "N/A"}}) {
            video.frameRateNum = numerator;
            video.frameRateDen = denominator;
            MxVideoItemPropertyDlg dialog;
            QVERIFY(dialog.init(list.indexOf(row)));
            QCOMPARE(child<QLabel>(&dialog, "lblFrameRate")->text(), text);
        }
    }

    void whatARowLacksIsLeftOut()
    {
        ListFixture list;
        // An empty size makes a clip with sound only.
        const QString song = makeClip(newFolder() + "/song.wav", {.size = {}});
        MxVideoModelItem* row = list.addFile(song);
        MxVideoItemPropertyDlg dialog;
        QVERIFY(!dialog.init({}));
        // A merged row has several sources and no properties of its own, so init refuses it, just
        // as it refuses an invalid index. The same dialog must still accept a proper row
        // afterwards.
        QVERIFY(!dialog.init(list.indexOf(list.addMerged({row, list.addFile(song)}))));

        QVERIFY(dialog.init(list.indexOf(row)));
        // The video group stays even without a video stream: encoder, resolution, frame rate, bit
        // rate and aspect ratio each read N/A. The export instead keeps the tag and leaves the
        // value after the tab empty.
        QCOMPARE(shownGroups(dialog).first().count("N/A"), 5);
        QCOMPARE(exportedLines(dialog).first(5),
                 QStringList({"Video Encoder\t", "Resolution\t", "Frame Rate\t", "Video Bitrate\t", "Audio Stream#1"}));
    }
};

MX_TEST_MAIN(TestProperties)
#include "tst_properties.moc"
