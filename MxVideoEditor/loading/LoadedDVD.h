#pragma once

#include "MxVideoEditor/MxDiscModes.h"
#include "MxVideoEditor/loading/LoadedDisc.h"

#include <QModelIndex>

class MxDVDItem;
class MxDVDTitleItem;
class QFFDVDInfoWrapper;

// The DVD of the list: loads it, places its titles, and keeps its reader for as long as anything of it is listed.
class LoadedDVD : public LoadedDisc
{
    Q_OBJECT

public:
    explicit LoadedDVD(MxVideoModel* model);
    ~LoadedDVD() override;

    // The IFO files in the VIDEO_TS of that folder.
    static QStringList ifoFilesIn(const QString& folder);

    bool load(const QStringList& ifoPaths, const QModelIndex& profileIndex, QWidget* parent, bool askLoadingMode,
              int loadingMode);
    void placeTitle(MxDVDItem* dvd, MxDVDTitleItem* title, const QString& path, bool first);
    void discard(MxDVDItem* dvd);
    void releaseIfUnused();

private:
    bool chooseLoadingMode();
    int positionOf(const MxDVDTitleItem* title, const MxDVDItem* dvd) const;
    void refuseTitle(MxDVDTitleItem* title);
    // Answers whether nothing of the disc is left in the list.
    bool removeContent();
    void releaseReader();

    std::unique_ptr<QFFDVDInfoWrapper> m_dvdInfo;
    int m_dvdLoadingMode = DVDLoadingMode::Navigator;
};
