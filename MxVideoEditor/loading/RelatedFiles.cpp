/*
 * Finds files that belong to a given one by their place and name on disk, and answers absolute
 * paths.
 */
#include "MxVideoEditor/loading/RelatedFiles.h"

#include <QDir>

QStringList companionAudioFiles(const QString& videoFile)
{
    const QFileInfo video(videoFile);
    // For /card/VIDEO/0001.mxf this searches /card/AUDIO for names containing "0001". The folder
    // test is case-sensitive.
    if (!video.absoluteDir().dirName().contains("VIDEO"))
        return {};

    QStringList files;
    const QDir audioFolder(QDir::cleanPath(video.absolutePath() + "/../AUDIO"));
    const QStringList names = audioFolder.entryList(QDir::Files, QDir::Type);
    for (const QString& name : names) {
        if (name.contains(video.completeBaseName()))
            files.append(audioFolder.absoluteFilePath(name));
    }
    return files;
}

QString cueTrackFile(const QString& sheet, const QString& name)
{
    const QFileInfo sheetInfo(sheet);
    const QString base = sheetInfo.completeBaseName() + '.';
    // The first existing file wins. A sheet disc.cue naming old.flac tries old.flac, disc.flac,
    // disc.wav and then disc.ape.
    for (const QString& candidate :
         {name, base + QFileInfo(name).suffix(), base + "wav", base + "ape", base + "flac"}) {
        const QString path = sheetInfo.dir().absoluteFilePath(candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}
