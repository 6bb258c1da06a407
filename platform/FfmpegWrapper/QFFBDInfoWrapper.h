#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"

#include <QObject>

#include <memory>

// Reads the tables of a Blu-ray disc: its playlists after openBDDisc(), or one stream file at a time.
//
// One thread at a time may use it. A root is the folder that holds BDMV or BDAV. Playlists and streams are given by
// their position from 0; one that does not exist, or a handle that is not open, answers 0 or false.
class QFFBDInfoWrapper : public QObject
{
    Q_OBJECT

public:
    using PlaylistHandle = int;

    // A disc's tables are read once for all readers, probes, previews and conversions, and again when one of them has
    // changed on the disc. Both calls forget every disc read so far, which a new load or the removal of a disc's rows
    // does not need for correctness but for memory.
    static void initBDCache(bool enabled);
    static void resetBDCache();

    explicit QFFBDInfoWrapper(QObject* parent = nullptr);
    ~QFFBDInfoWrapper() override;

    // May be called from another thread while the reader is used: a reading of the disc then stops at once, and the
    // calls that needed it fail.
    void setUserCanceled(bool canceled);

    // Nothing is ever decrypted.
    bool isBDEncrypted(const QString& root) const;

    bool openBDDisc(const QString& root);
    int getPlaylistCount() const;
    // The name of its file, such as "00800.mpls".
    QString getPlaylistID(int playlist) const;
    bool openPlaylist(const QString& id, PlaylistHandle& handle);
    void closePlaylist(PlaylistHandle handle);

    double getPlaylistDuration(PlaylistHandle handle) const; // Seconds.
    bool getPlaylistHas3D(PlaylistHandle handle) const;
    int getPlaylistVideoStreamCount(PlaylistHandle handle) const;
    int getPlaylistAudioStreamCount(PlaylistHandle handle) const;
    int getPlaylistSubtitleStreamCount(PlaylistHandle handle) const;
    bool getPlaylistAudioStreamInfo(PlaylistHandle handle, int stream, CI_AudioInfo& info) const;
    bool getPlaylistSubtitleStreamInfo(PlaylistHandle handle, int stream, CI_Subtitle& info) const;

    // The name is one such as "00001.m2ts". Needs no openBDDisc().
    bool openBDFile(const QString& root, const QString& name);
    void closeBDFile();

    int getBDFileVideoStreamCount() const;
    int getBDFileAudioStreamCount() const;
    int getBDFileSubtitleStreamCount() const;
    bool getBDFileAudioStreamInfo(int stream, CI_AudioInfo& info) const;
    bool getBDFileSubtitleStreamInfo(int stream, CI_Subtitle& info) const;

private:
    struct Private;
    std::unique_ptr<Private> m_private;
};
