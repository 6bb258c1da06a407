/*
 * Reads the command line, settles the zoom, then opens the window and adds the given paths. The
 * zoom comes before the window because widgets are sized by it. Messages go to stderr, and only a
 * zoom that is not a finite number stops the start, with exit code 2.
 */
#include "Framework/KvProductInfo.h"
#include "Framework/KvResourceMgr.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace {

void say(const QString& text)
{
    std::fputs(qPrintable(text + '\n'), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(KvProductInfo::productName());
    parser.addHelpOption();
    parser.addOption({"zoom", "Enlarge the interface by a factor from 1 to 3, as far as every window fits the screen.",
                      "factor", "1"});
    parser.addPositionalArgument("paths", "Files, folders and CUE sheets to add.", "[FILE|FOLDER...]");
    // Ends the program itself after --help or an unknown option.
    parser.process(application);

    bool isNumber = false;
    const double asked = parser.value("zoom").toDouble(&isNumber);
    if (!isNumber || !std::isfinite(asked)) {
        say(QString("--zoom takes a number from 1 to 3, not \"%1\".").arg(parser.value("zoom")));
        return 2;
    }
    // A request for 5 becomes 3 and one for 0.5 becomes 1, each with a message.
    const double allowed = qBound(1.0, asked, 3.0);
    if (allowed != asked)
        say(QString("A zoom of %1 is out of the range from 1 to 3; the window takes %2.").arg(asked).arg(allowed));
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    const double zoom = HostWindow::applyZoomThatFits(allowed, screen);
    // Compared with the limited value, so a request for 5 on a small screen can bring both
    // messages.
    if (zoom < allowed) {
        say(QString("At a zoom of %1 the window or one of its dialogs would be larger than the screen (%2 x %3); it "
                    "takes %4.")
                .arg(allowed)
                .arg(screen.width())
                .arg(screen.height())
                .arg(zoom));
    }

    QStringList paths;
    // Relative paths are resolved against the current working directory.
    for (const QString& argument : parser.positionalArguments())
        paths << QFileInfo(argument).absoluteFilePath();

    HostWindow window;
    window.show();
    window.list()->add(paths);
    return QApplication::exec();
}
