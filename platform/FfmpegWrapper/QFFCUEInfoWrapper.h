#pragma once

#include "FfmpegWrapper/CueSheet.h"
#include "FfmpegWrapper/EngineExport.h"

#include <QList>
#include <QObject>

// The audio tracks of a CUE sheet. A sheet that cannot be read has none.
//
// Tracks count from 0, and one that does not exist answers empty texts and zeros. Times are seconds, exact to 1/75 s.
class MX_ENGINE_EXPORT QFFCUEInfoWrapper : public QObject
{
    Q_OBJECT

public:
    enum Text { Title = 0, Performer = 1 };

    explicit QFFCUEInfoWrapper(const QString& path, QObject* parent = nullptr);

    int getTrackNumber() const;
    // As the sheet names it, so mostly relative to the sheet's folder.
    QString getTrackFileName(int track) const;
    QString getTitlePerformer(int track, int text) const;

    // Counted from the beginning of the track's file.
    double getTrackStart(int track) const;
    // Up to the start of the next track. The last track of a file ends with it: the file is probed, and the answer is 0
    // when that fails.
    double getTrackLength(int track) const;
    // What to take off the length of the file to get that of a track that ends with it.
    double getTrackLastLength(int track) const;

private:
    QString m_folder;
    QList<CueTrack> m_tracks;
};
