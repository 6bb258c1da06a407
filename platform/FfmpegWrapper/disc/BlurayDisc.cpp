#include "FfmpegWrapper/disc/BlurayDisc.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/BlurayClip.h"
#include "FfmpegWrapper/disc/ChildReading.h"
#include "FfmpegWrapper/disc/DiscCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>

#include <libbluray/bluray.h>
#include <libbluray/filesystem.h>

namespace Engine {

namespace {

DiscCache<BlurayDisc>& cache()
{
    static DiscCache<BlurayDisc> discs;
    return discs;
}

// The library reaches the disc only through these, so that it opens nothing outside the root, and finds the files
// in whatever letter case the disc was mounted or copied.
QString insideDisc(const QString& root, const char* relativePath)
{
    const QStringList names = QString::fromUtf8(relativePath).split('/', Qt::SkipEmptyParts);
    if (names.isEmpty() || names.contains("..") || names.contains("."))
        return {};
    return DiscPaths::find(root, names.join('/'));
}

QFile* fileOf(BD_FILE_H* handle)
{
    return static_cast<QFile*>(handle->internal);
}

BD_FILE_H* openFile(void* root, const char* relativePath)
{
    const QString path = insideDisc(*static_cast<const QString*>(root), relativePath);
    // Opening a pipe would never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;

    auto* handle = new BD_FILE_H{};
    handle->internal = file.release();
    handle->close = [](BD_FILE_H* opened) {
        delete fileOf(opened);
        delete opened;
    };
    handle->seek = [](BD_FILE_H* opened, int64_t offset, int32_t origin) -> int64_t {
        QFile* file = fileOf(opened);
        const qint64 base = origin == SEEK_CUR ? file->pos() : origin == SEEK_END ? file->size() : 0;
        return base + offset >= 0 && file->seek(base + offset) ? file->pos() : -1;
    };
    handle->tell = [](BD_FILE_H* opened) -> int64_t { return fileOf(opened)->pos(); };
    handle->eof = [](BD_FILE_H* opened) { return fileOf(opened)->atEnd() ? 1 : 0; };
    handle->read = [](BD_FILE_H* opened, uint8_t* buffer, int64_t size) -> int64_t {
        return size < 0 ? -1 : fileOf(opened)->read(reinterpret_cast<char*>(buffer), size);
    };
    handle->write = [](BD_FILE_H* /*opened*/, const uint8_t* /*buffer*/, int64_t /*size*/) -> int64_t { return -1; };
    return handle;
}

struct Listing
{
    QStringList names;
    qsizetype next = 0;
};

BD_DIR_H* openFolder(void* root, const char* relativePath)
{
    const QString path = insideDisc(*static_cast<const QString*>(root), relativePath);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;

    auto* handle = new BD_DIR_H{};
    handle->internal = new Listing{QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)};
    handle->close = [](BD_DIR_H* opened) {
        delete static_cast<Listing*>(opened->internal);
        delete opened;
    };
    handle->read = [](BD_DIR_H* opened, BD_DIRENT* entry) {
        Listing& listing = *static_cast<Listing*>(opened->internal);
        if (listing.next >= listing.names.size())
            return 1;
        const QByteArray name = QFile::encodeName(listing.names[listing.next++]).left(sizeof entry->d_name - 1);
        std::fill(std::begin(entry->d_name), std::end(entry->d_name), '\0');
        std::copy(name.begin(), name.end(), entry->d_name);
        return 0;
    };
    return handle;
}

struct DiscCloser
{
    void operator()(BLURAY* disc) const { bd_close(disc); }
};
struct TitleCloser
{
    void operator()(BLURAY_TITLE_INFO* title) const { bd_free_title_info(title); }
};

// In the playlist's main path: those of a sub-path lie in another file.
void addStreams(Programme& programme, const BLURAY_STREAM_INFO* streams, int count)
{
    constexpr int MainPath = 0xff;
    for (int i = 0; streams && i < count; ++i) {
        if (streams[i].subpath_id == MainPath)
            addBlurayStream(programme, streams[i].pid, streams[i].coding_type,
                            reinterpret_cast<const char*>(streams[i].lang));
    }
}

std::optional<BlurayDisc::Playlist> playlistOf(const QString& root, const BLURAY_TITLE_INFO& title,
                                               std::map<int, BlurayClip>& clips)
{
    if (title.clip_count == 0 || !title.clips)
        return std::nullopt;
    BlurayDisc::Playlist playlist{blurayProgramme(), true};
    const BLURAY_CLIP_INFO& first = title.clips[0];
    addStreams(playlist.programme, first.video_streams, first.video_stream_count);
    addStreams(playlist.programme, first.audio_streams, first.audio_stream_count);
    addStreams(playlist.programme, first.pg_streams, first.pg_stream_count);

    for (quint32 i = 0; i < title.clip_count; ++i) {
        const BLURAY_CLIP_INFO& item = title.clips[i];
        bool numbered = false;
        const int number = QByteArray(item.clip_id, int(qstrnlen(item.clip_id, 5))).toInt(&numbered);
        if (!numbered)
            return std::nullopt;
        // A menu's background plays one clip hundreds of times.
        const BlurayClip& clip = clips.try_emplace(number, root, number).first->second;
        // The playlist counts in ticks twice as fine as the clip's table.
        const std::optional<Programme::Run> run = clip.run(qint64(item.in_time / 2), qint64(item.out_time / 2));
        if (!run)
            return std::nullopt;
        playlist.programme.runs.append(*run);
        playlist.stereo = playlist.stereo && clip.isStereo();
    }
    return playlist;
}

// The library reads past the end of some damaged tables, and may crash there, so it reads them in a child process,
// which sends back what it found. Nothing when the child found nothing, or did not end well.
template <typename Value>
std::optional<Value> readValueInChild(const std::function<std::optional<Value>()>& read)
{
    std::optional<Value> value;
    const bool ended = readInChild(
        [&](const Send& send) {
            const std::optional<Value> found = read();
            QByteArray bytes;
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream << found.has_value();
            if (found)
                stream << *found;
            send(bytes);
        },
        [&](const QByteArray& report) {
            QDataStream stream(report);
            bool found = false;
            stream >> found;
            if (found)
                stream >> value.emplace();
            if (stream.status() != QDataStream::Ok)
                value.reset();
            return true;
        });
    return ended ? value : std::nullopt;
}

} // namespace

std::shared_ptr<const BlurayDisc> BlurayDisc::read(const QString& root)
{
    const QString key = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const auto stamps = [&] {
        QList<FileStamp> stamps =
            stampsOf(DiscPaths::find(key, "AACS"), {"inf"}) + stampsOf(DiscPaths::find(key, "BDMV/STREAM"), {"m2ts"});
        for (const char* name : {"BDMV", "BDMV/BACKUP"}) {
            const QString folder = DiscPaths::find(key, name);
            stamps += stampsOf(folder, {"bdmv"}) + stampsOf(DiscPaths::find(folder, "PLAYLIST"), {"mpls"})
                      + stampsOf(DiscPaths::find(folder, "CLIPINF"), {"clpi"});
        }
        return stamps;
    };
    return cache().find(key, stamps, [&] { return readNow(key); });
}

std::shared_ptr<const BlurayDisc> BlurayDisc::readNow(const QString& root)
{
    silenceBluray();
    std::optional<BlurayDisc> disc = readValueInChild<BlurayDisc>([&]() -> std::optional<BlurayDisc> {
        const std::shared_ptr<const BlurayDisc> read = readTables(root);
        return read ? std::optional<BlurayDisc>(*read) : std::nullopt;
    });
    return disc ? std::make_shared<const BlurayDisc>(std::move(*disc)) : nullptr;
}

// In the child: the library, and the files of the disc through our own callbacks.
std::shared_ptr<const BlurayDisc> BlurayDisc::readTables(const QString& root)
{
    QString handle = root;
    const std::unique_ptr<BLURAY, DiscCloser> disc(bd_init());
    if (!disc || !bd_open_files(disc.get(), &handle, openFolder, openFile))
        return nullptr;
    const BLURAY_DISC_INFO* info = bd_get_disc_info(disc.get());
    if (!info || !info->bluray_detected)
        return nullptr;

    auto result = std::make_shared<BlurayDisc>();
    result->m_encryptionDeclared = info->aacs_detected || info->bdplus_detected;
    std::map<int, BlurayClip> clips;
    const quint32 count = bd_get_titles(disc.get(), TITLES_ALL, 0);
    for (quint32 i = 0; i < count; ++i) {
        const std::unique_ptr<BLURAY_TITLE_INFO, TitleCloser> title(bd_get_title_info(disc.get(), i, 0));
        if (!title)
            continue;
        if (std::optional<BlurayDisc::Playlist> playlist = playlistOf(root, *title, clips))
            result->m_playlists.insert(int(title->playlist), *playlist);
    }
    for (const char* name : {"BDMV/CLIPINF", "BDMV/BACKUP/CLIPINF"}) {
        const QString folder = DiscPaths::find(root, name);
        const QStringList tables = folder.isEmpty() ? QStringList() : QDir(folder).entryList({"*.clpi"}, QDir::Files);
        for (const QString& table : tables) {
            bool numbered = false;
            const int number = table.section('.', 0, 0).toInt(&numbered);
            if (numbered && !result->m_streamFiles.contains(number))
                result->m_streamFiles.insert(number, clips.try_emplace(number, root, number).first->second.whole());
        }
    }
    return result;
}

QDataStream& operator<<(QDataStream& stream, const BlurayDisc& disc)
{
    stream << disc.m_encryptionDeclared << qint32(disc.m_playlists.size());
    for (auto playlist = disc.m_playlists.cbegin(); playlist != disc.m_playlists.cend(); ++playlist)
        stream << qint32(playlist.key()) << playlist->programme << playlist->stereo;
    stream << qint32(disc.m_streamFiles.size());
    for (auto file = disc.m_streamFiles.cbegin(); file != disc.m_streamFiles.cend(); ++file) {
        stream << qint32(file.key()) << file->has_value();
        if (file->has_value())
            stream << **file;
    }
    return stream;
}

QDataStream& operator>>(QDataStream& stream, BlurayDisc& disc)
{
    constexpr qint32 MostFiles = 100000;
    const auto count = [&] { return readCount(stream, MostFiles); };
    stream >> disc.m_encryptionDeclared;
    for (qint32 p = count(); p > 0; --p) {
        qint32 number = 0;
        BlurayDisc::Playlist playlist;
        stream >> number >> playlist.programme >> playlist.stereo;
        disc.m_playlists.insert(number, playlist);
    }
    for (qint32 f = count(); f > 0; --f) {
        qint32 number = 0;
        bool present = false;
        stream >> number >> present;
        std::optional<Programme> programme;
        if (present)
            stream >> programme.emplace();
        disc.m_streamFiles.insert(number, programme);
    }
    return stream;
}

void BlurayDisc::forgetAll()
{
    cache().clear();
}

const BlurayDisc::Playlist* BlurayDisc::playlist(int number) const
{
    const auto found = m_playlists.constFind(number);
    return found == m_playlists.cend() ? nullptr : &*found;
}

std::optional<Programme> readBlurayStreamFile(const QString& root, int number)
{
    const std::shared_ptr<const BlurayDisc> disc = BlurayDisc::read(root);
    if (disc)
        return disc->streamFile(number);
    // A clip's table alone, in a child for the same reason as the disc's.
    return readValueInChild<Programme>([&] { return BlurayClip(root, number).whole(); });
}

bool isBlurayRecording(const QString& root)
{
    return DiscPaths::find(root, "BDMV/STREAM").isEmpty() && !DiscPaths::blurayStreamFolder(root).isEmpty();
}

} // namespace Engine
