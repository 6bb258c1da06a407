/*
 * Tests trimming in the classic editor, along with its refusal of unsuitable rows and its audio
 * mode. Each test gets a new list with one clip and an editor open on the Trim page, and cleanup()
 * takes both away again. Times are entered through the time fields, the bar's handles or the
 * buttons, then checked in the fields, on the bar, in the model or in a converted file. The clip's
 * colours tell which seconds were kept or played.
 */
#include "CommonCtrls/KvTrimSeekingBar.h"
#include "EditorDriver.h"
#include "MxVideoEditor/model/TimeText.h"
#include "support/ListFixture.h"
#include "support/MediaChecks.h"
#include "support/TestMedia.h"

#include <QTimeEdit>

using namespace TestSupport;

// What only the classic editor has. The clip lasts 6.5 seconds: two red, two green, and the rest blue.
class TestClassicEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_clip = makeClip(newFolder() + "/clip.mp4",
                          {.seconds = 6.5, .colours = {Qt::red, Qt::red, Qt::green, Qt::green, Qt::blue}});
    }

    void init()
    {
        // The list has to exist before the editor, which is given one of its rows.
        m_list.emplace();
        m_item = m_list->addFile(m_clip);
        m_editor.emplace(EditorDriver::Classic, m_item);
        m_editor->open("Trim");
    }

    void cleanup()
    {
        // The editor goes first, since it works on the model that the list owns.
        m_editor.reset();
        m_list.reset();
    }

    // Every row starts from the trim 2 to 4 and enters one value. The field being edited gives way
    // when the trim would get shorter than a second: start 5 becomes 3, end 1 becomes 3, and
    // length 0 becomes 1. A length of 6 would end at 8, so it stops at the source's last whole
    // second, 6.
    void trimTimesStayConsistent_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("start leaves the end") << "tmTrimStart" << 1 << 1 << 4;
        QTest::newRow("start past the end") << "tmTrimStart" << 5 << 3 << 4;
        QTest::newRow("end before the start") << "tmTrimEnd" << 1 << 2 << 3;
        QTest::newRow("length leaves the start") << "tmTrimLength" << 3 << 2 << 5;
        QTest::newRow("no length") << "tmTrimLength" << 0 << 2 << 3;
        QTest::newRow("length past the source") << "tmTrimLength" << 6 << 2 << 6;
    }

    void trimTimesStayConsistent()
    {
        QFETCH(QString, editor);
        QFETCH(int, entered);
        QFETCH(int, start);
        QFETCH(int, end);
        trimToGreen();
        enter(editor, entered);

        QCOMPARE(time("tmTrimStart"), start);
        QCOMPARE(time("tmTrimEnd"), end);
        // The length is derived from the other two, so it is checked after each kind of entry,
        // along with the label and the bar.
        QCOMPARE(time("tmTrimLength"), end - start);
        QCOMPARE(m_editor->text("labelTrimEnd"), clockText(end));
        QCOMPARE(std::pair(bar()->trimStart(), bar()->trimEnd()), std::pair(start, end));
    }

    void trimByTheHandlesReachesTheFile()
    {
        // Pixels per second on the bar. Moving each handle two seconds inwards should leave
        // seconds 2 to 4, the green part.
        const double second = bar()->positionOf(1) - bar()->positionOf(0);
        EditorDriver::drag(bar(), bar()->handleRect(KvTrimSeekingBar::Handle::Start).center(), {2 * second, 0});
        EditorDriver::drag(bar(), bar()->handleRect(KvTrimSeekingBar::Handle::End).center(), {-2 * second, 0});
        QVERIFY(m_editor->isModified());
        m_editor->apply();

        const QString file = converted(m_item);
        MX_COMPARE_NEAR(durationOf(file), 2, 0.1);
        MX_COMPARE_COLOUR(colourAt(frameAt(file, 0)), Qt::green);
        // Close to the end of a two-second file, so a trim that ran on into blue would show here.
        MX_COMPARE_COLOUR(colourAt(frameAt(file, 1.9)), Qt::green);
    }

    void resetGivesBackTheLastFraction()
    {
        trimToGreen();
        m_editor->apply();
        m_editor->classic()->resetCurrentPage();
        // The field holds whole seconds and shows 6 for a clip of 6.5. Applying after a reset must
        // still give the full length, not the 6 that is displayed.
        QCOMPARE(time("tmTrimEnd"), 6);
        m_editor->apply();
        MX_COMPARE_NEAR(m_item->input()->effectiveLength(), 6.5, 0.1);
    }

    void sectionPlaysOnlyTheTrim()
    {
        trimToGreen();
        playPaused("btnPlayTrim");
        MX_COMPARE_COLOUR(colourAt(m_editor->outputViewer()->shownPicture()), Qt::green);
        // While the section is paused its own button is disabled, and btnPlay carries on with the
        // section. The button coming back is the sign that the section has ended.
        QVERIFY(!m_editor->find("btnPlayTrim")->isEnabled());
        m_editor->click("btnPlay");
        MX_WAIT_FOR(m_editor->find("btnPlayTrim")->isEnabled());
        QCOMPARE(m_editor->text("labelCurrentTime"), "00:00:00");

        // Once the section is over, btnPlay plays the whole clip from its beginning, which is red.
        playPaused("btnPlay");
        MX_COMPARE_COLOUR(colourAt(m_editor->outputViewer()->shownPicture()), Qt::red);
    }

    void pointsAreSetAtThePlayPosition()
    {
        playPaused("btnPlay");
        for (const auto& [seconds, button] : {std::pair(5, "btnTrimEnd"), std::pair(3, "btnTrimStart")}) {
            QTest::mouseClick(bar(), Qt::LeftButton, {}, {int(bar()->positionOf(seconds)), bar()->height() / 2});
            // The buttons take the current play position, so the seek has to arrive before the
            // click.
            MX_WAIT_FOR(m_editor->text("labelCurrentTime") == clockText(seconds));
            m_editor->click(button);
        }
        QCOMPARE(time("tmTrimStart"), 3);
        QCOMPARE(time("tmTrimEnd"), 5);
    }

    void canBeDeletedInTheMiddleOfTyping()
    {
        auto* length = m_editor->find<QTimeEdit>("tmTrimLength");
        length->setSelectedSection(QDateTimeEdit::SecondSection);
        // A single digit leaves the two-digit section unfinished. Nothing is compared afterwards:
        // the test passes if the editor can be destroyed in that state.
        QTest::keyClicks(length, "0");
        m_editor.reset();
    }

    void rowsWithoutASourceAreRefused()
    {
        // A merged row stands for several files and has no single source to load.
        const QModelIndex merged = m_list->indexOf(m_list->addMerged({m_item, m_list->addFile(m_clip)}));
        MxVideoEditor editor;
        QVERIFY(!editor.Init({}, 0));
        QVERIFY(!editor.Init(merged, 0));
        QVERIFY(!editor.isParamsChanged());

        bool applyToAll = false;
        // This editor has loaded nothing, so it must not write to a valid row either; the next
        // check sees that the row still has its source.
        QVERIFY(!editor.GetEditParams(m_list->indexOf(m_item), applyToAll));
        QVERIFY(m_item->input()->GetMainInput());
    }

    void audioModeSurvivesLoading()
    {
        MxVideoEditor editor;
        // Set before Init, because the mode has to outlast the loading of a clip that does have a
        // picture.
        editor.setAudioMode();
        QVERIFY(editor.Init(m_list->indexOf(m_item), MxVideoEditor::TrimTab));
        const auto* tabs = child<QTabWidget>(&editor, "tabVideoEdit");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->currentIndex(), MxVideoEditor::TrimTab);
        QVERIFY(!child(&editor, "sliderHue")->isEnabled());
    }

private:
    KvTrimSeekingBar* bar() const { return m_editor->find<KvTrimSeekingBar>("trimSeekingBar"); }
    int time(const QString& editor) const { return clockSeconds(m_editor->find<QTimeEdit>(editor)->time()); }

    void enter(const QString& name, int seconds)
    {
        auto* editor = m_editor->find<QTimeEdit>(name);
        // Typing replaces the seconds section alone, and Return completes the entry.
        editor->setSelectedSection(QDateTimeEdit::SecondSection);
        QTest::keyClicks(editor, QString::number(seconds));
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void trimToGreen()
    {
        enter("tmTrimStart", 2);
        enter("tmTrimEnd", 4);
    }

    void playPaused(const QString& button)
    {
        m_editor->click(button);
        // Lets the start of playback take effect, as btnPause must be visible before it can be
        // clicked.
        QCoreApplication::processEvents();
        m_editor->click("btnPause");
        // Both are needed: a picture to sample, and btnPlay back in view as the sign that the
        // pause has taken hold.
        MX_WAIT_FOR(!m_editor->outputViewer()->shownPicture().isNull() && m_editor->find("btnPlay")->isVisible());
    }

    QString m_clip;
    std::optional<ListFixture> m_list;
    MxVideoModelItem* m_item = nullptr;
    // Declared after the list, so that it is also destroyed before it when the test object goes.
    std::optional<EditorDriver> m_editor;
};

MX_TEST_MAIN(TestClassicEditor)
#include "tst_classiceditor.moc"
