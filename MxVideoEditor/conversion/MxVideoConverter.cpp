/*
 * Converts one output of an entry at a time. setMergeItem() names the entry and the output, and
 * onConvert() gathers the inputs, sets up a wrapper for them and starts it. The wrapper's signals
 * then come back as states of the entry, pictures and status on the display, and signals of this
 * class. When the wrapper has stopped it is given up before convertStopped() is emitted, so a slot
 * of that signal may start the next output at once.
 */
#include "MxVideoEditor/MxVideoConverter.h"

#include "CommonCtrls/KvVideoViewer.h"
#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "FfmpegWrapper/QFFConverterWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/conversion/ConverterDisplay.h"
#include "MxVideoEditor/model/MxTrimMediaItem.h"
#include "MxVideoEditor/model/MxWatermarkHelper.h"
#include "MxVideoEditor/view/PreviewFrame.h"

#include <QEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One input of an entry, with the watermark settings that place its watermark.
struct Part
{
    // A copy, so that it can be adjusted for this job and moved out without touching the entry's
    // own input.
    CIInput input;
    const MxWatermarkHelper* watermark = nullptr;
};

// The entry's own input, or those of its parts in the order of conversion.
std::vector<Part> partsOf(MxVideoModelItem& item)
{
    // The first call only asks for the number of inputs, and the second fills the list of that
    // size.
    std::vector<const CIInput*> records(item.inputList(nullptr, 0));
    item.inputList(records.data(), int(records.size()));

    std::vector<Part> parts;
    for (int number = 0; number < int(records.size()); ++number) {
        // An entry with an input of its own stands for itself; otherwise the input at a position
        // belongs to the child row at the same position. A trimmed segment supplies the input and
        // watermark to be written in place of the listed record.
        MxVideoModelItem* row = item.input() ? &item : item.item(number);
        if (const auto* segment = qobject_cast<const MxTrimMediaItem*>(row))
            parts.push_back({segment->writtenInput(), segment->writtenWatermark()});
        else if (records[number])
            parts.push_back({*records[number], row ? row->mxWatermarkHelper() : nullptr});
    }
    return parts;
}

void fitWatermarks(std::vector<Part>& parts, const COOutput& output)
{
    // A joined video whose profile names no size has that of its first picture.
    const auto leader = std::find_if(parts.begin(), parts.end(),
                                     [](const Part& part) { return part.input.GetFirstEnabledVideoInfo() != nullptr; });
    if (leader == parts.end())
        return;

    // All parts end up in one output, so each watermark is placed for the same frame, whatever the
    // size of its own picture.
    const QSize frame = outputFrameOf(leader->input, output).size;
    for (Part& part : parts) {
        if (part.watermark)
            part.watermark->fitPlace(part.input.watermark, frame);
    }
}

double lengthOf(MxVideoModelItem& item)
{
    double length = 0;
    for (const Part& part : partsOf(item))
        length += part.input.effectiveLength();
    // Anything shorter than a second counts as one second: 0.4 becomes 1. A length of 0 remains 0,
    // and whoever divides by it has to allow for that.
    return length > 0 && length < 1 ? 1 : length;
}

// Answers the size in which the viewer wants its pictures.
QSize shapeViewer(KvVideoViewer& viewer, const CIInput& input, const COOutput& output)
{
    const PreviewFrame frame = outputFrameOf(input, output);
    const QSize size = viewer.calcVideoHint(frame.size, frame.aspect.width(), frame.aspect.height());
    const ViewFlags3D flags = viewFlagsOf(input.output3DType());
    viewer.setInputVideo(size, flags.split, flags.topBottom, flags.half);
    return size;
}

} // namespace

MxVideoConverter::MxVideoConverter(QWidget* parent)
    : QFrame(parent)
    , m_display(std::make_unique<ConverterDisplay>(this))
{}

MxVideoConverter::~MxVideoConverter() = default;

// An invalid index has no model, so the cast gives null and the answer is false. The same holds
// for an index of another kind of model.
bool MxVideoConverter::setCurrentItem(const QModelIndex& index, int outputIndex)
{
    const auto* model = qobject_cast<const MxVideoModel*>(index.model());
    return model && setMergeItem(model->itemByModelIndex(index), outputIndex);
}

bool MxVideoConverter::setMergeItem(MxVideoModelItem* item, int outputIndex)
{
    if (!item)
        return false;

    // Naming the same entry again, as for its next output, keeps the connection and the file
    // stamps that rememberTargets() took.
    if (item != m_pMxVMItem) {
        // Otherwise the deletion of the former entry would cancel the conversion of the new one.
        if (m_pMxVMItem)
            m_pMxVMItem->disconnect(this);
        connect(item, &QObject::destroyed, this, &MxVideoConverter::onCancel);
        m_pMxVMItem = item;
        m_replaceableFiles.reset();
    }
    m_outputIndex = outputIndex;
    m_nConvertLength = lengthOf(*item);
    clearWidget();
    return true;
}

// Records the state of the target files of all checked outputs at this moment, for addTask() to
// hand on later. Call it after the entry has been set, since a change of entry discards the
// stamps.
void MxVideoConverter::rememberTargets()
{
    m_replaceableFiles.emplace();
    for (int i = 0; m_pMxVMItem && i < m_pMxVMItem->outputCount(true); ++i) {
        const QString target = m_pMxVMItem->output(i, true)->target.toString();
        m_replaceableFiles->insert(target, FileStamp::of(SourceAddress::parse(target).path));
    }
}

// Fractions of a second are cut off, so 90.7 is stored as 90. The sum of finished lengths starts
// again from 0.
void MxVideoConverter::setTotalConvertLength(double seconds)
{
    m_nConvertTotal = int(seconds);
    m_nConvertFinish = 0;
}

void MxVideoConverter::onConvert()
{
    m_progressArrived = false;
    // A further output of the entry is being prepared, and must not look like the one that has ended.
    m_statusCode = Status_Preprocessing;
    updateUi(m_statusCode);
    // Asked for separately, because updateUi() draws nothing while the movie is disabled and
    // drawStatus() may return before it changes the page.
    m_display->showPage(ConverterDisplay::StatusPage);
    if (!m_wrapper && !addTask()) {
        // The failure is reported from the event loop and not from within this call. The caller
        // can thus finish its own bookkeeping before convertStopped() arrives, and the report is
        // dropped if the converter is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { reportEnd(true, false); }, Qt::QueuedConnection);
        return;
    }
    if (m_onlyConvertGet)
        m_wrapper->setOnlyConvertGet();
    m_wrapper->Start();
}

bool MxVideoConverter::addTask()
{
    if (!m_pMxVMItem)
        return false;
    std::vector<Part> parts = partsOf(*m_pMxVMItem);
    const COOutput* output = m_pMxVMItem->output(m_outputIndex, true);
    if (parts.empty() || !output)
        return false;
    // Must come before the inputs are moved out of the parts below.
    fitWatermarks(parts, *output);
    std::vector<CIInput> inputs;
    inputs.reserve(parts.size());
    for (Part& part : parts)
        inputs.push_back(std::move(part.input));

    // Held by the unique_ptr until every step has succeeded, so each early return deletes it and
    // leaves m_wrapper null. The next onConvert() then tries again from the start.
    auto wrapper = std::make_unique<QFFConverterWrapper>(this);
    if (m_cpuAffinity != 0)
        wrapper->setCPUAffinity(m_cpuAffinity);
    // The first input alone decides the shape of the preview, also when several are joined.
    const QSize previewSize = shapeViewer(*m_display->viewer(), inputs.front(), *output);
    if (!wrapper->Init(KvSettings::instance()->ffpresetDir(), m_previewOn, previewSize, m_threadCount))
        return false;
    const bool added = inputs.size() == 1 ? wrapper->AddTask(output, inputs.data())
                                          : wrapper->AddMergeTask(output, int(inputs.size()), inputs.data());
    if (!added)
        return false;
    if (m_replaceableFiles)
        wrapper->setReplaceableFile(m_replaceableFiles->value(output->target.toString()));

    // From here on the wrapper belongs to this object as its Qt parent, until onConvertStopped()
    // schedules its deletion.
    m_wrapper = wrapper.release();
    connectWrapper();
    return true;
}

void MxVideoConverter::connectWrapper()
{
    connect(m_wrapper, &QFFConverterWrapper::gotOutputPicture, this, &MxVideoConverter::onGotOutputPicture);
    connect(m_wrapper, &QFFConverterWrapper::gotOutputLog, this, &MxVideoConverter::gotOutputLog);
    connect(m_wrapper, &QFFConverterWrapper::convertStarted, this, &MxVideoConverter::onConvertStarted);
    connect(m_wrapper, &QFFConverterWrapper::convertPaused, this, &MxVideoConverter::onConvertPaused);
    connect(m_wrapper, &QFFConverterWrapper::convertStopped, this, &MxVideoConverter::onConvertStopped);
    connect(m_wrapper, &QFFConverterWrapper::progressChanged, this, &MxVideoConverter::onProgressChanged);
}

void MxVideoConverter::onPause()
{
    if (m_wrapper)
        m_wrapper->Pause();
}

void MxVideoConverter::onContinue()
{
    if (m_wrapper)
        m_wrapper->Continue();
}

// Only asks the wrapper to stop; the end is reported later through onConvertStopped(). Without a
// wrapper nothing happens and no end is announced. It also runs when the entry is destroyed during
// the conversion.
void MxVideoConverter::onCancel()
{
    if (m_wrapper)
        m_wrapper->Stop();
}

void MxVideoConverter::onConvertStarted()
{
    setItemState(MxVideoModelItem::State_Process);
    // The entry may have been deleted meanwhile, and then its start is not announced. The end is
    // announced in any case, so that the owner of the job can go on.
    if (m_pMxVMItem)
        emit convertStarted();
}

void MxVideoConverter::onConvertPaused()
{
    setItemState(MxVideoModelItem::State_Paused);
    if (m_pMxVMItem)
        emit convertPaused();
}

void MxVideoConverter::onConvertStopped(bool bError, bool bCanceled)
{
    // The wrapper is the sender of this signal, so it must outlive the call. Clearing m_wrapper at
    // once lets a slot of convertStopped() set up a new one.
    if (m_wrapper)
        std::exchange(m_wrapper, nullptr)->deleteLater();
    reportEnd(bError, bCanceled);
}

void MxVideoConverter::reportEnd(bool error, bool cancelled)
{
    // The status takes its place, and a batch of thousands would otherwise keep a picture for each entry.
    clearWidget();
    m_statusCode = error ? Status_Failed : Status_Finished;
    setItemState(error ? MxVideoModelItem::State_Error : MxVideoModelItem::State_Finish);
    // The finished length becomes the base of the total progress. With entries of 60 and 30
    // seconds, 15 seconds into the second one gives a total of 75.
    m_nConvertFinish += m_nConvertLength;
    updateUi(m_statusCode);
    emit convertStopped(error, cancelled);
}

void MxVideoConverter::setItemState(MxVideoModelItem::ProcessState state)
{
    if (m_pMxVMItem)
        m_pMxVMItem->setProcessState(state);
}

void MxVideoConverter::onProgressChanged(double seconds)
{
    m_progressArrived = true;
    // The first progress is what ends the preparation on screen. Later calls skip this, or the
    // animation would start over with each of them.
    if (m_statusCode != Status_Converting) {
        m_statusCode = Status_Converting;
        updateUi(m_statusCode);
    }

    // A slot may delete the job.
    const QPointer<MxVideoConverter> alive = this;
    emit progressChanged(seconds);
    if (alive)
        emit totalProgressChanged(m_nConvertFinish + seconds);
}

void MxVideoConverter::onGotOutputPicture()
{
    QImage picture;
    if (!m_wrapper || !m_wrapper->retrieveOutputPicture(picture))
        return;
    m_display->viewer()->onUpdateVideo(picture);
    // The viewer receives the picture in any case, but its page comes to the front only while
    // converting, so the message of stopping is not covered.
    if (m_statusCode == Status_Converting)
        m_display->showPage(ConverterDisplay::ViewerPage);
}

// A number outside the range of statuses redraws the current one. Failed and Stopping are also
// stored, as they may come from outside. While the movie is disabled nothing is drawn, and
// initPreviewMovie() catches up with the stored status.
void MxVideoConverter::updateUi(int status)
{
    const bool known = status >= Status_Preprocessing && status <= Status_Stopping;
    const Status shown = known ? Status(status) : m_statusCode;
    if (shown == Status_Failed || shown == Status_Stopping)
        m_statusCode = shown;
    if (m_movieEnabled)
        m_display->drawStatus(shown);
}

void MxVideoConverter::initPreviewMovie()
{
    m_movieEnabled = true;
    updateUi(m_statusCode);
}

void MxVideoConverter::uninitPreviewMovie()
{
    m_movieEnabled = false;
    m_display->stopAnimation();
}

void MxVideoConverter::showPreview(bool on)
{
    // TogglePreview() takes no value, so it is called only when the setting has really changed.
    const bool changed = std::exchange(m_previewOn, on) != on;
    if (m_progressArrived)
        updateUi(m_statusCode);
    else
        m_display->showPage(ConverterDisplay::StatusPage);
    if (m_wrapper && changed)
        m_wrapper->TogglePreview();
}

// Until the first progress there is nothing to preview, and the status page is shown whatever the
// kind of output. After that, sound alone gets the black page.
void MxVideoConverter::showAudioPriview(bool audioOnly)
{
    if (!m_progressArrived) {
        m_display->showPage(ConverterDisplay::StatusPage);
    } else if (audioOnly) {
        m_display->showPage(ConverterDisplay::BlackPage);
    } else {
        clearWidget();
        updateUi(m_statusCode);
    }
}

void MxVideoConverter::clearWidget()
{
    m_display->viewer()->clearVideo();
}

void MxVideoConverter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Without this, drawStatus() would find the waiting movie still running, return early and
        // leave the text in the former language.
        m_display->stopAnimation();
        updateUi(m_statusCode);
    }
    QFrame::changeEvent(event);
}
