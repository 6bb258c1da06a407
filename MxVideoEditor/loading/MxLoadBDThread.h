#pragma once

#include "FfmpegWrapper/QFFBDInfoWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "MxVideoEditor/MxDiscModes.h"
#include "MxVideoEditor/loading/DiscLoadLog.h"
#include "MxVideoEditor/loading/DiscLoaderThread.h"
#include "MxVideoEditor/loading/DiscSource.h"

#include <optional>

class MxBDItem;

// Turns the playlists of a Blu-ray disc, or its stream files, into rows. Flat rows come one by one; the stereoscopic
// ones, where the product takes 3D input, come together at the end.
class MxLoadBDThread final : public DiscLoaderThread
{
    Q_OBJECT

public:
    MxLoadBDThread() = default;
    ~MxLoadBDThread() override;

    // Called once, before start(). The path is the folder that holds BDMV or BDAV.
    void setLoadParams(const QString& volumeLabel, const QString& path, int mode, MxVideoModel* model,
                       const QModelIndex& profileIndex);

    // Also stops a reading of the disc's tables that is under way.
    void cancel() override;
    QString resultText() const override;
    // The disc could be read, yet nothing on it could be loaded.
    bool isUnsupportedVersion() const { return m_unsupportedVersion; }

    // The path as source addresses and LoadedBDItems() have it.
    static QString rootOf(const QString& path);

signals:
    void BDParserInfo(const QString& text);
    // The row of the disc is new when first is set.
    void LoadedBDItems(int mode, MxBDItem* disc, QList<MxVideoModelItem*>* rows, const QString& root, bool first);
    // The drive cannot be read any more.
    void BDLost(MxBDItem* disc);

protected:
    void run() override;

private:
    using PlaylistHandle = QFFBDInfoWrapper::PlaylistHandle;

    struct Playlist
    {
        QString id;
        PlaylistHandle handle = {};
        double duration = 0;
    };

    // What the disc's tables say of one playlist or stream file.
    struct Contents
    {
        bool hasVideo = false;
        bool hasAudio = false;
        DiscStreams streams;
    };

    // On the worker.
    void loadPlaylists();
    QList<Playlist> openLongPlaylists(int count);
    void loadPlaylist(const Playlist& playlist);
    Contents playlistContents(PlaylistHandle handle) const;
    void loadStreamFiles();
    void loadStreamFile(const QString& folder, const QString& name);
    Contents streamFileContents() const;
    std::optional<DiscSource> probe(SourceAddress::Kind kind, const QString& fileName, const Contents& contents,
                                    bool withThumbnail) const;
    void deliverRows(const QList<DiscSource>& sources);
    void explainEmptyRun();
    void checkDrive();
    void logUnread();

    QFFBDInfoWrapper m_reader;
    QString m_root;
    int m_mode = BDListingMode::Playlists;
    bool m_withThumbnails = false;
    bool m_with3D = false;
    QList<DiscSource> m_stereoSources;
    bool m_unsupportedVersion = false;
    DiscLoadLog m_log;
};
