#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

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

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace Bench
