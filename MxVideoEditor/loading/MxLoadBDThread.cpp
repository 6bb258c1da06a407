#include "MxVideoEditor/loading/MxLoadBDThread.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/model/MxBDItem.h"
#include "MxVideoEditor/model/MxBDMediaItem.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace {

// Seconds. Shorter playlists are menus, logos and warnings.
constexpr double ShortestPlaylist = 10.0;

QString stemOf(const QString& fileName)
{
    return fileName.section('.', 0, 0);
}

QStringList streamFilesIn(const QString& folder)
{
    return folder.isEmpty() ? QStringList() : QDir(folder).entryList({"*.m2ts"}, QDir::Files);
}

QString progressText(const QString& pattern, const QString& name, qsizetype finished, qsizetype total)
{
    return pattern.arg(name, QString::number(finished), QString::number(total));
}

} // namespace

MxLoadBDThread::~MxLoadBDThread()
{
    abandon();
}

void MxLoadBDThread::setLoadParams(const QString& volumeLabel, const QString& path, int mode, MxVideoModel* model,
                                   const QModelIndex& profileIndex)
{
    m_root = rootOf(path);
    m_discName = volumeLabel.isEmpty() ? m_root.section('/', -1) : volumeLabel;
    m_mode = mode;
    m_model = model;
    m_profileIndex = profileIndex;
    m_withThumbnails = KvProductInfo::isSwitchOn("isShowBDThumbnail");
    m_with3D = KvProductInfo::isSwitchOn("enable3DInput");
}

void MxLoadBDThread::cancel()
{
    DiscLoaderThread::cancel();
    m_reader.setUserCanceled(true);
}

QString MxLoadBDThread::resultText() const
{
    if (isSucceeded())
        return tr("Succeed.");
    // A run that recorded nothing, such as one that was cancelled or never ran, still says that it failed.
    return m_failure.isEmpty() ? tr("Fail to load Blu-ray.") : m_failure;
}

QString MxLoadBDThread::rootOf(const QString& path)
{
    const QString root = withForwardSlashes(path);
    return root.endsWith('/') ? root.chopped(1) : root;
}

void MxLoadBDThread::run()
{
    if (isCanceled())
        return;
    m_encrypted = m_reader.isBDEncrypted(m_root);
    if (isCanceled())
        return;

    if (m_mode == BDListingMode::Playlists)
        loadPlaylists();
    else
        loadStreamFiles();
    if (!m_stereoSources.isEmpty())
        deliverRows(m_stereoSources);
    waitForSteps();

    if (!m_delivered)
        explainEmptyRun();
    checkDrive();
    logUnread();
}

void MxLoadBDThread::logUnread()
{
    m_log.addUnread(m_reader.unreadTables());
    if (const QString problem = m_reader.readingProblem(); !problem.isEmpty())
        m_log.addUnread({problem});
    m_log.writeUnread();
}

void MxLoadBDThread::loadPlaylists()
{
    if (!m_reader.openBDDisc(m_root)) {
        m_failure = withProblem(tr("Failed to load Blu-ray."), m_reader.readingProblem());
        return;
    }
    const int count = m_reader.getPlaylistCount();
    if (count < 1) {
        m_failure = tr("No valid playlist found.");
        return;
    }

    const QList<Playlist> playlists = openLongPlaylists(count);
    for (int i = 0; i < playlists.size() && !isCanceled(); ++i) {
        emit BDParserInfo(progressText(tr("Loading playlist %1    ( Finished: %2 / Total: %3 )"), playlists[i].id, i,
                                       playlists.size()));
        loadPlaylist(playlists[i]);
    }
    for (const Playlist& playlist : playlists)
        m_reader.closePlaylist(playlist.handle);
}

// The longest comes first.
QList<MxLoadBDThread::Playlist> MxLoadBDThread::openLongPlaylists(int count)
{
    QList<Playlist> playlists;
    for (int i = 0; i < count && !isCanceled(); ++i) {
        Playlist playlist{m_reader.getPlaylistID(i)};
        if (!m_reader.openPlaylist(playlist.id, playlist.handle))
            continue;
        emit BDParserInfo(
            progressText(tr("Analyzing playlist %1    ( Finished: %2 / Total: %3 )"), playlist.id, i, count));
        playlist.duration = m_reader.getPlaylistDuration(playlist.handle);
        if (playlist.duration < ShortestPlaylist)
            m_reader.closePlaylist(playlist.handle);
        else
            playlists.append(playlist);
    }
    std::stable_sort(playlists.begin(), playlists.end(),
                     [](const Playlist& a, const Playlist& b) { return a.duration > b.duration; });
    return playlists;
}

void MxLoadBDThread::loadPlaylist(const Playlist& playlist)
{
    const Contents contents = playlistContents(playlist.handle);
    const std::optional<DiscSource> flat = probe(SourceAddress::BDPlaylist, playlist.id, contents, m_withThumbnails);
    if (flat)
        deliverRows({*flat});

    if (!m_with3D || !m_reader.getPlaylistHas3D(playlist.handle))
        return;
    if (std::optional<DiscSource> stereo = probe(SourceAddress::BDPlaylist3D, playlist.id, contents, false)) {
        if (flat) {
            stereo->thumbnail = flat->thumbnail;
            stereo->thumbnailTaken = flat->thumbnailTaken;
        }
        m_stereoSources.append(*stereo);
    }
}

MxLoadBDThread::Contents MxLoadBDThread::playlistContents(PlaylistHandle handle) const
{
    const int audioCount = m_reader.getPlaylistAudioStreamCount(handle);
    const auto readAudio = std::bind_front(&QFFBDInfoWrapper::getPlaylistAudioStreamInfo, &m_reader, handle);
    const auto readSubtitle = std::bind_front(&QFFBDInfoWrapper::getPlaylistSubtitleStreamInfo, &m_reader, handle);
    return {m_reader.getPlaylistVideoStreamCount(handle) > 0,
            audioCount > 0,
            {readDescriptions<CI_AudioInfo>(audioCount, readAudio),
             readDescriptions<CI_Subtitle>(m_reader.getPlaylistSubtitleStreamCount(handle), readSubtitle)}};
}

void MxLoadBDThread::loadStreamFiles()
{
    const QString folder = DiscPaths::blurayStreamFolder(m_root);
    const QStringList names = streamFilesIn(folder);
    if (names.isEmpty())
        m_failure = folder.isEmpty() ? tr("Invalid folder.") : tr("No valid file found.");

    for (int i = 0; i < names.size() && !isCanceled(); ++i) {
        emit BDParserInfo(
            progressText(tr("Loading file %1    ( Finished: %2 / Total: %3 )"), names[i], i, names.size()));
        if (m_reader.openBDFile(m_root, names[i]))
            loadStreamFile(folder, names[i]);
        m_reader.closeBDFile();
    }
    std::stable_sort(m_stereoSources.begin(), m_stereoSources.end(),
                     [](const DiscSource& a, const DiscSource& b) { return a.info.duration > b.info.duration; });
}

void MxLoadBDThread::loadStreamFile(const QString& folder, const QString& name)
{
    const Contents contents = streamFileContents();
    const std::optional<DiscSource> flat = probe(SourceAddress::BDFile, name, contents, m_withThumbnails);
    if (!flat)
        return;
    deliverRows({*flat});

    if (!m_with3D || DiscPaths::find(folder, "SSIF/" + stemOf(name) + ".ssif").isEmpty())
        return;
    if (const std::optional<DiscSource> stereo = probe(SourceAddress::BDFile3D, name, contents, m_withThumbnails))
        m_stereoSources.append(*stereo);
}

MxLoadBDThread::Contents MxLoadBDThread::streamFileContents() const
{
    const int audioCount = m_reader.getBDFileAudioStreamCount();
    const auto readAudio = std::bind_front(&QFFBDInfoWrapper::getBDFileAudioStreamInfo, &m_reader);
    const auto readSubtitle = std::bind_front(&QFFBDInfoWrapper::getBDFileSubtitleStreamInfo, &m_reader);
    return {m_reader.getBDFileVideoStreamCount() > 0,
            audioCount > 0,
            {readDescriptions<CI_AudioInfo>(audioCount, readAudio),
             readDescriptions<CI_Subtitle>(m_reader.getBDFileSubtitleStreamCount(), readSubtitle)}};
}

// Nothing for a source that is not worth a row.
std::optional<DiscSource> MxLoadBDThread::probe(SourceAddress::Kind kind, const QString& fileName,
                                                const Contents& contents, bool withThumbnail) const
{
    DiscSource source{{SourceAddress{kind, m_root, stemOf(fileName).toInt()}.toString()}};
    source.info.discTables = m_reader.discTables();
    if (!source.probe(withThumbnail, cancelOfRun()) || source.info.duration < ShortestPlayable)
        return std::nullopt;

    const bool stereo = kind == SourceAddress::BDPlaylist3D || kind == SourceAddress::BDFile3D;
    const bool hasVideo = contents.hasVideo && source.hasVideo();
    const bool hasAudio = contents.hasAudio && source.hasAudio();
    if (!hasVideo && (stereo || !hasAudio))
        return std::nullopt;

    source.keepStreams(contents.streams);
    return source;
}

void MxLoadBDThread::deliverRows(const QList<DiscSource>& sources)
{
    deliver([this, sources] {
        QList<MxVideoModelItem*> rows;
        for (const DiscSource& source : sources) {
            auto* row = new MxBDMediaItem(m_model, this);
            row->initPlaylist(m_discName, source.address, existingProfile(m_profileIndex), source.info,
                              source.thumbnail, source.thumbnailTaken);
            source.describeStreams(row);
            rows.append(row);
        }
        emit LoadedBDItems(m_mode, discRow<MxBDItem>(), &rows, m_root, isFirstDelivery());
    });
}

void MxLoadBDThread::explainEmptyRun()
{
    if (isCanceled()) {
        m_failure = tr("User canceled.");
    } else if (m_encrypted) {
        // Whatever else failed, nothing of such a disc can be read, and a newer version is not the cause.
        m_failure = tr("This Blu-ray disc is encrypted and cannot be read.");
    } else if (const QString problem = m_reader.readingProblem(); m_failure.isEmpty() && !problem.isEmpty()) {
        // Not the disc's fault: the program that reads its tables did not run.
        m_failure = withProblem(m_mode == BDListingMode::Playlists ? tr("Failed to load Blu-ray.")
                                                                   : tr("Failed to load the Blu-ray file."),
                                problem);
    } else if (m_failure.isEmpty()) {
        m_unsupportedVersion = true;
        m_failure = m_mode == BDListingMode::Playlists
                        ? tr("Failed to load Blu-ray playlist. It may be a new Blu-ray version.")
                        : tr("Failed to load the Blu-ray file. It may be a new Blu-ray version.");
    }
}

void MxLoadBDThread::checkDrive()
{
    const QString folder = DiscPaths::blurayStreamFolder(m_root);
    const QStringList names = streamFilesIn(folder);
    const auto opens = [&folder](const QString& name) { return QFile(folder + '/' + name).open(QIODevice::ReadOnly); };
    if (isDiscPresent() && std::any_of(names.begin(), names.end(), opens))
        return;

    m_unsupportedVersion = false;
    m_failure = tr("Can not read Blu-ray Drive correctly, load Blu-ray Failed.\nPlease check your Blu-ray Drive and "
                   "make sure your computer can identify it, then load again.");
    handOver([this] { emit BDLost(discRow<MxBDItem>()); });
    waitForSteps();
}
