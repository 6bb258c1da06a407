// makediscs FOLDER: writes a small DVD into FOLDER/dvd and a small Blu-ray disc into FOLDER/bluray, for installed.sh.

#include "support/TestDiscs.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QString folder = QCoreApplication::arguments().value(1);
    if (folder.isEmpty())
        return 2;
    using namespace TestSupport;
    const DiscClip clip{{.seconds = 2}};
    makeDvd(folder + "/dvd", {{{{.clips = {clip}}}}});
    makeBluray(folder + "/bluray", {.clips = {{1, clip}}, .playlists = {{1, {1}}}});
    return 0;
}
