#include "FfmpegWrapper/convert/ConversionTask.h"

#include "FfmpegWrapper/SourceAddress.h"
#include "FfmpegWrapper/convert/FfmpegProcess.h"
#include "FfmpegWrapper/convert/WrittenStreams.h"
#include "FfmpegWrapper/disc/DiscTables.h"
#include "FfmpegWrapper/source/Length.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace Engine {

namespace {

// A disc is read from an image, or from the files of its own folders.
bool belongsToDisc(const QString& path, const QString& disc)
{
    const QString root = QFileInfo(disc).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || !file.startsWith(root + '/'))
        return false;
    const QString below = '/' + QFileInfo(root).fileName() + file.mid(root.size());
    return below.contains("/VIDEO_TS/", Qt::CaseInsensitive) || below.contains("/BDMV/", Qt::CaseInsensitive)
           || below.contains("/BDAV/", Qt::CaseInsensitive);
}

bool reads(const CIInput& input, const QString& path)
{
    const FileStamp file = FileStamp::of(path);
    const auto readsIt = [&](const CIInputFile& source) {
        const QString sourcePath = SourceAddress::parse(source.name.toString()).path;
        return file.isSameFile(FileStamp::of(sourcePath)) || belongsToDisc(path, sourcePath);
    };
    return std::any_of(input.files().begin(), input.files().end(), readsIt)
           || file.isSameFile(FileStamp::of(input.watermark.file.toString()));
}

// No room, or no more files: where the folder is told apart from its device, the device is full.
bool isDeviceFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Each of its files that lies on a disc is still on the disc whose tables it was probed with.
bool hasItsDisc(const CIInput& input)
{
    const auto& files = input.files();
    return std::all_of(files.begin(), files.end(), [](const CIInputFile& file) {
        return !file.mediaInfo.discTables || file.mediaInfo.discTables->isCurrent();
    });
}

} // namespace

ConversionTask::ConversionTask(const COOutput& output, std::vector<CIInput> inputs)
    : m_output(output)
    , m_inputs(std::move(inputs))
    , m_target(SourceAddress::parse(output.target.toString()).path)
    , m_replaceable(FileStamp::of(m_target))
{}

void ConversionTask::prepare(const CommandSettings& settings)
{
    m_settings = settings;
    if (canGoOn())
        m_error = checkTarget();
    if (canGoOn())
        m_error = openSources();
    if (canGoOn())
        m_error = stage();
}

void ConversionTask::verify(const ProcessReport& report)
{
    if (canGoOn())
        m_error = takeNextStep(report);
}

void ConversionTask::commit()
{
    if (canGoOn())
        m_error = checkTarget();
    if (!canGoOn())
        return;
    if (const int error = m_staged->commit(m_replaceable); error == EEXIST)
        m_error = tr("Another file has appeared in the target's place.");
    else if (error != 0)
        m_error = writeProblem(error, tr("The result cannot be given the target's name."));
}

bool ConversionTask::keepsItsPlace()
{
    if (canGoOn() && m_staged && m_staged->isPlaceGone())
        m_error = tr("The output folder was removed or moved during the conversion.");
    return canGoOn();
}

QString ConversionTask::checkTarget() const
{
    if (m_target.isEmpty())
        return tr("The output has no target.");
    const FileStamp present = FileStamp::of(m_target);
    if (!present.exists())
        return {};

    if (!QFileInfo(m_target).isFile())
        return tr("The target is not a file.");
    if (std::any_of(m_inputs.begin(), m_inputs.end(), [this](const CIInput& input) { return reads(input, m_target); }))
        return tr("The target is one of the sources.");
    return present == m_replaceable ? QString() : tr("Another file has appeared in the target's place.");
}

QString ConversionTask::openSources()
{
    const std::optional<OutputFormat> format = OutputFormat::of(m_output, m_target);
    if (!format)
        return tr("The output format is not supported.");
    m_format = *format;
    if (m_format.copiesAStream)
        return tr("A stream copy cannot be used: the picture and the sound pass through the edits.");

    for (const CIInput& input : m_inputs) {
        // The program would wait for ever on a pipe or a device.
        const QString watermark = input.watermark.file.toString();
        if (!watermark.isEmpty() && !QFileInfo(watermark).isFile())
            return tr("The watermark is not a file.");
        if (!hasItsDisc(input))
            return tr("The disc in the drive is not the one that was loaded. Load it again to convert from it.");
        QString unopened;
        std::optional<Segment> segment =
            isCancelled() ? std::nullopt : Segment::of(input, m_format, interrupt(), &unopened);
        if (!segment && unopened.isEmpty())
            return tr("An input names no source file.");
        if (!segment) {
            const QString path = SourceAddress::parse(unopened).path;
            return tr("The source \"%1\" cannot be opened.").arg(path.isEmpty() ? unopened : path);
        }
        m_segments.push_back(std::move(*segment));
    }

    if (std::none_of(m_segments.begin(), m_segments.end(), [](const Segment& s) { return s.video || s.audio; }))
        return tr("There is neither picture nor sound to convert.");
    // The length of a whole merge would not show that one short part, or one padded with silence, has ended early.
    return m_segments.size() > 1 ? checkSourcesAreComplete() : QString();
}

QString ConversionTask::stage()
{
    m_staged = std::make_unique<StagedFile>(m_target);
    if (!m_staged->isValid())
        return folderProblem(m_staged->error());
    int scriptCount = 0;
    for (Segment& segment : m_segments) {
        for (Reading& reading : segment.readings) {
            if (reading.source.script.isEmpty())
                continue;
            const QString name = "script" + QString::number(scriptCount++);
            if (const int error = m_staged->writeScratch(name, reading.source.script); error != 0)
                return writeProblem(error, tr("The output folder cannot be written to."));
            reading.source.url = "file:" + m_staged->scratchPath(name);
        }
    }
    return makeCommand(m_segments);
}

// The folder may have gone since the job was checked.
QString ConversionTask::folderProblem(int error) const
{
    if (isDeviceFull(error))
        return tr("The device of the output folder is full.");
    return QFileInfo(QFileInfo(m_target).absolutePath()).isDir() ? tr("The output folder cannot be written to.")
                                                                 : tr("The output folder does not exist.");
}

// The system's error, as the result or a scratch file was written, or the result moved into its place.
QString ConversionTask::writeProblem(int error, const QString& otherwise) const
{
    if (isDeviceFull(error))
        return tr("The device of the output folder is full.");
    if (m_staged->isPlaceGone())
        return tr("The output folder was removed or moved during the conversion.");
    if (error == ENOENT && !QFileInfo(QFileInfo(m_target).absolutePath()).isDir())
        return tr("The output folder does not exist.");
    if (error == EACCES || error == EPERM || error == EROFS)
        return tr("The output folder cannot be written to.");
    return otherwise;
}

QString ConversionTask::makeCommand(const std::vector<Segment>& segments)
{
    const QString graph = "graph";
    const QString subtitles = "subtitles";
    m_command = Command::of(segments, m_output, m_format, m_settings,
                            {m_staged->path(), m_staged->scratchPath(graph), m_staged->scratchPath(subtitles)});
    m_command.progressPath = m_staged->scratchPath("progress");
    int error = m_staged->writeScratch(graph, m_command.graph.toLocal8Bit());
    for (std::size_t i = 0; error == 0 && i < m_command.subtitleFiles.size(); ++i) {
        const QByteArray& file = m_command.subtitleFiles[i];
        error = file.isEmpty() ? EINVAL : m_staged->writeScratch(subtitles + QString::number(i), file);
    }
    return error == 0 ? QString() : writeProblem(error, tr("The output folder cannot be written to."));
}

// What the command of a converting step reads.
std::vector<Segment> ConversionTask::segmentsOfStep() const
{
    return m_step == Step::ConvertingCopies ? Command::withCopiedSounds(m_segments, m_staged->scratchPath("sound"))
                                            : m_segments;
}

QString ConversionTask::takeNextStep(const ProcessReport& report)
{
    if (report.stalled) {
        m_step = Step::Done;
        return tr("The ffmpeg program stopped answering: it showed no sign of work for %1 s.")
            .arg(FfmpegProcess::patienceMs() / 1000.0);
    }
    // A run that encodes one of the two streams counts only the failed decodes of that one, and fails where one run
    // would have found most of all its decodes good. A run that gets no packet of sound fails as well, where one run
    // writes the picture alone. One run judges the source then, in each step that converts.
    const bool converting = m_step == Step::Converting || m_step == Step::ConvertingCopies;
    if (converting && (report.tooManyDecodeErrors || report.soundFeedUnreadable)
        && !m_command.soundArguments.isEmpty()) {
        QFile::remove(m_staged->path());
        m_settings.mayEncodeSoundApart = false;
        return makeCommand(segmentsOfStep());
    }
    if (m_step == Step::Converting && report.soundChanged) {
        m_step = Step::CopyingSounds;
        QFile::remove(m_staged->path());
        m_command = Command::copyingSounds(m_segments, m_output, m_staged->scratchPath("sound"));
        m_command.progressPath = m_staged->scratchPath("progress");
        return {};
    }
    if (m_step == Step::CopyingSounds && report.exitedWell && !report.writeFailed) {
        m_step = Step::ConvertingCopies;
        return makeCommand(segmentsOfStep());
    }
    m_step = Step::Done;
    return checkResult(report);
}

QString ConversionTask::checkResult(const ProcessReport& report)
{
    if (!report.exitedWell && !report.writeFailed)
        return tr("The ffmpeg program has failed.");
    const int writeError = report.writeError != 0 ? report.writeError : EIO;
    if (const int error = report.writeFailed ? writeError : m_staged->flush(); error != 0)
        return writeProblem(error, tr("The result could not be written."));
    if (const QString problem = checkStreams(); !problem.isEmpty())
        return problem;

    double leastLength = 0;
    for (const Segment& segment : m_segments)
        leastLength += segment.longestReading().expectedLength - segment.longestReading().tolerance();
    if (report.secondsWritten >= leastLength)
        return {};
    // A short result may be right: a stream can end before the rest of its file, and an option can limit the length.
    return report.loggedErrors ? tr("A source is damaged, and the result is too short.") : checkSourcesAreComplete();
}

// The program's checks see all of its outputs together, and one of them may be there only to set the start. A packet
// is not enough either: a result may hold packets that no decoder opens.
QString ConversionTask::checkStreams()
{
    WrittenStreams sought{m_command.writesPicture, m_command.writesSound};
    sought.pictureCodec = m_format.pictureEncoder ? m_format.pictureEncoder->id : AV_CODEC_ID_NONE;
    sought.soundCodec = m_format.soundEncoder ? m_format.soundEncoder->id : AV_CODEC_ID_NONE;
    const WrittenStreams written = WrittenStreams::of(m_staged->path(), m_format.muxer, sought, interrupt());
    if (sought.picture && !written.picture)
        return tr("The result holds no picture.");
    if (sought.sound && !written.sound) {
        // As one ffmpeg command would, the picture goes on alone where the source has nothing to hear.
        if (!written.picture || sourcesHoldSound())
            return tr("The result holds no sound.");
        m_notes << tr("The source's sound track holds no sound in the converted stretch; the result has the picture "
                      "alone.");
    }
    if (written.undecodablePicture)
        return tr("The result's picture cannot be decoded.");
    if (written.undecodableSound)
        return tr("The result's sound cannot be decoded.");
    // A codec may change on its way into another whose decoder reads it as well, so that only the label shows it.
    if (written.mislabelledPicture)
        return tr("The result's picture is labelled as another codec than the one asked for.");
    if (written.mislabelledSound)
        return tr("The result's sound is labelled as another codec than the one asked for.");
    return {};
}

// Only a result without sound asks this, so that no other conversion reads its sources once more.
bool ConversionTask::sourcesHoldSound() const
{
    return std::any_of(m_segments.begin(), m_segments.end(), [this](const Segment& segment) {
        if (!segment.audio)
            return false;
        const Reading& reading = segment.readings.back();
        // Its timestamps tell nothing.
        if (reading.countsSamples)
            return true;
        const std::optional<double> end =
            segment.length ? std::optional(reading.start + *segment.length) : std::nullopt;
        return isCancelled() || holdsDataBetween(reading.source, *segment.audio, reading.start, end, interrupt());
    });
}

QString ConversionTask::checkSourcesAreComplete() const
{
    for (const Segment& segment : m_segments) {
        for (const Reading& reading : segment.readings) {
            if (!reading.isComplete(interrupt()))
                return tr("A source ends before its stated length.");
        }
    }
    return {};
}

Interrupt ConversionTask::interrupt() const
{
    return [this] { return isCancelled(); };
}

} // namespace Engine
