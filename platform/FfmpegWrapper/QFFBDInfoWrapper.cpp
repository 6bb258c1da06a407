/*
 * Answers questions about a Blu-ray folder from tables that are read once and then held. Calls
 * that need the tables go through Private::read(), which reads again only when the disc's key
 * differs from the held one. openBDDisc() makes the playlists available, openPlaylist() copies one
 * of them under a handle, and the getters look into that copy. openBDFile() goes its own way and
 * fills a single open file, from the tables or, for a recording, by probing the stream. Positions
 * and handles are checked by QList::value() and QHash::value(), which give a default object for
 * what is not there.
 */
#include "FfmpegWrapper/QFFBDInfoWrapper.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "FfmpegWrapper/disc/BlurayDisc.h"
#include "FfmpegWrapper/disc/DiscTables.h"

#include <QDir>

#include <algorithm>
#include <atomic>

using Engine::Programme;

namespace {

// Takes what stands before the first dot as a decimal number, so leading zeros do not matter:
// "00800.mpls" gives 800.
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

// An m2ts packet is a transport stream packet of 188 bytes behind a header of 4, whose two highest
// bits are the copy permission.
constexpr int PacketSize = 192;
constexpr int CopyPermission = 0xc0;

QByteArray beginningOf(const QFileInfo& info)
{
    QFile file(info.filePath());
    return file.open(QIODevice::ReadOnly) ? file.read(3 * PacketSize) : QByteArray();
}

// Of each block of 32 packets, encryption leaves only the beginning of the first one readable.
bool isEncryptedStream(const QFileInfo& info)
{
    constexpr int SyncOffset = 4;
    constexpr char SyncByte = 0x47;
    const QByteArray bytes = beginningOf(info);
    const auto isReadable = [&](int packet) { return bytes[packet * PacketSize + SyncOffset] == SyncByte; };
    // The size is compared first, so that a file shorter than 576 bytes is never indexed beyond
    // its end; it counts as not encrypted. Two later packets are looked at, at bytes 196 and 388,
    // because an encrypted byte can equal the sync byte by chance, once in 256 times.
    return bytes.size() == 3 * PacketSize && bytes[0] & CopyPermission && isReadable(0)
           && !(isReadable(1) && isReadable(2));
}

// Decryption clears the mark in each block that it has decrypted.
bool isMarkedAsProtected(const QFileInfo& info)
{
    const QByteArray bytes = beginningOf(info);
    return !bytes.isEmpty() && bytes[0] & CopyPermission;
}

// Fills in the lists of streams only; the rest of the programme keeps its defaults. A failed probe
// gives no programme, which differs from one without streams.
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

// Overwrites info in either case: a position out of range leaves the values of a default stream
// there and answers false.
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

// Two pointers to a disc, with different lives: openBDDisc() alone sets disc, while held follows
// every read(), also those made by isBDEncrypted() and openBDFile() for another root. Playlists
// therefore stay those of the opened disc.
struct QFFBDInfoWrapper::Private
{
    QString root;
    std::shared_ptr<const Engine::BlurayDisc> disc; // Opened, and readable.
    // Copies, so a handle outlives the opening of another disc. Handles count up from 1 and are
    // not used again after closing.
    QHash<PlaylistHandle, Engine::BlurayDisc::Playlist> openPlaylists;
    PlaylistHandle lastHandle = 0;
    Programme openFile;
    std::atomic<bool> canceled = false;

    // The disc read last, which every later call for it takes; null where the reading failed. A reading that was
    // cancelled is not held.
    QString heldKey;
    std::shared_ptr<const Engine::BlurayDisc> held;
    QString problem;

    // A failure is held like a success. A call answered from it returns before problem is cleared,
    // so readingProblem() still gives its reason.
    std::shared_ptr<const Engine::BlurayDisc> read(const QString& root)
    {
        const QString key = Engine::discKey(root);
        if (heldKey == key)
            return held;
        problem.clear();
        held = Engine::BlurayDisc::read(
            root, [this] { return canceled.load(); }, &problem);
        // Without a key the next call reads again. A reading that succeeded is kept even if the
        // cancelling came just too late to stop it.
        heldKey = held || !canceled ? key : QString();
        return held;
    }
};

// Takes held and not disc, so it also serves after openBDFile() or isBDEncrypted() alone. The key
// is the one computed before the reading.
std::shared_ptr<const Engine::DiscTables> QFFBDInfoWrapper::discTables() const
{
    if (!m_private->held)
        return nullptr;
    return std::make_shared<const Engine::DiscTables>(Engine::DiscTables{m_private->heldKey, nullptr, m_private->held});
}

QStringList QFFBDInfoWrapper::unreadTables() const
{
    QStringList lines;
    for (const Engine::BlurayDisc::LostTable& lost :
         m_private->held ? m_private->held->lostTables() : QList<Engine::BlurayDisc::LostTable>()) {
        const QString file = QString::asprintf(lost.playlist ? "%05d.mpls" : "%05d.clpi", lost.number);
        const QString line = lost.playlist ? tr("Playlist %1 could not be read: %2.")
                                           : tr("The table of stream file %1 could not be read: %2.");
        lines << line.arg(file, Engine::DiscReading::explain(lost.loss));
    }
    return lines;
}

QString QFFBDInfoWrapper::readingProblem() const
{
    return m_private->problem;
}

// Reaches what BlurayDisc itself keeps; a disc that an object still holds through a shared pointer
// stays valid.
void QFFBDInfoWrapper::initBDCache(bool /*enabled*/)
{
    Engine::BlurayDisc::forgetAll();
}

void QFFBDInfoWrapper::resetBDCache()
{
    Engine::BlurayDisc::forgetAll();
}

QFFBDInfoWrapper::QFFBDInfoWrapper(QObject* parent)
    : QObject(parent)
    , m_private(std::make_unique<Private>())
{}

QFFBDInfoWrapper::~QFFBDInfoWrapper() = default;

// The flag stays as it is set: no reading clears it, so false has to be passed before the next
// one.
void QFFBDInfoWrapper::setUserCanceled(bool canceled)
{
    m_private->canceled = canceled;
}

// The streams are tried first, and a hit there spares reading the tables. Otherwise the disc must
// declare encryption and one of the examined files must still bear the mark; a declaration alone
// is not enough.
bool QFFBDInfoWrapper::isBDEncrypted(const QString& root) const
{
    // A decrypted copy often keeps the folder of keys, so the streams have the last word. A few stand for all.
    constexpr int FilesExamined = 8;
    const QFileInfoList files = filesIn(DiscPaths::blurayStreamFolder(root), "*.m2ts").mid(0, FilesExamined);
    if (std::any_of(files.begin(), files.end(), isEncryptedStream))
        return true;
    const std::shared_ptr<const Engine::BlurayDisc> disc = m_private->read(root);
    return disc && disc->isEncryptionDeclared() && std::any_of(files.begin(), files.end(), isMarkedAsProtected);
}

bool QFFBDInfoWrapper::openBDDisc(const QString& root)
{
    m_private->root = root;
    m_private->disc = m_private->read(root);
    // Only disc is dropped. The tables remain in held, so unreadTables() can still tell what was
    // lost.
    if (m_private->disc && !m_private->disc->isReadable())
        m_private->disc.reset();
    return m_private->disc != nullptr;
}

int QFFBDInfoWrapper::getPlaylistCount() const
{
    return m_private->disc ? int(m_private->disc->playlistNumbers().size()) : 0;
}

QString QFFBDInfoWrapper::getPlaylistID(int playlist) const
{
    const QList<int> numbers = m_private->disc ? m_private->disc->playlistNumbers() : QList<int>();
    return playlist >= 0 && playlist < numbers.size() ? QString::asprintf("%05d.mpls", numbers[playlist]) : QString();
}

// The handle is written only on success. The id is a name as getPlaylistID() gives it.
bool QFFBDInfoWrapper::openPlaylist(const QString& id, PlaylistHandle& handle)
{
    const Engine::BlurayDisc::Playlist* playlist = m_private->disc ? m_private->disc->playlist(numberOf(id)) : nullptr;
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

// An unknown handle yields a default playlist here and in the getters below, so none of them has
// to test for it.
double QFFBDInfoWrapper::getPlaylistDuration(PlaylistHandle handle) const
{
    return m_private->openPlaylists.value(handle).programme.duration();
}

bool QFFBDInfoWrapper::getPlaylistHas3D(PlaylistHandle handle) const
{
    return m_private->openPlaylists.value(handle).stereo;
}

int QFFBDInfoWrapper::getPlaylistVideoStreamCount(PlaylistHandle handle) const
{
    return int(m_private->openPlaylists.value(handle).programme.videoStreams.size());
}

int QFFBDInfoWrapper::getPlaylistAudioStreamCount(PlaylistHandle handle) const
{
    return int(m_private->openPlaylists.value(handle).programme.audioStreams.size());
}

int QFFBDInfoWrapper::getPlaylistSubtitleStreamCount(PlaylistHandle handle) const
{
    return int(m_private->openPlaylists.value(handle).programme.subtitleStreams.size());
}

bool QFFBDInfoWrapper::getPlaylistAudioStreamInfo(PlaylistHandle handle, int stream, CI_AudioInfo& info) const
{
    return describeAudio(m_private->openPlaylists.value(handle).programme, stream, info);
}

bool QFFBDInfoWrapper::getPlaylistSubtitleStreamInfo(PlaylistHandle handle, int stream, CI_Subtitle& info) const
{
    return describeSubtitle(m_private->openPlaylists.value(handle).programme, stream, info);
}

// A recording is probed and its tables are not read; for other discs the stream file is looked up
// in the tables.
bool QFFBDInfoWrapper::openBDFile(const QString& root, const QString& name)
{
    const int number = numberOf(name);
    const std::shared_ptr<const Engine::BlurayDisc> disc =
        Engine::isBlurayRecording(root) ? nullptr : m_private->read(root);
    const std::optional<Programme> file = Engine::isBlurayRecording(root) ? probeStreams(root, number)
                                          : disc                          ? disc->streamFile(number)
                                                                          : std::nullopt;
    // Replaces the file opened before even on failure, so the getters never describe an earlier
    // one.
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
