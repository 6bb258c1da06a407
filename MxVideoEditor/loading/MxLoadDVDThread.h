#pragma once

#include "MxVideoEditor/MxDiscModes.h"
#include "MxVideoEditor/loading/DiscLoadLog.h"
#include "MxVideoEditor/loading/DiscLoaderThread.h"

#include <QStringList>

#include <memory>

namespace Engine {
struct DiscTables;
}

class MxDVDItem;
class MxDVDTitleItem;
class QFFDVDInfoWrapper;
struct DiscSource;
struct DiscStreams;

// Turns the title sets of a DVD into rows: one for each playable title, with its chapters when it has several.
class MxLoadDVDThread final : public DiscLoaderThread
{
    Q_OBJECT

public:
    explicit MxLoadDVDThread(QObject* parent = nullptr);
    ~MxLoadDVDThread() override;

    // Called once, before start(). The path is the folder that holds VIDEO_TS, with a final "/". The reader must
    // outlive the run.
    void setLoadParams(const QString& dvdPath, int loadingMode, const QStringList& ifoPaths, QFFDVDInfoWrapper* reader,
                       MxVideoModel* model, const QModelIndex& profileIndex);

    void cancel() override;
    QString resultText() const override;
    bool isLoaded() const { return m_delivered && isDiscPresent(); }

    static QString audioFormatName(int format);

signals:
    // The row of the DVD is new when first is set.
    void loadDVDItem(MxDVDItem* dvd, MxDVDTitleItem* title, const QString& dvdPath, bool first);
    void dvdParserInfo(const QString& text);
    // The run leaves no title.
    void DVDLost(MxDVDItem* dvd);

protected:
    void run() override;

private slots:
    void dvdParserMenu(int current, int total);

private:
    // On the worker. A title is given by its position in the reader's current title set.
    bool openDisc();
    void loadTitleSet(int ifo);
    void loadTitle(int title);
    bool isPlayable(int title, const DiscSource& source) const;
    DiscStreams listedStreams(int title) const;
    QList<DiscSource> chaptersOf(int title, const DiscSource& source) const;
    void reportLoss();

    // On the thread of the model.
    void deliverTitleRow(const DiscSource& title, const QList<DiscSource>& chapters);

    QString m_dvdPath;
    QStringList m_ifoPaths;
    QFFDVDInfoWrapper* m_reader = nullptr;
    std::shared_ptr<const Engine::DiscTables> m_tables; // For the probes, which thus never read the disc again.
    int m_loadingMode = DVDLoadingMode::Navigator;
    DiscLoadLog m_log;
};
