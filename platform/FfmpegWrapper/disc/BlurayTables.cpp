/*
 * Reads playlists straight from their table files and joins each with the clip tables that its
 * items name. readBlurayPlaylist() looks in the cache first, then has readPlaylist() take the
 * streams from the first item and one run from each item through BlurayClip. The cache starts
 * switched off, so nothing is kept until setBlurayPlaylistsRemembered() turns it on.
 */
#include "FfmpegWrapper/disc/BlurayTables.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/BlurayClip.h"
#include "FfmpegWrapper/disc/TableFile.h"

#include <QMutex>

#include <algorithm>
#include <map>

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
        // Cleared whether it is switched on or off, so a new start never sees older playlists.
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

// Bounds the work for a playlist, whose 16-bit count could ask for 65535 items; those beyond the
// limit are not read.
constexpr int MostItems = 999;

// Byte offsets in a playlist's file, in its list, in an item of that, and in the item's table of streams.
namespace Header {
enum : int { ListOffset = 8 };
}
namespace List {
enum : int { ItemCount = 6, Items = 10 };
}
namespace Item {
enum : int { ClipName = 2, Flags = 12, SequenceId = 13, InTime = 14, OutTime = 18, AnglesOrStreams = 34 };
}
namespace Streams {
enum : int { VideoCount = 4, AudioCount = 5, SubtitleCount = 6, Entries = 16 };
}

void addStreams(Programme& programme, TableFile& file, qint64 item)
{
    constexpr int MultiAngle = 0x10;
    constexpr int AngleSize = 10;
    constexpr int InTheClipItself = 1;

    qint64 table = item + Item::AnglesOrStreams;
    // The other angles stand before the streams, after two bytes of which the first counts all
    // angles: 3 angles make 2 + 10 * 2 = 22 bytes to skip. A count of 0 skips the two bytes alone.
    if (file.u8(item + Item::Flags) & MultiAngle)
        table += 2 + AngleSize * std::max(0, file.u8(table) - 1);

    const int count = file.u8(table + Streams::VideoCount) + file.u8(table + Streams::AudioCount)
                      + file.u8(table + Streams::SubtitleCount);
    qint64 entry = table + Streams::Entries;
    for (int i = 0; i < count; ++i) {
        // Two blocks that begin with their size: where the stream is, and its coding.
        const qint64 coding = entry + 1 + file.u8(entry);
        if (file.u8(entry + 1) == InTheClipItself)
            addBlurayStream(programme, file.u16(entry + 2), file, coding + 1);
        // With blocks of 9 and 5 bytes, the coding's size is at entry + 10 and the next entry at
        // entry + 16. The step is taken for skipped streams too, or the next would be read from
        // the wrong place.
        entry = coding + 1 + file.u8(coding);
    }
}

std::optional<Programme> readPlaylist(const QString& root, int number)
{
    TableFile file(DiscPaths::find(root, QString::asprintf("BDMV/PLAYLIST/%05d.mpls", number)), "MPLS");
    const qint64 list = file.u32(Header::ListOffset);
    Programme programme = blurayProgramme();
    // The first item's streams stand for the whole playlist.
    addStreams(programme, file, list + List::Items);

    std::map<int, BlurayClip> clips; // A menu's background plays one clip hundreds of times.
    qint64 item = list + List::Items;
    for (int i = 0; i < std::min(file.u16(list + List::ItemCount), MostItems); ++i, item += 2 + file.u16(item)) {
        bool numbered = false;
        const int clipNumber = file.bytes(item + Item::ClipName, 5).toInt(&numbered);
        // Builds the clip, and so reads its table, only the first time its number comes up.
        const BlurayClip& clip = clips.try_emplace(clipNumber, root, clipNumber).first->second;
        const auto run =
            clip.run(file.u8(item + Item::SequenceId), file.u32(item + Item::InTime), file.u32(item + Item::OutTime));
        // One item that cannot be played drops the whole playlist, rather than leaving a gap in
        // it.
        if (!numbered || !run)
            return std::nullopt;
        programme.runs.append(*run);
    }
    // Damage is looked at last, so it also covers the streams and the steps between items.
    return file.isDamaged() || programme.runs.isEmpty() ? std::nullopt : std::optional(programme);
}

} // namespace

std::optional<Programme> readBlurayPlaylist(const QString& root, int number)
{
    std::optional<Programme> playlist = PlaylistCache::instance().find({root, number});
    if (!playlist) {
        // Read outside the cache's lock, so a slow disc does not hold up other threads; two of
        // them may read the same playlist at once.
        playlist = readPlaylist(root, number);
        PlaylistCache::instance().insert({root, number}, playlist);
    }
    return playlist;
}

void setBlurayPlaylistsRemembered(bool remembered)
{
    PlaylistCache::instance().restart(remembered);
}

bool hasBlurayIndex(const QString& root)
{
    return !TableFile(DiscPaths::find(root, "BDMV/index.bdmv"), "INDX").isDamaged();
}

bool isBlurayRecording(const QString& root)
{
    return DiscPaths::find(root, "BDMV/STREAM").isEmpty() && !DiscPaths::blurayStreamFolder(root).isEmpty();
}

} // namespace Engine
