/*
 * Reads the playlists and clip tables of a Blu-ray disc and reports on them one by one. The
 * library opens files and folders through the callbacks here, which resolve each path below the
 * root. readBlurayTables() first reports the numbers of all tables, then takes one step per table:
 * playlistOf() joins a playlist's items into a programme, and a clip table is taken as a whole.
 * Both draw on one map of clips, so that each table is read once. A table that yields nothing is
 * still reported, without a programme.
 */
#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/DiscReports.h"
#include "FfmpegWrapper/reader/BlurayClip.h"
#include "FfmpegWrapper/reader/ReportWriter.h"
#include "FfmpegWrapper/reader/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <memory>

#include <libbluray/bluray.h>
#include <libbluray/filesystem.h>

using namespace Engine;

namespace {

// The library reaches the disc only through these, so that it opens nothing outside the root, and finds the files
// in whatever letter case the disc was mounted or copied.
QString insideDisc(const QString& root, const char* relativePath)
{
    // Empty parts are dropped, so a leading slash does not make the path absolute:
    // "/BDMV//index.bdmv" becomes "BDMV/index.bdmv". A path with "." or ".." among its names is
    // refused, and the callers take the empty answer as not found.
    const QStringList names = QString::fromUtf8(relativePath).split('/', Qt::SkipEmptyParts);
    if (names.isEmpty() || names.contains("..") || names.contains("."))
        return {};
    return DiscPaths::find(root, names.join('/'));
}

QFile* fileOf(BD_FILE_H* handle)
{
    return static_cast<QFile*>(handle->internal);
}

// The root is the pointer given to bd_open_files(), here a QString. Null tells the library that
// the file cannot be opened.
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
    // From here on the handle owns the file, and the library's call of close frees both.
    handle->internal = file.release();
    handle->close = [](BD_FILE_H* opened) {
        delete fileOf(opened);
        delete opened;
    };
    handle->seek = [](BD_FILE_H* opened, int64_t offset, int32_t origin) -> int64_t {
        QFile* file = fileOf(opened);
        // Any origin but the current position and the end counts from the start. In a file of 1000
        // bytes, -100 from the end leads to 900, while -1100 would lie before the start and gives
        // -1.
        const qint64 base = origin == SEEK_CUR ? file->pos() : origin == SEEK_END ? file->size() : 0;
        return base + offset >= 0 && file->seek(base + offset) ? file->pos() : -1;
    };
    handle->tell = [](BD_FILE_H* opened) -> int64_t { return fileOf(opened)->pos(); };
    handle->eof = [](BD_FILE_H* opened) { return fileOf(opened)->atEnd() ? 1 : 0; };
    handle->read = [](BD_FILE_H* opened, uint8_t* buffer, int64_t size) -> int64_t {
        return size < 0 ? -1 : fileOf(opened)->read(reinterpret_cast<char*>(buffer), size);
    };
    // The disc is only read, so each attempt to write fails.
    handle->write = [](BD_FILE_H* /*opened*/, const uint8_t* /*buffer*/, int64_t /*size*/) -> int64_t { return -1; };
    return handle;
}

// What an open folder remembers between calls: the names as they were when it was opened, and the
// one to hand out next.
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
    // The entries for the folder itself and its parent are left out. The handle owns the listing
    // until close.
    handle->internal = new Listing{QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)};
    handle->close = [](BD_DIR_H* opened) {
        delete static_cast<Listing*>(opened->internal);
        delete opened;
    };
    // Answers 0 with an entry filled in, and 1 once the names are used up.
    handle->read = [](BD_DIR_H* opened, BD_DIRENT* entry) {
        Listing& listing = *static_cast<Listing*>(opened->internal);
        if (listing.next >= listing.names.size())
            return 1;
        // The name is cut to leave room for a zero, and the array is cleared first, so that it
        // ends in one and nothing of a former entry remains behind a shorter name.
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
    // A missing list counts as an empty one, whatever its count says.
    for (int i = 0; streams && i < count; ++i) {
        if (streams[i].subpath_id == MainPath)
            addBlurayStream(programme, streams[i].pid, streams[i].coding_type,
                            reinterpret_cast<const char*>(streams[i].lang));
    }
}

// All or nothing: a single item without a readable number or a run makes the whole playlist
// unreadable, rather than leaving a gap in it.
std::optional<BlurayDisc::Playlist> playlistOf(const QString& root, const BLURAY_TITLE_INFO& title,
                                               std::map<int, BlurayClip>& clips)
{
    if (title.clip_count == 0 || !title.clips)
        return std::nullopt;
    // Starts as stereo and stays so only if every clip is. The streams are taken from the first
    // item and stand for the whole playlist.
    BlurayDisc::Playlist playlist{blurayProgramme(), true};
    const BLURAY_CLIP_INFO& first = title.clips[0];
    addStreams(playlist.programme, first.video_streams, first.video_stream_count);
    addStreams(playlist.programme, first.audio_streams, first.audio_stream_count);
    addStreams(playlist.programme, first.pg_streams, first.pg_stream_count);

    // An item from 90000 to 270000 in the playlist's ticks is looked up as 45000 to 135000, and so
    // becomes a run that starts at 1 s and lasts 2 s.
    for (quint32 i = 0; i < title.clip_count; ++i) {
        const BLURAY_CLIP_INFO& item = title.clips[i];
        bool numbered = false;
        // At most five characters are read, as the name may lack a terminating zero: "00012" gives
        // 12.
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

// The numbers of the tables in the folders, without repeats, in their order.
QList<qint32> numbersIn(const QString& root, const QStringList& folders, const QString& pattern)
{
    QList<qint32> numbers;
    for (const QString& name : folders) {
        const QString folder = DiscPaths::find(root, name);
        const QStringList tables = folder.isEmpty() ? QStringList() : QDir(folder).entryList({pattern}, QDir::Files);
        for (const QString& table : tables) {
            bool numbered = false;
            // "00012.clpi" gives 12; a name that does not start with a plain number before its
            // first dot is passed over. A table found both in the main folder and in the backup is
            // listed once.
            const int number = table.section('.', 0, 0).toInt(&numbered);
            if (numbered && !numbers.contains(number))
                numbers.append(number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    // Two such lists are reported, so that together they stay within MostInList. Sorting comes
    // first, so the lowest numbers are kept.
    return numbers.mid(0, DiscReader::MostInList / 2);
}

} // namespace

// The files of the disc reach the library through our own callbacks. A refused disc still has the tables of its stream
// files, which are read without the library's view of the disc.
void readBlurayTables(const QString& root, qint32 first, ReportWriter& reports)
{
    silenceBluray();
    // The library keeps this pointer and hands it to the callbacks until the disc is closed. It is
    // declared before the disc, so that it is destroyed after it.
    QString handle = root;
    const std::unique_ptr<BLURAY, DiscCloser> disc(bd_init());
    const bool opened = disc && bd_open_files(disc.get(), &handle, openFolder, openFile);
    // Stays null when the disc could not be opened, in which case it counts as unreadable and no
    // playlists are listed.
    const BLURAY_DISC_INFO* info = opened ? bd_get_disc_info(disc.get()) : nullptr;
    const bool readable = info && info->bluray_detected;
    const bool encryptionDeclared = readable && (info->aacs_detected || info->bdplus_detected);

    // The library lists the playlists of the main folder, and takes a damaged one from the backup.
    const QList<qint32> playlists = readable ? numbersIn(root, {"BDMV/PLAYLIST"}, "*.mpls") : QList<qint32>();
    const QList<qint32> clipTables = numbersIn(root, {"BDMV/CLIPINF", "BDMV/BACKUP/CLIPINF"}, "*.clpi");
    // Written before any table is read. The two lists also fix the meaning of the step numbers
    // below, so their order must match that of the loop.
    reports.write(DiscReader::Opened, [&](QDataStream& stream) {
        stream << readable << encryptionDeclared << reports.lengthOf(playlists.size());
        for (const qint32 number : playlists)
            stream << number;
        DiscReader::writeList(stream, clipTables);
    });

    // Shared by playlists and clip tables. A clip that could not be read is kept as well, and is
    // not tried again.
    std::map<int, BlurayClip> clips;
    const qint32 steps = qint32(playlists.size() + clipTables.size());
    // Playlists come first, then clip tables: with 3 playlists and 5 tables, step 1 is the second
    // playlist and step 4 the second table. Reading can begin at a later step; a negative one
    // counts as 0.
    for (qint32 step = std::max(first, 0); step < steps; ++step) {
        // Comes before the table is touched, so that the step is already made known while the
        // library works on it.
        reports.begin(step);
        if (step < playlists.size()) {
            const std::unique_ptr<BLURAY_TITLE_INFO, TitleCloser> title(
                bd_get_playlist_info(disc.get(), quint32(playlists[step]), 0));
            // A playlist the library cannot read and one that playlistOf() gives up on are
            // reported alike, as a step without a value.
            const std::optional<BlurayDisc::Playlist> playlist = title ? playlistOf(root, *title, clips) : std::nullopt;
            reports.write(DiscReader::Read, [&](QDataStream& stream) {
                stream << step << playlist.has_value();
                if (playlist)
                    stream << *playlist;
            });
        } else {
            const int number = clipTables[step - playlists.size()];
            const std::optional<Programme> whole = clips.try_emplace(number, root, number).first->second.whole();
            reports.write(DiscReader::Read, [&](QDataStream& stream) {
                stream << step << whole.has_value();
                if (whole)
                    stream << *whole;
            });
        }
    }
    reports.finish();
}
