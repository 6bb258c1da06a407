#include "MxVideoEditor/loading/MxLoadDVDThread.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/QFFDVDInfoWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "Framework/KvFileUtils.h"
#include "Framework/KvProductInfo.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/loading/DiscSource.h"
#include "MxVideoEditor/model/MxDVDChapterItem.h"
#include "MxVideoEditor/model/MxDVDChapterItemContainer.h"
#include "MxVideoEditor/model/MxDVDItem.h"
#include "MxVideoEditor/model/MxDVDTitleItem.h"

#include <QRegularExpression>

namespace {

// 0 for any other name than those like "VTS_01_0.IFO".
int titleSetOf(const QString& ifoName)
{
    const QRegularExpression pattern("^VTS_([0-9]+)", QRegularExpression::CaseInsensitiveOption);
    return pattern.match(ifoName).captured(1).toInt();
}

int parseModeFor(int loadingMode)
{
    const KvSettings* settings = KvSettings::instance();
    if (settings->applicationParam("DVD/useRegisterLoadingMode", 0).toInt() == 0)
        return loadingMode;
    return settings->applicationParam("DVD/RegisterDVDLoadingMode", DVDLoadingMode::Navigator).toInt();
}

} // namespace

MxLoadDVDThread::MxLoadDVDThread(QObject* parent)
    : DiscLoaderThread(parent)
{}

MxLoadDVDThread::~MxLoadDVDThread()
{
    abandon();
}

void MxLoadDVDThread::setLoadParams(const QString& dvdPath, int loadingMode, const QStringList& ifoPaths,
                                    QFFDVDInfoWrapper* reader, MxVideoModel* model, const QModelIndex& profileIndex)
{
    m_dvdPath = dvdPath;
    m_loadingMode = loadingMode;
    m_ifoPaths = ifoPaths;
    m_reader = reader;
    m_model = model;
    m_profileIndex = profileIndex;

    m_discName = KvFileUtils::getCDVolumeName(dvdPath);
    if (m_discName.isEmpty())
        m_discName = dvdPath.section('/', -1, -1, QString::SectionSkipEmpty);
    connect(reader, &QFFDVDInfoWrapper::displayDVDMenu, this, &MxLoadDVDThread::dvdParserMenu, Qt::DirectConnection);
}

void MxLoadDVDThread::cancel()
{
    DiscLoaderThread::cancel();
    m_reader->setUserCanceled(true);
}

QString MxLoadDVDThread::resultText() const
{
    if (isSucceeded())
        return tr("Succeed.");
    // A run that recorded nothing, such as one that was cancelled or never ran, still says that it failed.
    return m_failure.isEmpty() ? tr("Fail to load DVD.") : m_failure;
}

QString MxLoadDVDThread::audioFormatName(int format)
{
    // In the order of DVDAudioFormat.
    return QStringList{"NONE", "AC3", "MPEG1", "MPEG2", "LPCM", "DTS"}.value(format, "N/A");
}

void MxLoadDVDThread::dvdParserMenu(int current, int total)
{
    emit dvdParserInfo(
        tr("Analyzing DVD ...\n\nAnalyzing DVD menu entry...   ( Current: %1 / Total: %2 )").arg(current).arg(total));
}

void MxLoadDVDThread::run()
{
    m_log.start();
    if (!openDisc()) {
        m_log.writeUnread();
        return;
    }

    for (int ifo = 0; ifo < m_ifoPaths.size() && !isCanceled() && isDiscPresent(); ++ifo)
        loadTitleSet(ifo);
    m_log.writeTitles();

    waitForSteps();
    // An ejected disc is unmounted: its remaining titles just fail their probes, and no delivery finds the drive empty.
    if (DiscPaths::find(m_dvdPath, "VIDEO_TS").isEmpty())
        disableItemDelivery();
    if (!isLoaded())
        reportLoss();
}

bool MxLoadDVDThread::openDisc()
{
    emit dvdParserInfo(tr("Authorizing DVD..."));
    m_reader->authorizeDVD(m_dvdPath);
    if (isCanceled())
        return false;

    emit dvdParserInfo(tr("Loading DVD..."));
    if (!m_reader->loadDVD(m_dvdPath)) {
        const QString problem = m_reader->readingProblem();
        if (!problem.isEmpty())
            m_log.addUnread({problem});
        if (!isCanceled())
            m_failure = withProblem(tr("Failed to load DVD."), problem);
        return false;
    }
    m_tables = m_reader->discTables();
    m_log.addUnread(m_reader->unreadTitleSets());
    m_reader->set_parse_mode(parseModeFor(m_loadingMode));
    return !isCanceled();
}

void MxLoadDVDThread::loadTitleSet(int ifo)
{
    const QString name = withForwardSlashes(m_ifoPaths.at(ifo)).section('/', -1);
    const int titleSet = titleSetOf(name);
    if (titleSet <= 0 || !m_reader->load_ifo(titleSet))
        return;

    const int titleCount = m_reader->get_title_num();
    for (int title = 0; title < titleCount && !isCanceled(); ++title) {
        emit dvdParserInfo(
            tr("Loading %1    ( Finished: %2 / Total: %3 )\n\nLoading title %4    ( Finished: %5 / Total: %6 )")
                .arg(name, QString::number(ifo), QString::number(m_ifoPaths.size()),
                     QString::number(m_reader->get_title_id(title)), QString::number(title),
                     QString::number(titleCount)));
        loadTitle(title);
    }
}

void MxLoadDVDThread::loadTitle(int title)
{
    const int id = m_reader->get_title_id(title);
    const double seconds = m_reader->get_title_time(title);
    m_log.addTitle(id, seconds);
    if (seconds < ShortestPlayable)
        return;
    m_encrypted = m_encrypted || m_reader->isEncrypted(id);

    DiscSource source{{SourceAddress{SourceAddress::Dvd, m_dvdPath, id}.toString()}};
    source.info.discTables = m_tables;
    if (!source.probe(KvProductInfo::isSwitchOn("isShowTitleThumbnail"), cancelOfRun()) || !isPlayable(title, source)
        || isCanceled())
        return;
    source.info.duration = seconds;
    source.keepStreams(listedStreams(title));

    deliver([this, source, chapters = chaptersOf(title, source)] { deliverTitleRow(source, chapters); });
}

bool MxLoadDVDThread::isPlayable(int title, const DiscSource& source) const
{
    DVDAudioInfo audio;
    QSize frameSize;
    return (source.hasAudio() && m_reader->get_audio_stream_info(title, 0, audio))
           || (source.hasVideo() && m_reader->get_video_info(title, frameSize));
}

DiscStreams MxLoadDVDThread::listedStreams(int title) const
{
    const auto readAudio = [&](int stream, CI_AudioInfo& description) {
        DVDAudioInfo audio;
        const bool found = m_reader->get_audio_stream_info(title, stream, audio);
        description = {audio.id, audioFormatName(audio.format), audio.language};
        return found;
    };
    const auto readSubtitle = [&](int stream, CI_Subtitle& description) {
        return m_reader->get_subp_stream_info(title, stream, description);
    };
    return {readDescriptions<CI_AudioInfo>(m_reader->get_audio_stream_cnt(title), readAudio),
            readDescriptions<CI_Subtitle>(m_reader->get_subp_stream_cnt(title), readSubtitle)};
}

QList<DiscSource> MxLoadDVDThread::chaptersOf(int title, const DiscSource& source) const
{
    QList<int> parts;
    for (int part = 0; part < m_reader->get_title_parts_num(title); ++part) {
        if (m_reader->get_title_part_time(title, part) >= ShortestPlayable)
            parts.append(part);
    }
    if (parts.size() < 2)
        return {};

    const bool withThumbnails = KvProductInfo::isSwitchOn("isShowChapterThumbnail");
    QList<DiscSource> chapters;
    for (const int part : std::as_const(parts)) {
        if (isCanceled())
            break;
        const SourceAddress address{SourceAddress::Dvd, m_dvdPath, m_reader->get_title_id(title), part + 1};
        DiscSource chapter{{address.toString(), source.info}};
        if (withThumbnails && !chapter.probe(true, cancelOfRun()))
            continue;
        chapter.info.duration = m_reader->get_title_part_time(title, part);
        chapter.info.replaceAudioStream(source.info.audioStreams);
        chapter.info.replaceSubtitleStream(source.info.subtitleStreams);
        chapters.append(chapter);
    }
    return chapters;
}

void MxLoadDVDThread::reportLoss()
{
    handOver([this] { emit DVDLost(discRow<MxDVDItem>()); });
    waitForSteps();
    if (isCanceled())
        return;

    if (!isDiscPresent()) {
        m_failure = tr("Can not read DVD Drive correctly, load DVD Failed.\nPlease check your DVD Drive and make sure "
                       "your computer can identify it, then load again.");
    } else {
        m_failure = tr("No valid title found.");
    }
}

void MxLoadDVDThread::deliverTitleRow(const DiscSource& title, const QList<DiscSource>& chapters)
{
    const auto fill = [this](MxDVDMediaItem* row, const DiscSource& source) {
        return row->initChapter(m_discName, source.address, existingProfile(m_profileIndex), source.info,
                                source.thumbnail, source.thumbnailTaken);
    };

    auto* row = new MxDVDTitleItem(m_model, this);
    fill(row, title);
    title.describeStreams(row);
    for (const DiscSource& chapter : chapters) {
        MxDVDChapterItemContainer* node = row->chapterContainer();
        auto chapterRow = std::make_unique<MxDVDChapterItem>(m_model, node);
        if (fill(chapterRow.get(), chapter))
            node->appendItem(chapterRow.release());
    }
    emit loadDVDItem(discRow<MxDVDItem>(), row, m_dvdPath, isFirstDelivery());
}
