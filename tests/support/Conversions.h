#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"

#include <vector>

// The engine's records and conversions, for tests that have no media list.
namespace TestSupport {

// Both end the test program when the source cannot be probed.
CIInput inputOf(const QString& address);
void addCompanionAudio(CIInput& input, const QString& address);

// H.264 and AAC, quickly and nearly without loss; for any suffix but "mp4" and "mkv", the container's defaults.
COOutput outputTo(const QString& path);

struct Outcome
{
    bool failed = false;
    bool cancelled = false;
    QString log;
};

// Runs the event loop until the task has stopped. Several inputs are merged.
Outcome convert(const COOutput& output, const std::vector<CIInput>& inputs);

// Until restoreFfmpeg(), the program of that name is the script, in which $REAL is the true one.
void replaceFfmpeg(const QByteArray& script);
// Makes it read its first source no faster than that plays, so that a conversion lasts without being work.
void slowDownFfmpeg();
// Counts the runs of the program, as ffmpegRuns() tells, and passes them on unchanged.
void countFfmpegRuns();
int ffmpegRuns();
void restoreFfmpeg();

// The ids of the running ffmpeg programs that the given process has started.
QList<qint64> ffmpegChildren(qint64 parent);
QList<qint64> ffmpegChildren();
// All that is in a folder, hidden entries too.
QStringList entriesOf(const QString& folder);

} // namespace TestSupport

#define MX_CONVERT(output, ...)                                                                                        \
    do {                                                                                                               \
        const TestSupport::Outcome seenOutcome = TestSupport::convert(output, {__VA_ARGS__});                          \
        QVERIFY2(!seenOutcome.failed, qPrintable(seenOutcome.log.right(900)));                                         \
    } while (false)
