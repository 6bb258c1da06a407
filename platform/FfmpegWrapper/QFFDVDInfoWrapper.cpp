/*
 * Lists the titles and streams of a DVD from tables that loadDVD() reads completely in one go.
 * load_ifo() then chooses a title set and copies its titles, and the getters take positions within
 * that set. Without a loaded disc or a chosen set the list is empty, and the getters answer from
 * default objects. isEncrypted() stands apart: it takes a title's id, searches the whole disc and
 * looks at the video files.
 */
#include "FfmpegWrapper/QFFDVDInfoWrapper.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/disc/DiscTables.h"
#include "FfmpegWrapper/disc/DvdDisc.h"
#include "FfmpegWrapper/disc/DvdVideoFiles.h"

#include <QFileInfo>

#include <atomic>

using Engine::DvdTitle;

namespace {

// Overwrites info even for a position out of range, then with a default stream.
template <typename Stream>
bool copyStream(const QList<Stream>& streams, int position, Stream& info)
{
    info = streams.value(position);
    return position >= 0 && position < streams.size();
}

} // namespace

struct QFFDVDInfoWrapper::Private
{
    QString root;
    // Set only while a disc with at least one title set is loaded.
    std::shared_ptr<const Engine::DvdDisc> disc;
    QString problem;
    QList<DvdTitle> titles; // Of the chosen set.
    std::atomic<bool> canceled = false;
};

QFFDVDInfoWrapper::QFFDVDInfoWrapper(QObject* parent)
    : QObject(parent)
    , m_private(std::make_unique<Private>())
{}

QFFDVDInfoWrapper::~QFFDVDInfoWrapper() = default;

// Tests no more than whether the main table file can be read; nothing is loaded or remembered.
bool QFFDVDInfoWrapper::authorizeDVD(const QString& path)
{
    return QFileInfo(DiscPaths::find(path, "VIDEO_TS/VIDEO_TS.IFO")).isReadable();
}

bool QFFDVDInfoWrapper::loadDVD(const QString& path)
{
    // Clears the results of the earlier load but not the cancel flag. A flag still set would stop
    // this reading, so setUserCanceled(false) has to come before.
    releaseSrc();
    m_private->root = path;

    // Everything is read now, so that the disc is not kept busy while it is listed, and its probes read it no more.
    // A load tries again what an earlier one could not read.
    Engine::DvdDisc::forget(path);
    m_private->disc = Engine::DvdDisc::read(
        path,
        [this](int current, int total) {
            emit displayDVDMenu(current, total);
            return !m_private->canceled;
        },
        [this] { return m_private->canceled.load(); }, &m_private->problem);
    if (m_private->disc && !m_private->disc->titleSets().isEmpty())
        return true;
    // A disc without title sets counts as a failure. The problem is kept for readingProblem(), but
    // unreadTitleSets() has nothing left to list.
    m_private->disc.reset();
    return false;
}

std::shared_ptr<const Engine::DiscTables> QFFDVDInfoWrapper::discTables() const
{
    if (!m_private->disc)
        return nullptr;
    return std::make_shared<const Engine::DiscTables>(
        Engine::DiscTables{Engine::discKey(m_private->root), m_private->disc, nullptr});
}

QStringList QFFDVDInfoWrapper::unreadTitleSets() const
{
    QStringList lines;
    for (const Engine::DiscReading::LostStep& lost :
         m_private->disc ? m_private->disc->lostTitleSets() : QList<Engine::DiscReading::LostStep>()) {
        // Title set 3 is shown as VTS_03_0.IFO. All three texts go into one arg() call, so that a
        // percent sign in one of them is not taken for a place to fill.
        lines << tr("Title set %1 (VTS_%2_0.IFO) could not be read: %3.")
                     .arg(QString::number(lost.step), QString::asprintf("%02d", lost.step),
                          Engine::DiscReading::explain(lost.loss));
    }
    return lines;
}

QString QFFDVDInfoWrapper::readingProblem() const
{
    return m_private->problem;
}

void QFFDVDInfoWrapper::releaseSrc()
{
    m_private->problem.clear();
    m_private->root.clear();
    m_private->disc.reset();
    m_private->titles.clear();
}

void QFFDVDInfoWrapper::setUserCanceled(bool canceled)
{
    m_private->canceled = canceled;
}

// The mode has no effect, as loadDVD() reads everything anyway.
void QFFDVDInfoWrapper::set_parse_mode(int /*mode*/) {}

// Replaces the titles of the set chosen before, so positions obtained for that one no longer hold.
// Nothing is read from the disc here.
bool QFFDVDInfoWrapper::load_ifo(int titleSet)
{
    m_private->titles = m_private->disc ? m_private->disc->titlesOf(titleSet) : QList<DvdTitle>();
    return !m_private->titles.isEmpty();
}

int QFFDVDInfoWrapper::get_title_num() const
{
    return int(m_private->titles.size());
}

// Turns a position in the chosen set into the id that isEncrypted() expects.
int QFFDVDInfoWrapper::get_title_id(int title) const
{
    return m_private->titles.value(title).id;
}

double QFFDVDInfoWrapper::get_title_time(int title) const
{
    return m_private->titles.value(title).duration();
}

int QFFDVDInfoWrapper::get_title_parts_num(int title) const
{
    return int(m_private->titles.value(title).parts.size());
}

// Two nested lookups: a missing title gives an empty list of parts, and a missing part an empty
// part.
double QFFDVDInfoWrapper::get_title_part_time(int title, int part) const
{
    return DvdTitle::durationOf(m_private->titles.value(title).parts.value(part));
}

bool QFFDVDInfoWrapper::get_video_info(int title, QSize& frameSize) const
{
    // A size left at QSize()'s -1 x -1 is not valid and makes the answer false.
    frameSize = m_private->titles.value(title).frameSize;
    return frameSize.isValid();
}

int QFFDVDInfoWrapper::get_audio_stream_cnt(int title) const
{
    return int(m_private->titles.value(title).audioStreams.size());
}

bool QFFDVDInfoWrapper::get_audio_stream_info(int title, int stream, DVDAudioInfo& info) const
{
    return copyStream(m_private->titles.value(title).audioStreams, stream, info);
}

int QFFDVDInfoWrapper::get_subp_stream_cnt(int title) const
{
    return int(m_private->titles.value(title).subtitleStreams.size());
}

bool QFFDVDInfoWrapper::get_subp_stream_info(int title, int stream, CI_Subtitle& info) const
{
    return copyStream(m_private->titles.value(title).subtitleStreams, stream, info);
}

bool QFFDVDInfoWrapper::isEncrypted(int titleId) const
{
    // Works without load_ifo(), because the title found on the disc names its own set. With no
    // disc or an unknown id the answer is false.
    const std::optional<DvdTitle> title = m_private->disc ? m_private->disc->title(titleId) : std::nullopt;
    return title && Engine::DvdVideoFiles(m_private->root, title->titleSet).isEncrypted(*title);
}
