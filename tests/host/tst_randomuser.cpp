#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/Conversions.h"
#include "support/DialogAnswerer.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>

#include <optional>

using namespace TestSupport;

namespace {

// Clicks, drags and types at random in whichever window is in front, without waiting for anything to finish.
class RandomUser : public QObject
{
public:
    RandomUser(HostWindow& window, const QString& sources, int seed)
        : m_window(window)
        , m_sources(sources)
        , m_random(seed)
    {}

    // Returns once all dialogs are closed again.
    void work(int steps)
    {
        m_stepsLeft = steps;
        step();
        m_loop.exec();
    }

private:
    template <typename List>
    auto anyOf(const List& list)
    {
        return list[m_random.bounded(int(list.size()))];
    }
    bool oneIn(int count) { return m_random.bounded(count) == 0; }

    void step()
    {
        // First, since an action may not return before later steps have closed its dialog.
        QTimer::singleShot(m_random.bounded(25), this, &RandomUser::step);

        QWidget* dialog = QApplication::activeModalWidget();
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, anyOf(QList{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape}));
        else if (auto* chooser = qobject_cast<QFileDialog*>(dialog))
            choose(chooser);
        else if (--m_stepsLeft < 0)
            leave(dialog);
        else if (dialog && oneIn(25))
            dialog->close();
        else if (!dialog && oneIn(2))
            useTheList();
        else
            useAnyControl(dialog ? dialog : &m_window);
    }

    void leave(QWidget* dialog)
    {
        if (!dialog)
            m_loop.quit();
        else if (dialog->inherits("KvMessageBox"))
            static_cast<QDialog*>(dialog)->done(QDialogButtonBox::Yes);
        else
            dialog->close();
    }

    void choose(QFileDialog* chooser)
    {
        if (chooser->windowTitle() == "Load DVD" || chooser->windowTitle() == "Load Blu-ray")
            chooseFile(m_sources + "/disc")(chooser);
        else if (chooser->windowTitle() == "Select Picture")
            chooseFile(m_sources + "/logo.png")(chooser);
        else
            chooser->reject();
    }

    void useTheList()
    {
        MediaList* list = m_window.list();
        QModelIndex row;
        while (list->model()->hasChildren(row) && !(row.isValid() && oneIn(4)))
            row = list->model()->index(m_random.bounded(list->model()->rowCount(row)), 0, row);
        if (list->model()->rowCount() < 3 || oneIn(20))
            list->add({m_sources + "/files"});
        list->view()->setCurrentIndex(row);

        static const QStringList actions = {"loadDVD", "loadBluray",  "showPlaylists", "showStreamFiles", "trim",
                                            "edit",    "editClassic", "properties",    "moveUp",          "moveDown",
                                            "remove",  "convert",     "clear"};
        if (oneIn(2))
            list->view()->triggerItemPlayEvent(row);
        else
            child<QAction>(&m_window, anyOf(actions))->trigger();
    }

    void useAnyControl(QWidget* window)
    {
        QWidgetList controls = window->findChildren<QWidget*>();
        controls.removeIf([window](const QWidget* control) {
            // Typing a folder could send the files anywhere.
            return control->window() != window || !control->isEnabled() || control->visibleRegion().isEmpty()
                   || control->focusPolicy() == Qt::NoFocus || control->objectName() == "edtOutputFolder";
        });
        if (controls.isEmpty())
            return;

        QWidget* control = anyOf(controls);
        if (oneIn(4)) {
            QTest::keyClick(control, anyOf(QList{Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Delete, Qt::Key_1}));
            return;
        }
        const auto anyPoint = [&] {
            return control->mapTo(window,
                                  QPoint(m_random.bounded(control->width()), m_random.bounded(control->height())));
        };
        const QPoint from = anyPoint();
        const QPoint to = oneIn(3) ? anyPoint() : from;
        const QPointer<QWindow> handle = window->windowHandle();
        QTest::mousePress(handle.data(), Qt::LeftButton, {}, from);
        if (handle && to != from)
            QTest::mouseMove(handle.data(), to);
        if (handle)
            QTest::mouseRelease(handle.data(), Qt::LeftButton, {}, to);
    }

    HostWindow& m_window;
    const QString m_sources;
    QRandomGenerator m_random;
    QEventLoop m_loop;
    int m_stepsLeft = 0;
};

// A host that asks the user something inside some of the list's changes, although it should not: such a slot runs a
// short event loop, in which the user goes on. The list refuses any change meanwhile. After a change's end, the same
// host may ask again.
class QuestioningHost : public QObject
{
public:
    QuestioningHost(MxVideoModel* model, int seed)
        : m_random(seed)
    {
        const auto asks = [this, model](auto signal) { connect(model, signal, this, &QuestioningHost::maybeAsk); };
        asks(&MxVideoModel::rowsAboutToBeInserted);
        asks(&MxVideoModel::rowsAboutToBeRemoved);
        asks(&MxVideoModel::rowsAboutToBeMoved);
        asks(&MxVideoModel::rowsInserted);
        asks(&MxVideoModel::rowsRemoved);
        asks(&MxVideoModel::rowsMoved);
    }

private:
    void maybeAsk()
    {
        constexpr int MostOpenQuestions = 3;
        if (m_open == MostOpenQuestions || m_random.bounded(3) != 0)
            return;
        ++m_open;
        QEventLoop loop;
        QTimer::singleShot(m_random.bounded(1, 60), &loop, &QEventLoop::quit);
        loop.exec();
        --m_open;
    }

    QRandomGenerator m_random;
    int m_open = 0;
};

QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        contents.insert(path, readFile(path));
    }
    return contents;
}

} // namespace

// Whatever a user does during loading, playing and converting, nothing crashes or warns, no source changes, and nothing
// is left behind. MX_SEEDS=FIRST-LAST runs other seeds. A seed takes about 10 s under load, and Qt gives the whole test
// function, all its seeds together, QTEST_FUNCTION_TIMEOUT milliseconds (five minutes unless set), while ctest ends the
// program after ten. For more than some 25 seeds run the program itself with a larger limit, for instance
// MX_SEEDS=1-200 QTEST_FUNCTION_TIMEOUT=3000000 tst_randomuser, and name a test function to run only that one.
class RandomUserTest : public QObject
{
    Q_OBJECT

public slots:
    void openNothing(const QUrl&) {}

private slots:
    void initTestCase();
    void losesNothing_data();
    void losesNothing();
    // The same while the host runs event loops in its slots of the list's changes.
    void losesNothingWhileTheHostAsks_data() { losesNothing_data(); }
    void losesNothingWhileTheHostAsks();
    void cleanupTestCase();

private:
    void useAtRandom(int seed, bool hostAsks);
};

void RandomUserTest::initTestCase()
{
    Skin::apply();
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(scheme, this, "openNothing");
}

void RandomUserTest::cleanupTestCase()
{
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
}

void RandomUserTest::losesNothing_data()
{
    QTest::addColumn<int>("seed");
    const QStringList range = qEnvironmentVariable("MX_SEEDS", "1-3").split('-');
    for (int seed = range.first().toInt(); seed <= range.last().toInt(); ++seed)
        QTest::addRow("%d", seed) << seed;
}

void RandomUserTest::losesNothing()
{
    QFETCH(int, seed);
    useAtRandom(seed, false);
}

void RandomUserTest::losesNothingWhileTheHostAsks()
{
    QFETCH(int, seed);
    useAtRandom(seed, true);
}

void RandomUserTest::useAtRandom(int seed, bool hostAsks)
{
    const QString sources = newFolder();
    const QString files = sources + "/files";
    makeClip(files + "/film.mp4", {.seconds = 5, .tones = {440, 880}});
    makeClip(files + "/film.mkv", {.seconds = 3, .size = {90, 160}, .tones = {}});
    makeClip(files + "/album.wav", {.seconds = 4, .size = {}});
    writeFile(files + "/album.cue",
              "FILE \"album.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:02:00\n");
    writeFile(files + "/broken.avi", "RIFF");
    const DiscClip clip{.clip = {.seconds = 10}, .subtitles = {{1, 9}}};
    makeDvd(sources + "/disc", {{.titles = {{.clips = {clip}, .chapters = {4}}}}});
    makeBluray(sources + "/disc", {.clips = {{1, clip}}, .playlists = {{1, {1, 1}}}});
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::magenta);
    logo.save(sources + "/logo.png");

    const QString output = newFolder();
    const QMap<QString, QByteArray> before = contentsOf(sources);
    {
        HostWindow window;
        window.show();
        child<QLineEdit>(&window, "edtOutputFolder")->setText(output);
        const QAbstractItemModelTester tester(window.list()->model());
        std::optional<QuestioningHost> host;
        if (hostAsks)
            host.emplace(window.list()->model(), seed);
        RandomUser(window, sources, seed).work(500);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(contentsOf(sources) == before);
    QCOMPARE(ffmpegChildren(), QList<qint64>());
    QCOMPARE(entriesOf(output), QDir(output).entryList(QDir::Files));
    QCOMPARE(entriesOf(KvSettings::instance()->outputTempDir()), QStringList());
}

MX_TEST_MAIN(RandomUserTest)
#include "tst_randomuser.moc"
