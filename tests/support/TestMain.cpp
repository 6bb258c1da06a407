/*
 * Sets up an isolated environment for a Qt test, runs the test in it, and reads and writes the
 * files that tests need. runTest() changes the environment before it creates the application,
 * because Qt picks its platform at that moment. Programs that a test starts inherit the same
 * environment. newFolder() relies on it too, as it finds the home folder through HOME.
 */
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace TestSupport {

namespace {

QtMessageHandler testLogger = nullptr;

// The offscreen platform warns of each window operation that it has no use for.
void logUnlessOffscreenRemark(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.startsWith("This plugin does not support"))
        testLogger(type, context, text);
}

// The offscreen platform reads its screens from a file.
QByteArray platformWith(const QList<QSize>& screens, const QString& home)
{
    if (screens.isEmpty())
        return "offscreen";
    QJsonArray list;
    int left = 0;
    for (const QSize& size : screens) {
        list.append(QJsonObject{{"name", QString("Screen%1").arg(list.size() + 1)},
                                {"x", left},
                                {"y", 0},
                                {"width", size.width()},
                                {"height", size.height()},
                                {"logicalDpi", 96},
                                {"logicalBaseDpi", 96},
                                {"dpr", 1}});
        // Screens of 1920 and 1280 pixels begin at 0 and 1920.
        left += size.width();
    }
    const QString path = writeFile(home + "/screens.json", QJsonDocument(QJsonObject{{"screens", list}}).toJson());
    return "offscreen:configfile=" + QFile::encodeName(path);
}

void isolateFromUser(const QString& home, const QByteArray& platform)
{
    for (const char* name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(home));
    // Without these, the paths fall back to places under HOME.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("SDL_AUDIODRIVER", "dummy");
}

} // namespace

int runTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
            const QList<QSize>& screens)
{
    // Declared first, so that the folder is removed after the test and the application are gone.
    const QTemporaryDir home;
    isolateFromUser(home.path(), platformWith(screens, home.path()));

    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    const QApplication application(argc, argv);
    const std::unique_ptr<QObject> test = makeTest();

    QTest::qInit(test.get(), argc, argv);
    // Comes after qInit(), so that the handler replaced here, which gets the remaining messages,
    // is the one that Qt Test uses.
    testLogger = qInstallMessageHandler(logUnlessOffscreenRemark);
    const int failures = QTest::qRun();
    QTest::qCleanup();
    // No event loop runs any more, so objects left to deleteLater() are deleted here, while the
    // application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures;
}

QString newFolder()
{
    QTemporaryDir folder(QDir::homePath() + "/XXXXXX");
    // The folder must outlive this object; it goes with the home folder.
    folder.setAutoRemove(false);
    return folder.path();
}

QString writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Replaces an existing file. A short write is as fatal as a failed one.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(path));
    return file.readAll();
}

} // namespace TestSupport
