#include "MxVideoEditor/loading/MxLoadFilesThread.h"

#include "FfmpegWrapper/QFFCUEInfoWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "Framework/KvProductInfo.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/loading/FolderWalk.h"
#include "MxVideoEditor/loading/ProbedSource.h"
#include "MxVideoEditor/loading/ProfileVariants.h"
#include "MxVideoEditor/loading/RelatedFiles.h"
#include "MxVideoEditor/model/MxCUEItem.h"
#include "MxVideoEditor/model/MxCUEMediaItem.h"
#include "MxVideoEditor/model/MxVideoItem.h"

#include <QFileInfo>

namespace {

constexpr int SmallestFrameSide = 16;

// The worker stays a few files ahead of the one on display, and no further: a file or folder that goes away before the
// user sees the run near it is not reported as found. Beyond the files that are being probed, the rest let the list
// place several rows between two times that it is drawn, and a long list costs more to draw than a row to place. So
// the longer the list, the further ahead the worker may go.
constexpr int FilesAheadOfTheUser = 6;
constexpr int ListRowsForAFileAhead = 20;
constexpr int MostFilesAheadOfTheUser = 256; // Each holds its thumbnail meanwhile.
// Each file hands over its announcement and its rows or its failure; a sheet hands over a row for each track.
constexpr int MaxPendingSteps = 4096;

bool isLibraryReference(const QString& path)
{
    return SourceAddress::parse(path).kind == SourceAddress::Library;
}

bool hasSuffix(const QString& path, const char* suffix)
{
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

// The file in use may be another than the sheet names, so its length is not left to the reader.
double trackLength(const QFFCUEInfoWrapper& reader, int track, double fileDuration)
{
    const bool endsWithFile = reader.getTrackFileName(track + 1) != reader.getTrackFileName(track);
    return endsWithFile ? fileDuration - reader.getTrackLastLength(track) : reader.getTrackLength(track);
}

} // namespace

MxLoadFilesThread::MxLoadFilesThread(QObject* parent)
    : LoaderThread(parent, MaxPendingSteps)
    , m_unannounced(FilesAheadOfTheUser)
    , m_filesAhead(FilesAheadOfTheUser)
{}

MxLoadFilesThread::~MxLoadFilesThread()
{
    abandon();
}

void MxLoadFilesThread::setLoadParams(const QStringList& paths, bool requireAudio, const QSize& thumbSize,
                                      const MxFileInputFilter* filter, MxVideoModel* model,
                                      const QList<QModelIndex>& profiles, bool expandProfileVariants)
{
    m_paths = paths;
    m_requireAudio = requireAudio;
    m_thumbnailSize = thumbSize;
    if (filter)
        m_filter = *filter;
    m_model = model;
    m_profileIndexes = profiles;

    const MxProfileModel* profileModel = expandProfileVariants ? model->profileModel() : nullptr;
    for (const QModelIndex& index : profiles) {
        if (const MxProfileItem* profile = profileModel ? profileModel->profileByModelIndex(index) : nullptr) {
            for (const MxProfileItem& variant : profileVariants(*profile))
                m_rowProfiles.append({index, variant});
        } else {
            m_rowProfiles.append({index, std::nullopt});
        }
    }
}

void MxLoadFilesThread::cancel()
{
    LoaderThread::cancel();
    // The announcements that the worker may wait for are not made any more, nor are they needed.
    m_unannounced.release(FilesAheadOfTheUser);
}

bool MxLoadFilesThread::isSingleSource(const QString& path)
{
    return QFileInfo(path).isFile() || isLibraryReference(path);
}

QString MxLoadFilesThread::extensionOf(const QString& path)
{
    return isLibraryReference(path) ? path.section('.', -1) : QFileInfo(path).suffix();
}

bool MxLoadFilesThread::isCueFile(const QString& path)
{
    return hasSuffix(path, "cue");
}

bool MxLoadFilesThread::isMxfFile(const QString& path)
{
    return hasSuffix(path, "mxf");
}

bool MxLoadFilesThread::isCueSupported()
{
    return !KvProductInfo::isSwitchOn("isCUEFileUnsupported");
}

bool MxLoadFilesThread::isVideoRequired()
{
    return KvProductInfo::isSwitchOn("isMustHaveVideoStream");
}

void MxLoadFilesThread::run()
{
    ProbeAhead probes;
    m_probes = &probes;
    loadPaths();
    // What the pool still examines is handed over too, unless the user has cancelled meanwhile.
    while (!probes.isEmpty() && !isCanceled())
        handOverFile(probes.takeOldest());
    probes.abandon();
    m_probes = nullptr;
    waitForSteps();
}

void MxLoadFilesThread::loadPaths()
{
    // Sorted out beforehand, so that a file that vanishes during the run is reported rather than passed over.
    QStringList paths = m_paths;
    paths.removeIf([](const QString& path) { return !isSingleSource(path) && !QFileInfo(path).isDir(); });

    for (const QString& path : std::as_const(paths)) {
        if (QFileInfo(path).isDir())
            loadFolder(path);
        else
            loadFile(path);
        if (isCanceled())
            return;
    }
}

bool MxLoadFilesThread::loadFolder(const QString& folder)
{
    return walkFolder(
        folder, [this](const QString& path) { loadFile(path); }, [this] { return !isCanceled(); });
}

void MxLoadFilesThread::loadFile(const QString& path)
{
    // While the user has yet to see the files begun so far, those that are examined are handed over meanwhile.
    while (!m_unannounced.tryAcquire()) {
        if (m_probes->isEmpty()) {
            m_unannounced.acquire();
            break;
        }
        handOverFile(m_probes->takeOldest());
    }
    if (isCanceled())
        return;
    if (m_probes->isFull())
        handOverFile(m_probes->takeOldest());
    m_probes->start([this, path] { return examineFile(path); }, [this, path] { return refuseFile(path); });
}

void MxLoadFilesThread::handOverFile(const Steps& steps)
{
    for (const std::function<void()>& step : steps)
        handOver(step);
}

MxLoadFilesThread::Steps MxLoadFilesThread::examineFile(const QString& path)
{
    Steps steps{announcement(path)};
    QString failure;
    if ((m_filter && !m_filter->isInputFileExtSupported(extensionOf(path))) || (isCueFile(path) && !isCueSupported()))
        failure = tr("Unsupported file formats.");
    else
        failure = isCueFile(path) ? loadSheet(path, steps) : loadMedia(path, steps);

    if (!failure.isEmpty())
        steps.append(refusal(path, failure));
    return steps;
}

// What a file hands over when its examination threw: the rows that it had made so far are dropped with their steps.
MxLoadFilesThread::Steps MxLoadFilesThread::refuseFile(const QString& path)
{
    return {announcement(path), refusal(path, tr("Failed to load file."))};
}

// The examination is ahead of what the user sees. For the user a cancel ends the run after the file on display.
std::function<void()> MxLoadFilesThread::announcement(const QString& path)
{
    return [this, path] {
        const int filesAhead =
            qBound(m_filesAhead, m_model->rowCount() / ListRowsForAFileAhead, MostFilesAheadOfTheUser);
        m_unannounced.release(1 + filesAhead - std::exchange(m_filesAhead, filesAhead));
        m_fileAnnounced = !isCanceled();
        if (m_fileAnnounced)
            emit startLoadSingleFile(path);
    };
}

std::function<void()> MxLoadFilesThread::refusal(const QString& path, const QString& reason)
{
    return ifAnnounced([this, path, reason] { emit loadFileResult(path, false, reason, nullptr); });
}

QString MxLoadFilesThread::loadMedia(const QString& path, Steps& steps)
{
    ProbedSource file{path};
    const QString failure = checkFile(file);
    if (file.isProtected())
        return tr("DRM protected.");
    if (!failure.isEmpty())
        return failure;
    if (isVideoRequired() && !file.hasVideo())
        return tr("Unsupported file formats.");

    const QList<CIInputFile> companions = companionsOf(file);
    for (const RowProfile& profile : std::as_const(m_rowProfiles))
        steps.append(ifAnnounced([this, file, companions, profile] { deliverFileRow(file, companions, profile); }));
    return {};
}

QString MxLoadFilesThread::loadSheet(const QString& path, Steps& steps)
{
    bool failed = !m_profileIndexes.isEmpty();
    for (const QModelIndex& profileIndex : std::as_const(m_profileIndexes)) {
        if (loadCue(path, profileIndex, steps))
            failed = false;
    }
    return failed ? tr("No cue item added.") : QString();
}

bool MxLoadFilesThread::loadCue(const QString& path, const QModelIndex& profileIndex, Steps& steps)
{
    steps.append(ifAnnounced([this] { m_cueRow.clear(); }));

    const QFFCUEInfoWrapper reader(path);
    ProbedSource file;
    bool playable = false;
    bool delivered = false;
    for (int i = 0; i < reader.getTrackNumber(); ++i) {
        if (const QString trackFile = cueTrackFile(path, reader.getTrackFileName(i)); trackFile != file.address) {
            file = {trackFile};
            playable = checkFile(file).isEmpty() && !file.isProtected();
        }
        if (!playable)
            continue;

        // A sheet can promise more than a cut file holds.
        const double start = reader.getTrackStart(i);
        ProbedSource track = file;
        track.info.duration = trackLength(reader, i, file.info.duration);
        if (!file.info.durationEstimated)
            track.info.duration = qMin(track.info.duration, file.info.duration - start);
        if (track.info.duration <= 0)
            continue;

        const QString title = reader.getTitlePerformer(i, QFFCUEInfoWrapper::Title);
        steps.append(ifAnnounced([=, this] { deliverTrackRow(path, track, title, start, profileIndex); }));
        delivered = true;
    }
    return delivered;
}

QString MxLoadFilesThread::checkFile(ProbedSource& file) const
{
    if (!QFileInfo::exists(file.address) && !isLibraryReference(file.address))
        return tr("File doesn't exist.");
    if (!file.probe(m_thumbnailSize))
        return tr("Failed to load file.");
    if (!file.hasVideo() && !file.hasAudio())
        return tr("No video and audio found.");
    if (m_requireAudio && !file.hasAudio())
        return tr("No audio found.");
    if (file.hasVideo()) {
        const AVVideoInfo& video = file.info.videoStreams.first();
        if (qMin(video.width, video.height) < SmallestFrameSide)
            return tr("Video width or height is less than 16.");
    }
    return {};
}

QList<CIInputFile> MxLoadFilesThread::companionsOf(const ProbedSource& file) const
{
    if (!isMxfFile(file.address) || !file.hasVideo())
        return {};

    QList<CIInputFile> companions;
    for (const QString& path : companionAudioFiles(file.address)) {
        ProbedSource audio{path};
        CIInputFile companion;
        if (checkFile(audio).isEmpty() && companion.name.assign(path)) {
            companion.mediaInfo = audio.info;
            companions.append(companion);
        }
    }
    return companions;
}

std::function<void()> MxLoadFilesThread::ifAnnounced(std::function<void()> step)
{
    return [this, step = std::move(step)] {
        if (m_fileAnnounced)
            step();
    };
}

void MxLoadFilesThread::deliverFileRow(const ProbedSource& file, const QList<CIInputFile>& companions,
                                       const RowProfile& profile)
{
    auto* row = new MxVideoItem(m_model, this);
    row->setOutputNameWithProfileName(m_model->outputNameWithProfileName());
    const QModelIndex profileIndex = existingProfile(profile.index);
    row->loadFromMediaInfo(file.address, profileIndex, file.info, file.thumbnail, file.thumbnailTaken,
                           profile.variant && profileIndex == profile.index ? &*profile.variant : nullptr);
    for (const CIInputFile& companion : companions) {
        CIInputFile* record = createInputFile(InputFileType::CompanionAudio);
        record->name = companion.name;
        record->mediaInfo = companion.mediaInfo;
        row->input()->AddFile(record, false);
    }
    emit loadFileResult(file.address, true, {}, row);
}

void MxLoadFilesThread::deliverTrackRow(const QString& cuePath, const ProbedSource& track, const QString& title,
                                        double start, const QModelIndex& profileIndex)
{
    const bool first = !m_cueRow;
    if (first) {
        m_cueRow = new MxCUEItem(m_model, this);
        m_cueRow->setName(QFileInfo(cuePath).fileName());
    }

    auto* row = new MxCUEMediaItem(m_model, this);
    row->initTrack(title, track.address, existingProfile(profileIndex), track.info, track.thumbnail,
                   track.thumbnailTaken);
    CIInputFile* file = row->input()->GetMainInput();
    file->excerpt = true;
    file->startOffset = start;
    emit loadedCUEMediaFile(m_cueRow, row, cuePath, first);
}
