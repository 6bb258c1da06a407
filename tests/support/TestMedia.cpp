/*
 * Generates tiny clips and subtitle scripts without any source material. makeClip() turns a Clip
 * into synthetic inputs for ffmpeg, one for the picture and one for each tone, and maps them into
 * one file. The programs run to their end before a call returns, so the file is ready then.
 */
#include "support/TestMedia.h"

#include <QDir>
#include <QProcess>

namespace TestSupport {

namespace {

QString pictureSource(const Clip& clip)
{
    QString graph = QString("color=%1:size=%2x%3:rate=%4")
                        .arg(clip.colours.first().name())
                        .arg(clip.size.width())
                        .arg(clip.size.height())
                        .arg(clip.frameRate);
    // Each colour covers the frame from its second on, over the earlier ones. With red, green and
    // blue, 2.5 s shows blue on top of green.
    for (int second = 1; second < clip.colours.size(); ++second)
        graph += QString(",drawbox=c=%1:t=fill:enable='gte(t,%2)'").arg(clip.colours[second].name()).arg(second);
    // Drawn last, or a later colour would hide it.
    if (clip.cornerMark)
        graph += ",drawbox=w=iw/4:h=ih/4:c=white:t=fill";
    return graph;
}

} // namespace

QByteArray cornerScript(const QByteArray& sizeLines, const QSize& size, const QByteArray& change, double letters)
{
    // For 160 x 120 this is 158,118.
    const QByteArray farCorner = QByteArray::number(size.width() - 2) + ',' + QByteArray::number(size.height() - 2);
    return "[Script Info]\nScriptType: v4.00+\n" + sizeLines
           + "\n[V4+ Styles]\nFormat: Name, Fontsize, PrimaryColour, Bold\nStyle: Default,"
           + QByteArray::number(qRound(size.height() * letters))
           + ",&H00FFFFFF,-1\n\n[Events]\nFormat: Layer, Start, End, Style, Text\nDialogue: 0,0:00:00.00," + change
           + ",Default,{\\an7\\pos(2,2)}HIGH\nDialogue: 0," + change + ",0:00:03.00,Default,{\\an3\\pos(" + farCorner
           + ")}LOW\n";
}

QString makeClip(const QString& path, const Clip& clip)
{
    QStringList sources;
    if (!clip.size.isEmpty())
        sources << pictureSource(clip);
    for (const int pitch : clip.tones)
        sources << QString("sine=%1:sample_rate=48000").arg(pitch);

    QStringList arguments;
    for (const QString& source : sources)
        arguments << "-f"
                  << "lavfi"
                  << "-i" << source;
    // Without the maps, ffmpeg would keep a single audio stream.
    for (int i = 0; i < sources.size(); ++i)
        arguments << "-map" << QString::number(i);
    // The sources have no end, so the length has to be given. The clip's own options come later,
    // and can replace these.
    arguments << "-t" << QString::number(clip.seconds) << "-threads"
              << "1" << clip.options << "file:" + path;

    QDir().mkpath(QFileInfo(path).path());
    runFfmpeg(arguments);
    return path;
}

QByteArray runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qFatal("%s %s\n%s", qPrintable(program), qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
    }
    return process.readAllStandardOutput();
}

QByteArray runFfmpeg(const QStringList& arguments)
{
    return runProgram("ffmpeg", QStringList{"-nostdin", "-y", "-v", "error"} + arguments);
}

} // namespace TestSupport
