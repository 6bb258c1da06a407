#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <malloc.h>
#include <unistd.h>

// What the benchmarks share. They keep their files in the home folder, which run.sh makes for them and removes.
namespace Bench {

// A 720p recording from Debian's forensics-samples-files.
inline const QString Recording = "/usr/share/forensics-samples/original-files/movie2/movie-hello.mp4";

inline void report(const char* name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

template <typename Work>
double secondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Of this process alone: its children have their own.
inline double residentMegabytes()
{
    // Otherwise what is new would move into memory that was freed before, and seem to cost nothing.
    malloc_trim(0);
    QFile statm("/proc/self/statm");
    const double pages = statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ').value(1).toDouble() : 0;
    return pages * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace Bench
