#include "FfmpegWrapper/disc/BlurayTables.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/BlurayClip.h"
#include "FfmpegWrapper/disc/BlurayFolder.h"

#include <QMutex>

#include <libbluray/bluray.h>

namespace Engine {

namespace {

class PlaylistCache
{
public:
    using Key = std::pair<QString, int>;

    static PlaylistCache& instance()
    {
        static PlaylistCache cache;
        return cache;
    }

    void restart(bool enabled)
    {
        const QMutexLocker locker(&m_mutex);
        m_enabled = enabled;
        m_playlists.clear();
    }

    std::optional<Programme> find(const Key& key)
    {
        const QMutexLocker locker(&m_mutex);
        return m_playlists.value(key);
    }

    void insert(const Key& key, const std::optional<Programme>& playlist)
    {
        const QMutexLocker locker(&m_mutex);
        if (m_enabled)
            m_playlists.insert(key, playlist);
    }

private:
    QMutex m_mutex;
    bool m_enabled = false;
    QMap<Key, std::optional<Programme>> m_playlists;
};

void addStreams(Programme& programme, const BLURAY_STREAM_INFO* streams, int count)
{
    for (int i = 0; streams && i < count; ++i) {
        addBlurayStream(programme, streams[i].coding_type, streams[i].pid,
                        reinterpret_cast<const char*>(streams[i].lang));
    }
}

std::optional<Programme> readPlaylist(const QString& root, int number)
{
    const BlurayFolder folder(root);
    const std::unique_ptr<BLURAY_TITLE_INFO, decltype(&bd_free_title_info)> playlist(
        folder.handle() && number >= 0 ? bd_get_playlist_info(folder.handle(), number, 0) : nullptr,
        bd_free_title_info);
    if (!playlist || playlist->clip_count < 1)
        return std::nullopt;

    Programme programme = blurayProgramme();
    for (uint32_t i = 0; i < playlist->clip_count; ++i) {
        const BLURAY_CLIP_INFO& item = playlist->clips[i];
        bool numbered = false;
        const int clip = QByteArray(item.clip_id).toInt(&numbered);
        // The library's clock runs twice as fast as that of the tables.
        const auto run = BlurayClip(root, clip).run(qint64(item.in_time / 2), qint64(item.out_time / 2));
        if (!numbered || !run)
            return std::nullopt;
        programme.runs.append(*run);
    }

    const BLURAY_CLIP_INFO& first = *playlist->clips;
    addStreams(programme, first.video_streams, first.video_stream_count);
    addStreams(programme, first.audio_streams, first.audio_stream_count);
    addStreams(programme, first.pg_streams, first.pg_stream_count);
    return programme;
}

} // namespace

std::optional<Programme> readBlurayPlaylist(const QString& root, int number)
{
    std::optional<Programme> playlist = PlaylistCache::instance().find({root, number});
    if (!playlist) {
        playlist = readPlaylist(root, number);
        PlaylistCache::instance().insert({root, number}, playlist);
    }
    return playlist;
}

void setBlurayPlaylistsRemembered(bool remembered)
{
    PlaylistCache::instance().restart(remembered);
}

bool isBlurayRecording(const QString& root)
{
    return DiscPaths::find(root, "BDMV/STREAM").isEmpty() && !DiscPaths::blurayStreamFolder(root).isEmpty();
}

} // namespace Engine
