#pragma once

#include <QList>
#include <QString>

struct CueTrack
{
    QString fileName;
    QString title;
    QString performer;
    double start = 0; // Seconds into the file. A gap before it is the end of the previous track.
};

// The audio tracks of a CUE sheet. Lines that make no sense are skipped, and so is a track that has no start. It is
// not exported: a host reads a sheet through QFFCUEInfoWrapper.
QList<CueTrack> readCueSheet(const QString& path);
