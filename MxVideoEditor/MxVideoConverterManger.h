#pragma once

#include "MxVideoEditor/MxExport.h"

#include <QFrame>
#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>
#include <vector>

class MxVideoConverter;
class MxVideoConverterPageWidget;
class MxVideoModel;
class MxVideoModelItem;

namespace Ui {
class MxVideoConverterManger;
}

enum ConvertState : int {
    Convert_NoEntry = -1,
    Convert_Waiting,
    Convert_Converting,
    Convert_Paused,
    Convert_Finished,
    Convert_Cancelled,
    Convert_Failed,
};

// One entry of a job. It lives as long as its manager.
struct VideoConverterManger
{
    bool isRunning() const { return state == Convert_Converting || state == Convert_Paused; }

    QPersistentModelIndex index; // Invalid for a merge, and once the row has been removed.
    MxVideoConverter* converter = nullptr;
    MxVideoConverterPageWidget* page = nullptr;
    int outputIndex = 0; // Of the output being converted, among the checked outputs.
    ConvertState state = Convert_Waiting;

    // Of the output being converted.
    int progress = 0; // Percent, at most 99.
    // A file in the product's data folder, named after the output's target. The manager writes nothing there: a host
    // that keeps logs may append the text of each MxVideoConverter::gotOutputLog() to it with writetologfile().
    QString logPath;
    double convertedSeconds = 0;
};

// Runs one conversion job, and shows the page of one of its entries. A host sets the model and the parallel limit,
// hands over the list from MxVideoModel::createConvertItemList() or one prepared merged item, calls startConvert(), and
// then polls the states.
//
// Rows may be moved or removed meanwhile: a removed row's entry is cancelled, and the indexes that were handed over go
// on naming their entries. An entry converts the outputs that were checked when it was handed over and still are.
// Deleting the manager ends the job at once and leaves no partial file.
class MX_EXPORT MxVideoConverterManger : public QFrame
{
    Q_OBJECT

public:
    explicit MxVideoConverterManger(QWidget* parent = nullptr);
    ~MxVideoConverterManger() override;

    void setVideoModel(MxVideoModel* model);
    // Nothing starts while it is 0, as it is at first.
    void setMaxConverterCount(int count) { m_maxConverterCount = count; }
    // These two reach the entries that are made afterwards.
    void setCPUAffinity(int mask) { m_cpuAffinity = mask; }
    void setOnlyConvertGet() { m_onlyConvertGet = true; }

    // Both answer the number of entries. Only the files that are at the targets by now may be replaced.
    int setConvertItemsList(const QList<QModelIndex>& indexes);
    int setConvertMergeItem(MxVideoModelItem* item);

    void startConvert();
    void pauseConvert();
    void continueConvert();
    // The job reads as finished at once; the running entries take their last state a moment later.
    void cancleConvert();
    bool isConvertFinished() const { return m_finished; }

    // For a merge any index names the one entry. Without an entry the answer is null or -1.
    void setCurrentManger(const QModelIndex& index);
    VideoConverterManger* getManger(const QModelIndex& index) const;
    VideoConverterManger* getmangerbyconverter(MxVideoConverter* converter) const;
    ConvertState getConvertstate(const QModelIndex& index) const;
    int getConvertProgress(const QModelIndex& index) const;
    // The seconds converted of the present output, and the length of the entry.
    double getConvertLength(const QModelIndex& index) const;
    double getm_nConvertLength(const QModelIndex& index) const;

    // Appends the text as it is. The manager itself keeps no log.
    static void writetologfile(const QString& file, const QString& text);

public slots:
    // Cancels one entry with all its remaining outputs. False for one that is still waiting.
    bool doStopConvert(const QModelIndex& index);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onStartConvert();
    void onItemConvertStarted();
    void onItemConvertPaused();
    void onItemConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(double seconds);
    // Drops the text: a host that wants a log connects to the converters itself.
    void onGotOutputLog(const QString&) {}

private:
    struct Q_DECL_HIDDEN Record;

    void addRecord(MxVideoModelItem* item, const QModelIndex& index);
    void bindOutput(Record& record, MxVideoModelItem* item);
    void convertNextOutput(Record& record);
    Record* recordOf(const QModelIndex& index) const;
    Record* recordOf(const QObject* converter) const;
    int runningCount() const;
    bool mayStartAnother() const;
    bool isConveterWithHevcOrH264() const;

    std::unique_ptr<Ui::MxVideoConverterManger> m_ui;
    std::vector<std::unique_ptr<Record>> m_records;
    Record* m_currentRecord = nullptr;
    QPointer<MxVideoModel> m_model;

    int m_maxConverterCount = 0;
    int m_cpuAffinity = 0;
    bool m_onlyConvertGet = false;
    bool m_mergeMode = false;

    bool m_hasJob = false;
    bool m_paused = false;
    bool m_cancelled = false;
    bool m_finished = false;
};
