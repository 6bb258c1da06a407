#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"
#include "FfmpegWrapper/EngineExport.h"

#include <QObject>
#include <QStringList>

#include <memory>

// Reads the tables of a Blu-ray disc: its playlists after openBDDisc(), or one stream file at a time.
//
// One thread at a time may use it. A root is the folder that holds BDMV or BDAV. Playlists and streams are given by
// their position from 0; one that does not exist, or a handle that is not open, answers 0 or false.
class MX_ENGINE_EXPORT QFFBDInfoWrapper : public QObject
{
    Q_OBJECT

public:
    using PlaylistHandle = int;

    // A disc's tables are read once for all readers, probes, previews and conversions, and again when one of them has
    // changed on the disc. Both calls forget every disc read so far: a new load thus tries again the playlists that an
    // earlier reading could not read, and the removal of a disc's rows frees the memory.
    static void initBDCache(bool enabled);
    static void resetBDCache();

    explicit QFFBDInfoWrapper(QObject* parent = nullptr);
    ~QFFBDInfoWrapper() override;

    // May be called from another thread while the reader is used: a reading of the disc then stops at once, and the
    // calls that needed it fail.
    void setUserCanceled(bool canceled);

    // The first of these calls for a disc reads its tables, once for all the others, and for the probes of its
    // playlists and stream files that are given discTables().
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

    // The tables of the disc read last; null before any was read.
    std::shared_ptr<const Engine::DiscTables> discTables() const;
    // A line for each playlist or stream file whose tables could not be read, saying why. It is missing.
    QStringList unreadTables() const;
    // When the disc could not be read: what kept the reading program from saying what the disc holds; empty when the
    // disc itself was unreadable, or the reading cancelled.
    QString readingProblem() const;

private:
    struct Q_DECL_HIDDEN Private;
    std::unique_ptr<Private> m_private;
};
