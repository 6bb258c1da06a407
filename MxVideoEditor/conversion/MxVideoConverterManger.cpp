/*
 * Runs a job of many entries, several of them at a time. Each entry gets a record with a page and
 * a converter of its own, and onStartConvert() goes through the records in order and starts
 * waiting ones while mayStartAnother() allows it. The converters' signals update the records. When
 * one stops, its record goes on to its next output, or else it takes its final state and
 * onStartConvert() is called again to use the free place. Pausing and cancelling set flags for the
 * whole job, which hold back whatever has not started.
 */
#include "MxVideoEditor/MxVideoConverterManger.h"

#include "FfmpegWrapper/COOutput.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoConverter.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/conversion/MxVideoConverterPageWidget.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "ui_MxVideoConverterManger.h"

#include <QEvent>
#include <QFileInfo>

#include <algorithm>

namespace {

// Progress stops here even when all seconds are done; that an entry has ended is told by its
// state.
constexpr int HighestProgress = 99;

// Such an encode takes so much memory that nothing else is started beside it.
bool isWideEncode(const COOutput& output)
{
    constexpr int WidestOrdinaryFrame = 1920;
    const QString codec = output.videoCodec.toString();
    // A width of exactly 1920 is still ordinary, while 3840 with one of these two codecs is not.
    return output.width > WidestOrdinaryFrame && (codec == "libx264" || codec == "libx265");
}

// For a target of "ufile:/videos/clip.mp4" this is "clip.mp4.txt" in the data folder.
QString logPathOf(const COOutput& output)
{
    return KvResourceMgr::productDataDir() + '/' + QFileInfo(output.target.toString().remove("ufile:")).fileName()
           + ".txt";
}

QList<MxMediaOutputItem*> checkedOutputsOf(const MxVideoModelItem* item)
{
    const MxMediaOutputItemContainer* outputs = item ? item->activeOutputs() : nullptr;
    return outputs ? outputs->outputs(true) : QList<MxMediaOutputItem*>();
}

} // namespace

// Adds to the public part of an entry, which getManger() hands out, what only the job itself
// needs: the index as it was given, the outputs still to do and the reasons for ending early.
struct MxVideoConverterManger::Record : VideoConverterManger
{
    // Null once the row has been deleted.
    MxVideoModelItem* item() const { return converter->getm_pMxVMItem(); }

    // The index that was handed over is only ever compared: its row may be gone.
    bool isNamedBy(const QModelIndex& given) const
    {
        // Two invalid indexes compare equal, so without the first test an invalid one would match
        // a record that has no index.
        return given.isValid() && (given == index || given == m_givenIndex);
    }

    // The position among the checked outputs of the first one that is still to do, or -1. Counting on from the last
    // position would pass over an output when an earlier one has been removed or unchecked meanwhile.
    int nextOutputIndex() const
    {
        const QList<MxMediaOutputItem*> checked = checkedOutputsOf(item());
        for (int i = 0; i < checked.size(); ++i) {
            if (m_outputsToDo.contains(checked[i]))
                return i;
        }
        return -1;
    }

    QModelIndex m_givenIndex;
    // Prepared for this job and not started yet. An output that is deleted drops out, and one made later at the same
    // address is not taken for it.
    QList<QPointer<MxMediaOutputItem>> m_outputsToDo;
    // Once set it stays: an entry with one failed output ends as failed, even if the later ones
    // succeed.
    bool m_outputFailed = false;
    // Set for this entry alone by doStopConvert(), and keeps its remaining outputs from being
    // started.
    bool m_stopRequested = false;
};

MxVideoConverterManger::MxVideoConverterManger(QWidget* parent)
    : QFrame(parent)
    , m_ui(std::make_unique<Ui::MxVideoConverterManger>())
{
    m_ui->setupUi(this);
}

MxVideoConverterManger::~MxVideoConverterManger() = default;

void MxVideoConverterManger::setVideoModel(MxVideoModel* model)
{
    m_model = model;
}

// Needs setVideoModel() first, for without a model no index yields an entry. Invalid items are
// passed over. The entries are added to those already there, and the answer is the number of them
// all.
int MxVideoConverterManger::setConvertItemsList(const QList<QModelIndex>& indexes)
{
    if (indexes.isEmpty())
        return 0;

    // Set even when no entry turns out valid; startConvert() then finds nothing to do and marks
    // the job as finished.
    m_hasJob = true;
    for (const QModelIndex& index : indexes) {
        MxVideoModelItem* item = m_model ? m_model->itemByModelIndex(index) : nullptr;
        if (item && m_model->isItemValid(item))
            addRecord(item, index);
    }
    if (!m_records.empty())
        setCurrentManger(m_records.front()->m_givenIndex);
    return int(m_records.size());
}

int MxVideoConverterManger::setConvertMergeItem(MxVideoModelItem* item)
{
    if (!item)
        return 0;

    m_hasJob = true;
    // From now on recordOf() answers the first record for whatever index it is given, as the
    // joined entry has none.
    m_mergeMode = true;
    addRecord(item, {});
    setCurrentManger({});
    return int(m_records.size());
}

void MxVideoConverterManger::addRecord(MxVideoModelItem* item, const QModelIndex& index)
{
    // Records are held by pointer, so references and m_currentRecord stay valid while the list
    // grows.
    Record& record = *m_records.emplace_back(std::make_unique<Record>());
    record.m_givenIndex = index;
    if (index.isValid())
        record.index = m_model->itemIndex(item, index.column());
    // The outputs are fixed at this point: one that is ticked later is not part of the job.
    for (MxMediaOutputItem* output : checkedOutputsOf(item))
        record.m_outputsToDo.append(output);
    record.page = new MxVideoConverterPageWidget;
    m_ui->stackedWidget->addWidget(record.page);

    MxVideoConverter* converter = record.converter = record.page->converter();
    bindOutput(record, item);
    // After bindOutput(), because binding a new entry discards the stamps. They are taken now,
    // before any entry of the job has written a file.
    converter->rememberTargets();
    converter->setCPUAffinity(m_cpuAffinity);
    if (m_onlyConvertGet)
        converter->setOnlyConvertGet();

    connect(converter, &MxVideoConverter::gotOutputLog, this, &MxVideoConverterManger::onGotOutputLog);
    connect(converter, &MxVideoConverter::convertStarted, this, &MxVideoConverterManger::onItemConvertStarted);
    connect(converter, &MxVideoConverter::convertPaused, this, &MxVideoConverterManger::onItemConvertPaused);
    connect(converter, &MxVideoConverter::convertStopped, this, &MxVideoConverterManger::onItemConvertStopped);
    connect(converter, &MxVideoConverter::progressChanged, this, &MxVideoConverterManger::onProgressChanged);
}

void MxVideoConverterManger::bindOutput(Record& record, MxVideoModelItem* item)
{
    // By the item and not by an index, which the row may have left.
    record.converter->setMergeItem(item, record.outputIndex);
    if (const COOutput* output = item->output(record.outputIndex, true)) {
        record.logPath = logPathOf(*output);
        record.converter->showAudioPriview(output->isAudioOnly());
    }
}

// The caller makes sure that the entry still exists and has an output left.
void MxVideoConverterManger::convertNextOutput(Record& record)
{
    MxVideoModelItem* item = record.item();
    record.outputIndex = record.nextOutputIndex();
    // Taken off the list before it starts, so a failed output is not tried again. With outputs A,
    // B and C and A done, B has position 1; if A is unticked meanwhile, B has position 0 and is
    // still the one found.
    record.m_outputsToDo.removeOne(checkedOutputsOf(item).value(record.outputIndex));
    bindOutput(record, item);

    // Running from here on, also when the converter has only a failure to report.
    record.state = Convert_Converting;
    record.converter->onConvert();
    // An entry may reach its next output after the job was paused, and must not run on through the
    // pause.
    if (m_paused)
        record.converter->onPause();
}

void MxVideoConverterManger::startConvert()
{
    if (m_hasJob)
        onStartConvert();
}

void MxVideoConverterManger::pauseConvert()
{
    // Holds back the waiting entries. The running ones change their state only when their
    // converters confirm the pause.
    m_paused = true;
    for (const auto& record : m_records) {
        if (record->state == Convert_Converting)
            record->converter->onPause();
    }
}

void MxVideoConverterManger::continueConvert()
{
    m_paused = false;
    for (const auto& record : m_records) {
        if (record->state == Convert_Paused)
            record->converter->onContinue();
    }
    // Entries that could not start during the pause get their turn now.
    startConvert();
}

void MxVideoConverterManger::cancleConvert()
{
    // Set before the loop, so that an end reported from now on starts neither a further output nor
    // a waiting entry.
    m_cancelled = true;
    for (const auto& record : m_records) {
        // An entry that has ended keeps showing how: nothing of it is left to stop.
        if (record->state != Convert_Waiting && !record->isRunning())
            continue;
        // A waiting entry has nothing running that could report an end, so it gets its final state
        // here. A running one gets it in onItemConvertStopped().
        if (record->state == Convert_Waiting)
            record->state = Convert_Cancelled;
        record->converter->onCancel();
        record->converter->updateUi(MxVideoConverter::Status_Stopping);
    }
    m_finished = true;
}

// Ends a single entry while the rest of the job goes on. An entry that is still waiting is refused
// and stays in the queue.
bool MxVideoConverterManger::doStopConvert(const QModelIndex& index)
{
    Record* record = recordOf(index);
    if (!record || record->state == Convert_Waiting)
        return false;

    record->m_stopRequested = true;
    if (record->state == Convert_Converting)
        record->converter->onPause();
    record->converter->onCancel();
    return true;
}

// Starts as many waiting entries as allowed and returns at the first one that has to wait, so
// their order is kept. With a limit of two and four entries, the first two start; when one of them
// ends, this runs again and starts the third.
void MxVideoConverterManger::onStartConvert()
{
    m_finished = m_cancelled; // A finished job may have been given further entries.
    for (const auto& record : m_records) {
        if (record->state != Convert_Waiting)
            continue;
        // Its row has gone, or the user has unticked all its outputs since the job was made.
        if (!record->item() || record->nextOutputIndex() < 0)
            record->state = Convert_Cancelled;
        else if (mayStartAnother())
            convertNextOutput(*record);
        else
            return;
    }
    // Reached only when no entry is waiting any more, so the job is over as soon as none is
    // running.
    m_finished = m_cancelled || runningCount() == 0;
}

int MxVideoConverterManger::runningCount() const
{
    return int(
        std::count_if(m_records.begin(), m_records.end(), [](const auto& record) { return record->isRunning(); }));
}

bool MxVideoConverterManger::mayStartAnother() const
{
    // Only running entries are examined: a wide encode may start beside ordinary ones, but after
    // it nothing starts until it has ended.
    return !m_paused && !m_cancelled && runningCount() < m_maxConverterCount && !isConveterWithHevcOrH264();
}

bool MxVideoConverterManger::isConveterWithHevcOrH264() const
{
    return std::any_of(m_records.begin(), m_records.end(), [](const auto& record) {
        const bool counts = record->isRunning() && record->m_givenIndex.isValid() && record->item();
        const COOutput* output = counts ? record->item()->output(record->outputIndex, true) : nullptr;
        return output && isWideEncode(*output);
    });
}

void MxVideoConverterManger::onItemConvertStarted()
{
    // The converter that sent the signal identifies the record, so this slot has to be reached
    // through a signal and not by a plain call.
    if (Record* record = recordOf(sender()))
        record->state = Convert_Converting;
}

void MxVideoConverterManger::onItemConvertPaused()
{
    if (Record* record = recordOf(sender()))
        record->state = Convert_Paused;
}

void MxVideoConverterManger::onItemConvertStopped(bool bError, bool bCanceled)
{
    Record* record = recordOf(sender());
    if (!record)
        return;

    record->m_outputFailed = record->m_outputFailed || bError;
    // Also false when the row has been deleted, as its list of checked outputs is then empty.
    const bool outputsLeft = record->nextOutputIndex() >= 0;
    if (outputsLeft && !m_cancelled && !record->m_stopRequested && !bCanceled) {
        convertNextOutput(*record);
        return;
    }

    // A failure outweighs a cancellation. The status is drawn again because the converter shows
    // how its last output ended, which may have been well.
    if (record->m_outputFailed) {
        record->state = Convert_Failed;
        record->converter->updateUi(MxVideoConverter::Status_Failed);
    } else {
        // Outputs that are left over mean that the entry was stopped between them, so it does not
        // count as finished.
        record->state = bCanceled || outputsLeft ? Convert_Cancelled : Convert_Finished;
    }
    onStartConvert();
}

void MxVideoConverterManger::onProgressChanged(double seconds)
{
    Record* record = recordOf(sender());
    if (!record)
        return;

    const double length = record->converter->getm_nConvertLength();
    const double converted = seconds - record->converter->getm_nConvertStart();
    // With a length of 200 and a start at 10, progress at 60 seconds means 50 converted, which is
    // 25 percent. A length of 0 is replaced by 1 to avoid dividing by zero.
    record->progress = int(std::min<double>(converted * 100 / (length == 0 ? 1 : length), HighestProgress));
    record->convertedSeconds = converted == 0 ? 1 : converted;
}

void MxVideoConverterManger::setCurrentManger(const QModelIndex& index)
{
    // Only the page in view needs its animation. In a merge job the same record is found again, so
    // it is left running.
    if (m_currentRecord && !m_mergeMode)
        m_currentRecord->converter->uninitPreviewMovie();
    // Becomes null for an unknown index; the page last shown then stays in view.
    m_currentRecord = recordOf(index);
    if (m_currentRecord) {
        m_ui->stackedWidget->setCurrentWidget(m_currentRecord->page);
        m_currentRecord->converter->initPreviewMovie();
    }
}

MxVideoConverterManger::Record* MxVideoConverterManger::recordOf(const QModelIndex& index) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const auto& record) { return m_mergeMode || record->isNamedBy(index); });
    return found == m_records.end() ? nullptr : found->get();
}

MxVideoConverterManger::Record* MxVideoConverterManger::recordOf(const QObject* converter) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const auto& record) { return record->converter == converter; });
    return found == m_records.end() ? nullptr : found->get();
}

VideoConverterManger* MxVideoConverterManger::getManger(const QModelIndex& index) const
{
    return recordOf(index);
}

VideoConverterManger* MxVideoConverterManger::getmangerbyconverter(MxVideoConverter* converter) const
{
    return recordOf(converter);
}

ConvertState MxVideoConverterManger::getConvertstate(const QModelIndex& index) const
{
    const Record* record = recordOf(index);
    return record ? record->state : Convert_NoEntry;
}

int MxVideoConverterManger::getConvertProgress(const QModelIndex& index) const
{
    const Record* record = recordOf(index);
    return record ? record->progress : -1;
}

// The seconds converted so far, in contrast to getm_nConvertLength(), which gives the full length.
// Both answer -1 for an unknown entry.
double MxVideoConverterManger::getConvertLength(const QModelIndex& index) const
{
    const Record* record = recordOf(index);
    return record ? record->convertedSeconds : -1;
}

double MxVideoConverterManger::getm_nConvertLength(const QModelIndex& index) const
{
    const Record* record = recordOf(index);
    return record ? record->converter->getm_nConvertLength() : -1;
}

// Opens and closes the file for each piece of text. If it cannot be opened the text is dropped
// without notice, and characters that the local encoding lacks are lost.
void MxVideoConverterManger::writetologfile(const QString& file, const QString& text)
{
    QFile log(file);
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write(text.toLocal8Bit());
}

void MxVideoConverterManger::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
