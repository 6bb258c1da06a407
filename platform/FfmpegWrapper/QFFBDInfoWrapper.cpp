#include "FfmpegWrapper/QFFBDInfoWrapper.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "FfmpegWrapper/disc/BlurayClip.h"
#include "FfmpegWrapper/disc/BlurayTables.h"

#include <QDir>

#include <algorithm>

using Engine::Programme;

namespace {

int numberOf(const QString& fileName)
{
    bool ok = false;
    const int number = fileName.section('.', 0, 0).toInt(&ok);
    return ok ? number : SourceAddress::NoNumber;
}

// In the order of their names. The pattern matches in either letter case.
QFileInfoList filesIn(const QString& folder, const QString& pattern)
{
    return folder.isEmpty() ? QFileInfoList() : QDir(folder).entryInfoList({pattern}, QDir::Files);
}

// Of each block of 32 packets, encryption leaves only the beginning of the first one readable.
bool isEncryptedStream(const QFileInfo& info)
{
    constexpr int PacketSize = 192;
    constexpr int CopyPermission = 0xc0;
    constexpr int SyncOffset = 4;
    constexpr char SyncByte = 0x47;

    QFile file(info.filePath());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(3 * PacketSize) : QByteArray();
    const auto isReadable = [&](int packet) { return bytes[packet * PacketSize + SyncOffset] == SyncByte; };
    return bytes.size() == 3 * PacketSize && bytes[0] & CopyPermission && isReadable(0)
           && !(isReadable(1) && isReadable(2));
}

// Both eyes of a clip lie in a file of the same number in the SSIF folder.
bool hasStereoFile(const Programme::Run& run)
{
    const QFileInfo flat(run.extents.first().file);
    return flat.isFile() && !DiscPaths::find(flat.path(), "SSIF/" + flat.baseName() + ".ssif").isEmpty();
}

std::optional<Programme> probeStreams(const QString& root, int number)
{
    AVFileMediaInfo info;
    if (!QFFPreviewWrapper::GetFileInfo(SourceAddress{SourceAddress::BDFile, root, number}.toString(), info))
        return std::nullopt;

    const auto described = [](const auto& probed) {
        QList<Programme::Stream> streams;
        for (const AVStreamInfo& stream : probed)
            streams.append({stream.id, stream.language, stream.codecName.toUpper()});
        return streams;
    };
    Programme programme;
    programme.videoStreams = described(info.videoStreams);
    programme.audioStreams = described(info.audioStreams);
    programme.subtitleStreams = described(info.subtitleStreams);
    return programme;
}

bool describeAudio(const Programme& programme, int position, CI_AudioInfo& info)
{
    const Programme::Stream stream = programme.audioStreams.value(position);
    info = {stream.id, stream.formatName, stream.language};
    return position >= 0 && position < programme.audioStreams.size();
}

bool describeSubtitle(const Programme& programme, int position, CI_Subtitle& info)
{
    const Programme::Stream stream = programme.subtitleStreams.value(position);
    info = {stream.id, stream.language};
    return position >= 0 && position < programme.subtitleStreams.size();
}

} // namespace

struct QFFBDInfoWrapper::Private
{
    QString root;
    QFileInfoList playlistFiles;
    QHash<PlaylistHandle, Programme> openPlaylists;
    PlaylistHandle lastHandle = 0;
    Programme openFile;
};

void QFFBDInfoWrapper::initBDCache(bool enabled)
{
    Engine::setBlurayPlaylistsRemembered(enabled);
}

void QFFBDInfoWrapper::resetBDCache()
{
    Engine::setBlurayPlaylistsRemembered(false);
}

QFFBDInfoWrapper::QFFBDInfoWrapper(QObject* parent)
    : QObject(parent)
    , m_private(std::make_unique<Private>())
{}

QFFBDInfoWrapper::~QFFBDInfoWrapper() = default;

bool QFFBDInfoWrapper::isBDEncrypted(const QString& root) const
{
    // A decrypted copy often keeps the folder of keys, so only the streams can tell. A few stand for all.
    constexpr int FilesExamined = 8;
    const QFileInfoList files = filesIn(DiscPaths::blurayStreamFolder(root), "*.m2ts").mid(0, FilesExamined);
    return std::any_of(files.begin(), files.end(), isEncryptedStream);
}

bool QFFBDInfoWrapper::openBDDisc(const QString& root)
{
    const bool opened = Engine::hasBlurayIndex(root);
    m_private->root = root;
    m_private->playlistFiles = opened ? filesIn(DiscPaths::find(root, "BDMV/PLAYLIST"), "*.mpls") : QFileInfoList();
    return opened;
}

int QFFBDInfoWrapper::getPlaylistCount() const
{
    return int(m_private->playlistFiles.size());
}

QString QFFBDInfoWrapper::getPlaylistID(int playlist) const
{
    return m_private->playlistFiles.value(playlist).fileName();
}

bool QFFBDInfoWrapper::openPlaylist(const QString& id, PlaylistHandle& handle)
{
    const std::optional<Programme> playlist = Engine::readBlurayPlaylist(m_private->root, numberOf(id));
    if (!playlist)
        return false;
    handle = ++m_private->lastHandle;
    m_private->openPlaylists.insert(handle, *playlist);
    return true;
}

void QFFBDInfoWrapper::closePlaylist(PlaylistHandle handle)
{
    m_private->openPlaylists.remove(handle);
}

double QFFBDInfoWrapper::getPlaylistDuration(PlaylistHandle handle) const
{
    return m_private->openPlaylists.value(handle).duration();
}

bool QFFBDInfoWrapper::getPlaylistHas3D(PlaylistHandle handle) const
{
    const QList<Programme::Run> runs = m_private->openPlaylists.value(handle).runs;
    return !runs.isEmpty() && std::all_of(runs.begin(), runs.end(), hasStereoFile);
}

int QFFBDInfoWrapper::getPlaylistVideoStreamCount(PlaylistHandle handle) const
{
    return int(m_private->openPlaylists.value(handle).videoStreams.size());
}

int QFFBDInfoWrapper::getPlaylistAudioStreamCount(PlaylistHandle handle) const
{
    return int(m_private->openPlaylists.value(handle).audioStreams.size());
}

int QFFBDInfoWrapper::getPlaylistSubtitleStreamCount(PlaylistHandle handle) const
{
    return int(m_private->openPlaylists.value(handle).subtitleStreams.size());
}

bool QFFBDInfoWrapper::getPlaylistAudioStreamInfo(PlaylistHandle handle, int stream, CI_AudioInfo& info) const
{
    return describeAudio(m_private->openPlaylists.value(handle), stream, info);
}

bool QFFBDInfoWrapper::getPlaylistSubtitleStreamInfo(PlaylistHandle handle, int stream, CI_Subtitle& info) const
{
    return describeSubtitle(m_private->openPlaylists.value(handle), stream, info);
}

bool QFFBDInfoWrapper::openBDFile(const QString& root, const QString& name)
{
    const int number = numberOf(name);
    const std::optional<Programme> file =
        Engine::isBlurayRecording(root) ? probeStreams(root, number) : Engine::BlurayClip(root, number).whole();
    m_private->openFile = file.value_or(Programme());
    return file.has_value();
}

void QFFBDInfoWrapper::closeBDFile()
{
    m_private->openFile = {};
}

int QFFBDInfoWrapper::getBDFileVideoStreamCount() const
{
    return int(m_private->openFile.videoStreams.size());
}

int QFFBDInfoWrapper::getBDFileAudioStreamCount() const
{
    return int(m_private->openFile.audioStreams.size());
}

int QFFBDInfoWrapper::getBDFileSubtitleStreamCount() const
{
    return int(m_private->openFile.subtitleStreams.size());
}

bool QFFBDInfoWrapper::getBDFileAudioStreamInfo(int stream, CI_AudioInfo& info) const
{
    return describeAudio(m_private->openFile, stream, info);
}

bool QFFBDInfoWrapper::getBDFileSubtitleStreamInfo(int stream, CI_Subtitle& info) const
{
    return describeSubtitle(m_private->openFile, stream, info);
}
