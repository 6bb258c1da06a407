/*
 * Checks how the positions in a subtitle line are rewritten when the picture is cropped, turned or
 * mirrored. A placing describes the script, the source and the part that is kept; placedLine
 * applies it to a line, and namesPlaces tells whether the line has any position to rewrite. The
 * rows give the tags before and after, and the last test covers where the text begins among the
 * comma-separated fields.
 */
#include "FfmpegWrapper/pipeline/ScriptPlacing.h"
#include "support/TestMain.h"

using namespace Pipeline;

namespace {

// A script of 640 x 480 over a source of 320 x 240.
ScriptPlacing placingOf(const QSize& playSize, const QRect& kept, const CIRotateAndFlip& orientation = {})
{
    // The values go in by position, so their order has to follow the members of ScriptPlacing. The
    // script has two units to each source pixel, both across and down.
    return {{640, 480}, playSize, QRectF(0, 0, 320, 240), kept, orientation, {}};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a placing as a value. The macro has to stand outside any
// namespace, with the type's full name.
Q_DECLARE_METATYPE(Pipeline::ScriptPlacing)

// The places that a line of a script names, moved onto the picture that is kept. The lines have the fields of a
// script whose format is Layer, Start, End, Style, Text.
class ScriptPlacesTest : public QObject
{
    Q_OBJECT

private slots:
    void placesFollowThePicture_data()
    {
        QTest::addColumn<ScriptPlacing>("placing");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QRectF>("extent");
        QTest::addColumn<QByteArray>("placed");
        // The bottom half is kept: a point moves up by half the script's height.
        const ScriptPlacing bottomHalf = placingOf({640, 240}, {0, 120, 320, 120});
        const QRectF none;
        QTest::newRow("point") << bottomHalf << QByteArray("{\\pos(320,300)}W") << none
                               << QByteArray("{\\pos(320,60)}W");
        // 100 - 240 is -140, above the kept picture, so the point is held at 0.
        QTest::newRow("point beyond, with spaces")
            << bottomHalf << QByteArray("{\\b1\\pos( 320 , 100 )}W") << none << QByteArray("{\\b1\\pos(320,0)}W");
        // The extent is relative to the point: 50 to either side and 40 upwards. At x = 20 the
        // text would begin at -30, so it moves 30 to the right, to 50.
        QTest::newRow("point at an edge, brought in whole")
            << bottomHalf << QByteArray("{\\pos(20,300)}W") << QRectF(-50, -40, 100, 40)
            << QByteArray("{\\pos(50,60)}W");
        QTest::newRow("move, with its times") << bottomHalf << QByteArray("{\\move(320,300,320,100,0,500)}W") << none
                                              << QByteArray("{\\move(320,60,320,0,0,500)}W");
        // The shift of 30 that brings the text in applies to the origin and the clip too, or they
        // would no longer fit the text. The clip may reach past the picture, here to 670.
        QTest::newRow("origin and clip follow the point")
            << bottomHalf << QByteArray("{\\pos(20,300)\\org(10,250)\\clip(0,250,640,310)}W")
            << QRectF(-50, -40, 100, 40) << QByteArray("{\\pos(50,60)\\org(40,10)\\clip(30,10,670,70)}W");
        QTest::newRow("origin and clip of a line that its alignment places")
            << bottomHalf << QByteArray("{\\an8\\org(10,250)}W{\\iclip(0,250,640,310)}W") << none
            << QByteArray("{\\an8\\org(10,10)}W{\\iclip(0,10,640,70)}W");
        QTest::newRow("drawn clip") << bottomHalf << QByteArray("{\\clip(m 0 240 l 640 240 640 480)}W") << none
                                    << QByteArray("{\\clip(m 0 0 l 640 0 640 240)}W");
        // A scale of 2 means two drawing units to a script unit, so the shift of 240 becomes 480.
        QTest::newRow("drawn clip at a scale") << bottomHalf << QByteArray("{\\clip(2,m 0 480 l 1280 960)}W") << none
                                               << QByteArray("{\\clip(2,m 0 0 l 1280 480)}W");
        QTest::newRow("clip inside a transform") << bottomHalf << QByteArray("{\\t(0,500,\\clip(0,250,640,310))}W")
                                                 << none << QByteArray("{\\t(0,500,\\clip(0,10,640,70))}W");
        QTest::newRow("words outside the tags")
            << bottomHalf << QByteArray("say \\pos(1,2) {\\i1}now") << none << QByteArray("say \\pos(1,2) {\\i1}now");

        // Turned clockwise: what was at the bottom comes to the left. The picture of 180 x 240 has the script's height.
        QTest::newRow("turned") << placingOf({360, 480}, {0, 0, 320, 240}, {.angle = 90})
                                << QByteArray("{\\pos(320,300)}W") << none << QByteArray("{\\pos(135,240)}W");
        // In source pixels the point is (50,150). Flipped it is (270,150), turned (90,270), and at
        // 1.5 units to a pixel (135,405). Turning first would give (225,75).
        QTest::newRow("flipped, then turned")
            << placingOf({360, 480}, {0, 0, 320, 240}, {.angle = 90, .flip = Flip::Horizontal, .order = false})
            << QByteArray("{\\pos(100,300)}W") << none << QByteArray("{\\pos(135,405)}W");
        QTest::newRow("mirrored") << placingOf({640, 480}, {0, 0, 320, 240}, {.flip = Flip::Horizontal})
                                  << QByteArray("{\\pos(100,300)}W") << none << QByteArray("{\\pos(540,300)}W");
    }

    void placesFollowThePicture()
    {
        QFETCH(ScriptPlacing, placing);
        QFETCH(QByteArray, text);
        QFETCH(QRectF, extent);
        QFETCH(QByteArray, placed);
        const QByteArray fields = "0,0,Default,";
        // The 3 must match the number of commas in fields.
        const ScriptLine line = {0, 1000, fields + text, 3, extent};
        QVERIFY(!placing.keepsPlaces());
        // One row has no place to move. It is recognised by its text, so both must be changed
        // together.
        QCOMPARE(namesPlaces(line), text != "say \\pos(1,2) {\\i1}now");
        QCOMPARE(placedLine(line, placing), fields + placed);
    }

    void theFormatTellsWhereTheTextBegins()
    {
        // Nine fields precede Text. Start and End are kept apart from the line, and a read order
        // comes first, as in FFmpeg's ASS packets: 9 - 2 + 1 = 8.
        QCOMPARE(fieldsBeforeText("[Script Info]\nPlayResX: 640\n\n[Events]\nFormat: Layer, Start, End, Style, Name, "
                                  "MarginL, MarginR, MarginV, Effect, Text\n"),
                 8);
        QCOMPARE(fieldsBeforeText("[Events]\nFormat: Layer, Start, End, Style, Text\n"), 3);
        // Only the text holds tags.
        const ScriptLine line = {0, 1000, "0,0,A,B,0,0,0,,{\\pos(1,2)}", 8, {}};
        QVERIFY(namesPlaces(line));
        QVERIFY(!namesPlaces({0, 1000, "0,0,{\\pos(1,2)},B,0,0,0,,W", 8, {}}));
    }
};

MX_TEST_MAIN(ScriptPlacesTest)
#include "tst_scriptplaces.moc"
