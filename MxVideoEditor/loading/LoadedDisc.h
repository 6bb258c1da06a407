#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class DiscLoaderThread;
class MxAddDVDProcessingDlg;
class MxVideoModel;

// What the model keeps of its one DVD, or of its one Blu-ray disc, and the part of loading that is the same for both.
//
// A load blocks in dialogs, during which the model may be deleted, and this object with it. The calls that block answer
// false in that case too, so that their callers return without touching anything.
class LoadedDisc : public QObject
{
    Q_OBJECT

public:
    ~LoadedDisc() override;

    // Whether the last load found encryption.
    bool isEncrypted() const { return m_encrypted; }

protected:
    explicit LoadedDisc(MxVideoModel* model);

    bool isLoading() const { return m_loader != nullptr; }
    // A load places its rows while its dialog is open, and so cannot run inside a change of the rows: it would wait for
    // that change to end, which waits for the load. Answers whether the list is changing; the user is told so once the
    // change has ended.
    bool refuseWhileRowsChange(const QString& title);
    bool confirmReplacing(const QString& question);
    // Tells the user once a load has ended if the list refused some of its rows, which are then deleted.
    void reportRefusedRows(const QString& title);
    // Runs the loader behind the dialog, and takes over both. Answers the loader once it has ended.
    template <typename Loader>
    std::unique_ptr<Loader> runLoader(std::unique_ptr<Loader> loader, MxAddDVDProcessingDlg* dialog)
    {
        m_loader = std::move(loader);
        return std::unique_ptr<Loader>(runUntilFinished(dialog) ? static_cast<Loader*>(m_loader.release()) : nullptr);
    }
    // Answers whether the path lies in a drive whose disc was taken out, and then stops the loader's deliveries.
    bool noticeEmptyDrive(const QString& path, bool (*holdsDisc)(const QString& path));

    MxVideoModel* m_model;
    QPointer<QWidget> m_dialogParent;
    std::unique_ptr<DiscLoaderThread> m_loader;
    bool m_encrypted = false;
    bool m_rowsRefused = false;

private:
    bool runUntilFinished(MxAddDVDProcessingDlg* dialog);
};
