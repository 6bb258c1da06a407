#include "Framework/KvProductInfo.h"
#include "Framework/KvResourceMgr.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(KvProductInfo::productName());
    parser.addHelpOption();
    parser.addOption({"zoom", "Enlarge the interface by a factor from 1 to 3.", "factor", "1"});
    parser.addPositionalArgument("paths", "Files, folders and CUE sheets to add.", "[FILE|FOLDER...]");
    parser.process(application);

    KvResourceMgr::setZoomDPI(qBound(1.0, parser.value("zoom").toDouble(), 3.0));
    Skin::apply();

    QStringList paths;
    for (const QString& argument : parser.positionalArguments())
        paths << QFileInfo(argument).absoluteFilePath();

    HostWindow window;
    window.show();
    window.list()->add(paths);
    return QApplication::exec();
}
