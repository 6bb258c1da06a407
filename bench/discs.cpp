// What reading the tables of a small disc costs, each time afresh: the part of loading a disc that is not probing.

#include "FfmpegWrapper/QFFBDInfoWrapper.h"
#include "FfmpegWrapper/QFFDVDInfoWrapper.h"
#include "bench/Bench.h"
#include "support/TestDiscs.h"

#include <QCoreApplication>
#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// An even number, so Bench::median() gives the upper of the two middle values, the 21st of 40.
constexpr int Rounds = 40;

// A changed table is read again, so each round reads the disc's tables anew.
void touch(const QString& path, int round)
{
    // Access and modification time both move on by one second a round, so no two rounds set the
    // same stamp.
    const timespec times[2] = {{1000000 + round, 0}, {1000000 + round, 0}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        qFatal("Cannot touch %s", qPrintable(path));
}

// Times each round by itself, so that a single slow one hardly moves the result.
double medianMilliseconds(const std::function<void(int round)>& read)
{
    std::vector<double> seconds;
    seconds.reserve(Rounds);
    for (int round = 0; round < Rounds; ++round)
        seconds.push_back(Bench::secondsOf([&] { read(round); }));
    return Bench::median(seconds) * 1000;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    using namespace TestSupport;

    const TestSupport::DiscClip clip{{.seconds = 2}};
    const QString dvd =
        makeDvd(QDir::home().filePath("dvd"),
                {{{{.clips = {clip}}, {.clips = {clip}}}}, {{{.clips = {clip}}}}, {{{.clips = {clip}}}}});
    Bench::report("dvd_tables_ms", medianMilliseconds([&](int round) {
                      touch(dvd + "/VIDEO_TS/VIDEO_TS.IFO", round);
                      // The reader is made and destroyed within the timed part, so its own setup
                      // counts as well.
                      QFFDVDInfoWrapper reader;
                      if (!reader.loadDVD(dvd) || !reader.load_ifo(3))
                          qFatal("Cannot read the DVD");
                  }));

    // Playlists 1 to 3 play one clip each and 800 plays all three in a row, which makes the four
    // that are checked below.
    const QString bluray =
        makeBluray(QDir::home().filePath("bluray"), {.clips = {{1, clip}, {2, clip}, {3, clip}},
                                                     .playlists = {{1, {1}}, {2, {2}}, {3, {3}}, {800, {1, 2, 3}}}});
    Bench::report("bluray_tables_ms", medianMilliseconds([&](int) {
                      // Here the shared cache is emptied instead of a file being touched, so that
                      // no round is answered from the one before.
                      QFFBDInfoWrapper::resetBDCache();
                      QFFBDInfoWrapper reader;
                      if (!reader.openBDDisc(bluray) || reader.getPlaylistCount() != 4)
                          qFatal("Cannot read the Blu-ray disc");
                  }));
    return 0;
}
