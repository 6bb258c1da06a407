/*
 * Builds the input and output records that the conversion engine takes, runs one conversion to its
 * end, and swaps ffmpeg for a shell script. convert() hands the records to a fresh engine and
 * gathers its log until the stop signal. A replacement works through PATH alone, and
 * restoreFfmpeg() sets back the value read at program start. Replacements do not add up, since
 * each begins from that value.
 */
#include "support/Conversions.h"

#include "FfmpegWrapper/QFFConverterWrapper.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "support/Processes.h"
#include "support/TestMain.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>

namespace TestSupport {

namespace {

const QByteArray OriginalPath = qgetenv("PATH");
QString runList;

void addFile(CIInput& input, const QString& address, int type)
{
    CIInputFile* file = createInputFile(type);
    if (!file->name.assign(address) || !QFFPreviewWrapper::GetFileInfo(address, file->mediaInfo))
        qFatal("Cannot probe %s", qPrintable(address));
    input.AddFile(file, type == InputFileType::Main);
}

} // namespace

CIInput inputOf(const QString& address)
{
    CIInput input;
    addFile(input, address, InputFileType::Main);
    return input;
}

void addCompanionAudio(CIInput& input, const QString& address)
{
    addFile(input, address, InputFileType::CompanionAudio);
}

COOutput outputTo(const QString& path)
{
    COOutput output;
    if (!output.target.assign("ufile:" + path))
        qFatal("Too long: %s", qPrintable(path));
    output.frameRate = COOutput::KeepSourceFrameRate;
    if (path.endsWith(".mp4") || path.endsWith(".mkv")) {
        output.videoCodec.assignCut("libx264");
        output.audioCodec.assignCut("aac");
        output.options.assignCut("-preset ultrafast -crf 10");
    }
    return output;
}

Outcome convert(const COOutput& output, const std::vector<CIInput>& inputs)
{
    // Declared before the engine, whose log handler writes into it, so it outlives the engine.
    Outcome outcome;
    QFFConverterWrapper engine;
    QObject::connect(&engine, &QFFConverterWrapper::gotOutputLog, [&](const QString& line) { outcome.log += line; });
    QSignalSpy stopped(&engine, &QFFConverterWrapper::convertStopped);
    if (!engine.Init({}, true, {64, 48}, 1) || !engine.AddMergeTask(&output, int(inputs.size()), inputs.data()))
        qFatal("The engine takes no task");
    engine.Start();
    if (!stopped.wait(Patience))
        qFatal("The conversion does not end: %s", qPrintable(outcome.log));
    outcome.failed = stopped.first()[0].toBool();
    outcome.cancelled = stopped.first()[1].toBool();
    return outcome;
}

void replaceFfmpeg(const QByteArray& script)
{
    // An earlier script would otherwise be found as the real program, and $REAL would point to it.
    restoreFfmpeg();
    const QByteArray real = QFile::encodeName(QStandardPaths::findExecutable("ffmpeg"));
    const QString folder = newFolder();
    // The real path is pasted into the text, so a script has to quote $REAL against spaces. The
    // shell must be able to read the file as well as execute it.
    QFile::setPermissions(writeFile(folder + "/ffmpeg", QByteArray(script).replace("$REAL", real)),
                          QFile::ReadOwner | QFile::ExeOwner);
    // The folder goes first, so the search for ffmpeg ends there, while ffprobe is still found
    // further on.
    qputenv("PATH", QByteArray(QFile::encodeName(folder) + ':' + OriginalPath));
}

void slowDownFfmpeg()
{
    // Through exec the real program takes over the shell's process and stays the caller's direct
    // child, under the same id.
    replaceFfmpeg("#!/bin/sh\nexec \"$REAL\" -re \"$@\"\n");
}

void countFfmpegRuns()
{
    runList = newFolder() + "/runs";
    // Each run appends one empty line, so three runs leave three newlines for ffmpegRuns() to
    // count. The file does not exist before the first run, which counts as 0.
    replaceFfmpeg("#!/bin/sh\necho >>'" + QFile::encodeName(runList) + "'\nexec \"$REAL\" \"$@\"\n");
}

int ffmpegRuns()
{
    QFile file(runList);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

void restoreFfmpeg()
{
    qputenv("PATH", OriginalPath);
}

QList<qint64> ffmpegChildren(qint64 parent)
{
    return childrenNamed(parent, "ffmpeg");
}

QList<qint64> ffmpegChildren()
{
    return ffmpegChildren(QCoreApplication::applicationPid());
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace TestSupport
