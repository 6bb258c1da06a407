#pragma once

#include "MxVideoEditor/loading/AddProgress.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QStringList>

class MxAddFileResultDlg;
class MxLoadFilesThread;
class MxVideoModel;

// The arguments of one call that adds files.
struct AddRequest
{
    QStringList addPaths;
    bool addRequireAudio = false;
    QList<QModelIndex> addProfileIndexes;
    bool outputNameWithProfileName = false;
    bool expandProfileVariants = false;
    QPointer<QWidget> dialogParent;
    bool addSingleFile = false;
};

// One run of adding files as the user sees it: counting, the progress of the loader, and the list of failures. It may
// be deleted at any of these stages, and takes its dialogs and its loader with it.
class AddRun : public QObject
{
    Q_OBJECT

public:
    AddRun(AddRequest request, MxVideoModel* model);
    ~AddRun() override;

    const AddRequest& request() const { return m_request; }
    MxLoadFilesThread* loader() const { return m_fileLoader; }
    bool isStarted() const { return m_started; }

    // Counts the files and starts the loader, unless the user cancels.
    void start();
    void recordStart(const QString& path);
    void recordSuccess();
    void recordFailure(const QString& path, const QString& reason);
    // Closes the progress dialog, and lists the failures if there are any.
    void finish();

signals:
    void canceled();
    void ended(bool anyAdded);

private:
    void openProgressDialog();
    void showResult(bool succeeded);

    AddRequest m_request;
    MxVideoModel* m_model;
    MxLoadFilesThread* m_fileLoader;
    bool m_started = false;

    QPointer<MxAddFileProcessingDlg> m_addProgressDialog;
    QPointer<MxAddFileResultDlg> m_resultDialog;
    AddProgress m_progress{nullptr};
    int m_addedCount = 0;
    QStringList m_failedNames;
    QStringList m_failedReasons;
};
