/*
 * Checks two kinds of records: text fields of a fixed size in bytes, and an input whose files
 * share a single choice of audio stream.
 */
#include "FfmpegWrapper/CIInput.h"

#include "support/TestMain.h"

class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void textFieldsNeverHoldHalfACharacterOrHalfAPath();
    void oneAudioStreamIsEnabledAcrossAllFiles();
};

void RecordsTest::textFieldsNeverHoldHalfACharacterOrHalfAPath()
{
    FixedText<4> field;
    // The euro sign takes three bytes in UTF-8, so the text needs five and the whole sign goes.
    field.assignCut("ab\u20AC");
    QCOMPARE(field.toString(), "ab");

    QVERIFY(field.assign("a\u20AC"));
    QCOMPARE(field.toString(), "a\u20AC");

    // Five bytes don't fit into four: assign refuses and also clears the earlier text.
    QVERIFY(!field.assign("/a/bc"));
    QVERIFY(field.isEmpty());
}

void RecordsTest::oneAudioStreamIsEnabledAcrossAllFiles()
{
    CIInput input;
    for (const int sampleRate : {44100, 48000}) {
        const bool main = !input.GetMainInput();
        CIInputFile* file = createInputFile(main ? InputFileType::Main : InputFileType::CompanionAudio);
        file->mediaInfo.audioStreams.emplace_back().sampleRate = sampleRate;
        input.AddFile(file, main);
    }
    QCOMPARE(input.GetFirstEnabledAudioInfo()->sampleRate, 44100);

    // Streams are numbered across the files, so 1 is the companion's; -1 selects none.
    input.EnableAudioStream(1, true);
    QCOMPARE(input.GetFirstEnabledAudioInfo()->sampleRate, 48000);

    input.EnableAudioStream(-1, true);
    QVERIFY(!input.GetFirstEnabledAudioInfo());
}

MX_TEST_MAIN(RecordsTest)
#include "tst_records.moc"
