#pragma once

#include "FfmpegWrapper/FileStamp.h"
#include "MxVideoEditor/MxExport.h"
#include "MxVideoEditor/MxVideoModelItem.h"

#include <QFrame>
#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>

class ConverterDisplay;
class QFFConverterWrapper;

// Converts one checked output of one entry at a time, and shows how that is going. MxVideoConverterManger makes one for
// each entry of a job. On its own: bind a prepared row with setCurrentItem(), call initPreviewMovie() and onConvert(),
// and wait for convertStopped().
//
// The task is cancelled when its row is deleted, and ended without a report when the converter is.
class MX_EXPORT MxVideoConverter : public QFrame
{
    Q_OBJECT

public:
    enum Status { Status_Preprocessing, Status_Converting, Status_Finished, Status_Failed, Status_Stopping };

    explicit MxVideoConverter(QWidget* parent = nullptr);
    ~MxVideoConverter() override;

    // The output index counts the checked outputs. Both keep the old binding when they answer false.
    bool setCurrentItem(const QModelIndex& index, int outputIndex);
    bool setMergeItem(MxVideoModelItem* item, int outputIndex);
    // From now on only the files that are at the entry's targets at this moment may be replaced. Call it once the user
    // has been asked about them.
    void rememberTargets();

    void setConvertThreadCount(int count) { m_threadCount = count; }
    void setCPUAffinity(int mask) { m_cpuAffinity = mask; }
    // Spares the engine the live pictures.
    void setOnlyConvertGet() { m_onlyConvertGet = true; }
    void setTotalConvertLength(double seconds);

    MxVideoModelItem* getm_pMxVMItem() const { return m_pMxVMItem; }
    // In seconds: where a task starts, the length of the entry, of its tasks that have stopped, and of the whole job.
    int getm_nConvertStart() const { return 0; }
    double getm_nConvertLength() const { return m_nConvertLength; }
    double getm_nConvertFinish() const { return m_nConvertFinish; }
    int getm_nConvertTotal() const { return m_nConvertTotal; }

    // Draws a Status, or the stored one for any other number. Of those given, only failed and stopping are stored.
    void updateUi(int status);
    // Nothing is drawn outside these two, so that hidden pages do not animate.
    void initPreviewMovie();
    void uninitPreviewMovie();
    void showAudioPriview(bool audioOnly);
    void clearWidget();

public slots:
    // Ends in exactly one convertStopped(), from the event loop, also when no task can be started.
    void onConvert();
    void onPause();
    void onContinue();
    void onCancel();
    // Whether live pictures take the place of the animation.
    void showPreview(bool on);

    // The engine's reports.
    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(double seconds);
    void onGotOutputPicture();

signals:
    void convertStarted();
    void convertPaused();
    void convertStopped(bool bError, bool bCanceled);
    void progressChanged(double seconds);
    // Counts the entry's earlier outputs too.
    void totalProgressChanged(double seconds);
    void gotOutputLog(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool addTask();
    void connectWrapper();
    void reportEnd(bool error, bool cancelled);
    void setItemState(MxVideoModelItem::ProcessState state);

    std::unique_ptr<ConverterDisplay> m_display;
    QPointer<MxVideoModelItem> m_pMxVMItem;
    int m_outputIndex = 0;
    std::optional<QHash<QString, FileStamp>> m_replaceableFiles; // By target address.

    QFFConverterWrapper* m_wrapper = nullptr; // While there is a task.
    int m_threadCount = 0;
    int m_cpuAffinity = 0;
    bool m_onlyConvertGet = false;
    bool m_previewOn = true;

    double m_nConvertLength = 0;
    double m_nConvertFinish = 0;
    int m_nConvertTotal = 0;
    bool m_progressArrived = false;
    Status m_statusCode = Status_Preprocessing;
    bool m_movieEnabled = false;
};
