/*
 * Reads the whole sheet in the constructor and answers from the list of tracks. Only the length of
 * a file's last track needs more, a probe of the audio file.
 */
#include "FfmpegWrapper/QFFCUEInfoWrapper.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QFFCUEInfoWrapper::QFFCUEInfoWrapper(const QString& path, QObject* parent)
    : QObject(parent)
    , m_folder(QFileInfo(path).absolutePath())
    , m_tracks(readCueSheet(path))
{}

int QFFCUEInfoWrapper::getTrackNumber() const
{
    return int(m_tracks.size());
}

QString QFFCUEInfoWrapper::getTrackFileName(int track) const
{
    return m_tracks.value(track).fileName;
}

// Anything but Title asks for the performer.
QString QFFCUEInfoWrapper::getTitlePerformer(int track, int text) const
{
    return text == Title ? m_tracks.value(track).title : m_tracks.value(track).performer;
}

double QFFCUEInfoWrapper::getTrackStart(int track) const
{
    return m_tracks.value(track).start;
}

double QFFCUEInfoWrapper::getTrackLength(int track) const
{
    if (track < 0 || track >= m_tracks.size())
        return 0;
    const CueTrack& current = m_tracks[track];
    const CueTrack next = m_tracks.value(track + 1);
    // Starts of 10 and 250 in one file give 240 seconds. After the last track, value() gives a
    // default track, whose file name does not match, so the file is probed.
    if (next.fileName == current.fileName)
        return std::max(0.0, next.start - current.start);

    // An absolute name in the sheet is kept as it is.
    const SourceAddress address{SourceAddress::File, QDir(m_folder).absoluteFilePath(current.fileName)};
    AVFileMediaInfo file;
    return QFFPreviewWrapper::GetFileInfo(address.toString(), file) ? std::max(0.0, file.duration - current.start) : 0;
}

double QFFCUEInfoWrapper::getTrackLastLength(int track) const
{
    return getTrackStart(track);
}
