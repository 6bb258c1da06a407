/*
 * Drives the custom controls with simulated clicks, drags and key presses, and compares the
 * resulting rectangles, values, signals and grabbed pixels with fixed figures. The rules of the
 * focus zone are tested first as plain arithmetic in FocusZone, then through
 * KvVideoOperationViewer, which has to translate between widget pixels and pixels of the video.
 * The seek bars and the slider are checked for the range that a click or a drag may reach.
 */
#include "CommonCtrls/FocusZone.h"
#include "CommonCtrls/KvAutoTimeEidt.h"
#include "CommonCtrls/KvPlaySeekingBar.h"
#include "CommonCtrls/KvSlider.h"
#include "CommonCtrls/KvTrimSeekingBar.h"
#include "CommonCtrls/KvVideoFullScreenViewer.h"
#include "CommonCtrls/KvVideoOperationViewer.h"
#include "support/MediaChecks.h"
#include "support/Mouse.h"
#include "support/TestMain.h"

#include <QSignalSpy>

using namespace TestSupport;

namespace {

QImage plainFrame(const QColor& colour)
{
    QImage frame(32, 32, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void zoneIsResizedWithinItsRules_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<Qt::Edges>("edges");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QRect>("expected");

        const Qt::Edges left = Qt::LeftEdge;
        const Qt::Edges right = Qt::RightEdge;
        const Qt::Edges bottom = Qt::BottomEdge;
        const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge;
        // The zone starts at 100, 100 with a size of 200 x 100. The side opposite the dragged one
        // stays put: the left edge, dragged far to the right, stops at 300 - 32 = 268, where the
        // least width is left.
        QTest::newRow("one edge") << 0.0 << right << QPoint(10, 30) << QRect(100, 100, 210, 100);
        QTest::newRow("out of the frame") << 0.0 << topLeft << QPoint(-500, -500) << QRect(0, 0, 300, 200);
        QTest::newRow("across itself") << 0.0 << left << QPoint(900, 0) << QRect(268, 100, 32, 100);
        QTest::newRow("height follows") << 2.0 << right << QPoint(-100, 0) << QRect(100, 100, 100, 50);
        QTest::newRow("width follows") << 2.0 << bottom << QPoint(0, 20) << QRect(100, 100, 240, 120);
        // The width could grow to 540, but that asks for a height of 270 and only 200 rows are
        // left below 100, so the size becomes 400 x 200. In the next row the least height of 24
        // asks for a width of 48. A ratio of 50 would need 24 x 50 = 1200 columns, so the zone is
        // left alone.
        QTest::newRow("other side meets the frame") << 2.0 << right << QPoint(500, 0) << QRect(100, 100, 400, 200);
        QTest::newRow("corner, least height") << 2.0 << topLeft << QPoint(900, 900) << QRect(252, 176, 48, 24);
        QTest::newRow("no size fits") << 50.0 << right << QPoint(5, 0) << QRect(100, 100, 200, 100);
    }

    void zoneIsResizedWithinItsRules()
    {
        QFETCH(double, ratio);
        QFETCH(Qt::Edges, edges);
        QFETCH(QPoint, offset);
        const FocusZone rules{.frame = {640, 300}, .minimum = {32, 24}, .ratio = ratio};
        QTEST(rules.resized(QRect(100, 100, 200, 100), edges, offset), "expected");
    }

    void ratioReshapesTheZoneWithoutWearingItDown()
    {
        KvVideoOperationViewer viewer;
        const QRect whole(0, 0, 720, 576);
        viewer.setLogicVideo(whole.size(), 16, 9, whole, {16, 16});
        QSignalSpy changes(&viewer, &KvVideoOperationViewer::focusRectChanged);

        viewer.setFocusZoneKeepAspectRatioByView(true, 4, 3, true);
        QCOMPARE(viewer.focusRect(), whole);
        // A 4:3 view of a 16:9 picture takes 720 x (4/3) / (16/9) = 540 columns, centred at 90.
        // Going back to the frame's own ratio must restore the full 720 and not fit a zone inside
        // the 540.
        viewer.setFocusZoneKeepAspectRatioByView(true, 4, 3, false);
        QCOMPARE(viewer.focusRect(), QRect(90, 0, 540, 576));
        viewer.setFocusZoneKeepAspectRatioByLogic(true, 720, 576, false);
        QCOMPARE(viewer.focusRect(), whole);

        // The height follows the ratio of 720:576, so 360 gives 288. A left side of 700 is held
        // back to 720 - 360 = 360.
        viewer.onFocusWidthChanged(360);
        viewer.onFocusLeftChanged(700);
        QCOMPARE(viewer.focusRect(), QRect(360, 0, 360, 288));
        QCOMPARE(changes.count(), 2);
    }

    void zoneIsDraggedInPixelsOfTheVideo()
    {
        KvVideoOperationViewer viewer;
        viewer.resize(400, 400);
        viewer.setLogicVideo({800, 400}, 0, 0, {200, 100, 400, 200}, {16, 16});
        viewer.onUpdateVideo(plainFrame(Qt::white));
        QSignalSpy changes(&viewer, &KvVideoOperationViewer::focusRectChanged);

        // The 800 x 400 video is shown at half size from row 100, so the zone's lower right corner
        // lies at 300, 250. Moving it by -50, -20 takes 100 and 40 pixels off the zone. The next
        // drag starts inside and moves the zone until its right side meets 800.
        drag(&viewer, {300, 250}, {250, 230});
        QCOMPARE(viewer.focusRect(), QRect(200, 100, 300, 160));
        drag(&viewer, {170, 190}, {900, 180});
        QCOMPARE(changes.last().first().toRect(), QRect(500, 80, 300, 160));

        const QImage shown = viewer.grab().toImage();
        QCOMPARE(shown.pixelColor(320, 180), QColor(Qt::white));
        QVERIFY(shown.pixelColor(50, 180).value() < 150);

        changes.clear();
        // The zone now covers 250 to 400 across, so this drag starts outside it. The one after it
        // starts inside, but the zone is hidden.
        drag(&viewer, {50, 180}, {10, 10});
        viewer.setShowFocusZone(false);
        drag(&viewer, {320, 180}, {10, 10});
        QVERIFY(changes.isEmpty());
    }

    void viewerFitsFramesAndPrefersItsStillPicture()
    {
        KvVideoViewer viewer;
        viewer.resize(400, 400);
        QCOMPARE(viewer.calcVideoHint({720, 576}, 16, 9), QSize(400, 224));
        QCOMPARE(viewer.calcVideoHint({100, 200}, 0, 0), QSize(200, 400));
        QCOMPARE(viewer.calcVideoHint(600, {720, 576}, 2, 1), QSize(600, 300));
        QCOMPARE(viewer.calcVideoHint({0, 0}, 0, 0), QSize(0, 0));

        viewer.setInputVideo({100, 100}, true, false, true);
        viewer.onUpdateVideo(plainFrame(Qt::red));
        MX_COMPARE_COLOUR(colourAt(viewer.grab().toImage(), 0.5, 0.2), Qt::red);
        viewer.update3DInput(true, false, false);
        MX_COMPARE_COLOUR(colourAt(viewer.grab().toImage(), 0.5, 0.2), Qt::black);

        const QString still = newFolder() + "/still.png";
        QVERIFY(plainFrame(Qt::blue).save(still));
        viewer.setStaticPicture(still);
        viewer.onUpdateVideo(plainFrame(Qt::red));
        MX_COMPARE_COLOUR(colourAt(viewer.grab().toImage()), Qt::blue);
        // The red frame arrived while the still picture was up and must have been kept, as no
        // other frame follows.
        viewer.clearStaticPicture();
        MX_COMPARE_COLOUR(colourAt(viewer.grab().toImage()), Qt::red);
    }

    void fullScreenViewerGivesItsBarBack()
    {
        const auto bar = std::make_unique<QWidget>();
        KvVideoFullScreenViewer viewer;
        viewer.setControlBar(bar.get());
        viewer.show();
        QVERIFY(bar->isVisible());
        QTest::keyClick(&viewer, Qt::Key_Escape);
        QVERIFY(viewer.isHidden());
        // The test owns the bar, and the viewer is destroyed before it. A bar still parented to
        // the viewer would be deleted there and again by the unique_ptr.
        viewer.setControlBar(nullptr);
        QVERIFY(!bar->parent());
    }

    void seeksStayInTheUsableRange()
    {
        KvPlaySeekingBar bar;
        bar.resize(400, 20);
        bar.setRange(0, 100);
        bar.setUsableRange(20, 80);
        QList<int> seeks;
        // While actionTriggered is sent, the position is already the new one but the value is not,
        // so the position is recorded.
        connect(&bar, &QSlider::actionTriggered, this, [&] { seeks << bar.sliderPosition(); });

        clickAt(&bar, 63);
        clickAt(&bar, 95);
        QTest::keyClick(&bar, Qt::Key_Home);
        QCOMPARE(seeks, QList({63, 80, 20}));
        QCOMPARE(bar.value(), 20);

        bar.setTrimRangeShowOnly(true);
        clickAt(&bar, 50);
        QCOMPARE(bar.value(), 20);
    }

    void trimHandlesKeepTheirDistance()
    {
        using Handle = KvTrimSeekingBar::Handle;
        KvTrimSeekingBar bar;
        bar.resize(400, bar.sizeHint().height());
        bar.setRange(0, 20);
        QSignalSpy starts(&bar, &KvTrimSeekingBar::trimStartChanged);
        QSignalSpy ends(&bar, &KvTrimSeekingBar::trimEndChanged);
        bar.setTrimStartEnd(0, 20, 2);

        dragHandle(&bar, Handle::End, 12);
        // The start stops two short of the end, at 10. The end cannot then come closer than 12,
        // where it already is, so no second signal follows.
        dragHandle(&bar, Handle::Start, 18);
        dragHandle(&bar, Handle::End, 0);
        QCOMPARE(starts, QList<QVariantList>({{10}}));
        QCOMPARE(ends, QList<QVariantList>({{12}}));
        QCOMPARE(bar.value(), 0);

        clickAt(&bar, 17);
        QCOMPARE(bar.value(), 17);
    }

    void sliderJumpsToAClickAndIsDraggedOn()
    {
        KvSlider slider;
        slider.resize(200, 20);
        slider.setRange(0, 100);
        QTest::mouseClick(&slider, Qt::LeftButton, {}, {100, 10});
        MX_COMPARE_NEAR(slider.value(), 50, 1);
        drag(&slider, {20, 10}, {199, 10});
        QCOMPARE(slider.value(), 100);
    }

    void timeStepsCarryOverAndStopAtTheLimits()
    {
        KvAutoTimeEidt editor;
        editor.setDisplayFormat("hh:mm:ss");
        editor.setTimeRange(QTime(0, 0), QTime(0, 1, 1));
        editor.setTime(QTime(0, 0, 59));
        editor.setCurrentSection(QDateTimeEdit::SecondSection);
        QTest::keyClick(&editor, Qt::Key_Up);
        QCOMPARE(editor.time(), QTime(0, 1, 0));
        // Page Up is ten steps, and 0:01:10 would be past the limit of 0:01:01.
        QTest::keyClick(&editor, Qt::Key_PageUp);
        QCOMPARE(editor.time(), QTime(0, 1, 1));
        editor.setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClick(&editor, Qt::Key_Down);
        QCOMPARE(editor.time(), QTime(0, 0));
    }
};

MX_TEST_MAIN(TestControls)
#include "tst_controls.moc"
