/*
 * Loads a DVD into the list, one disc at a time. load() settles its questions first, then removes
 * the old disc, makes a new reader and runs a loader thread with it. placeTitle() puts the titles
 * under the disc's row, and refusals are remembered in m_rowsRefused until the run has ended. The
 * reader in m_dvdInfo has to outlive the loader and stays while a DVD is listed.
 */
#include "MxVideoEditor/loading/LoadedDVD.h"

#include "FfmpegWrapper/DiscPaths.h"
#include "FfmpegWrapper/QFFDVDInfoWrapper.h"
#include "Framework/KvFileUtils.h"
#include "Framework/KvMessageBox.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/loading/DiscSource.h"
#include "MxVideoEditor/loading/MxAddDVDProcessingDlg.h"
#include "MxVideoEditor/loading/MxDVDParserModeDlg.h"
#include "MxVideoEditor/loading/MxLoadDVDThread.h"
#include "MxVideoEditor/model/MxDVDItem.h"
#include "MxVideoEditor/model/MxDVDTitleItem.h"

#include <QDir>

namespace {

// The folder above the file's own, with a final "/". Empty when the path does not name it.
QString rootOf(const QString& ifoPath)
{
    // "D:/VIDEO_TS/VIDEO_TS.IFO" gives "D:/", while "VIDEO_TS/VIDEO_TS.IFO" has a single slash and
    // gives nothing.
    const QString path = withForwardSlashes(ifoPath);
    return path.count('/') < 2 ? QString() : path.section('/', 0, -3) + '/';
}

} // namespace

LoadedDVD::LoadedDVD(MxVideoModel* model)
    : LoadedDisc(model)
{}

LoadedDVD::~LoadedDVD()
{
    m_loader.reset(); // Before the reader that it uses.
    releaseReader();
}

QStringList LoadedDVD::ifoFilesIn(const QString& folder)
{
    const QString videoFolder = DiscPaths::find(withForwardSlashes(folder), "VIDEO_TS");
    if (videoFolder.isEmpty())
        return {};

    // The filter ignores case, so "*.ifo" files match too. entryList() answers bare names, hence
    // the folder put before each.
    QStringList paths = QDir(videoFolder).entryList({"*.IFO"}, QDir::Files);
    for (QString& path : paths)
        path.prepend(videoFolder + '/');
    return paths;
}

bool LoadedDVD::load(const QStringList& ifoPaths, const QModelIndex& profileIndex, QWidget* parent, bool askLoadingMode,
                     int loadingMode)
{
    if (isLoading())
        return false;
    m_dialogParent = parent;
    if (refuseWhileRowsChange(MxVideoModel::tr("Load DVD Failed")))
        return false;
    if (m_model->hasDVDItem()
        && !confirmReplacing(
            MxVideoModel::tr("To load another DVD, the loaded one will be removed. Are you sure to continue?")))
        return false;

    // An empty list of paths yields an empty root, which ends the load below before the listed
    // disc is removed.
    const QString root = rootOf(ifoPaths.value(0));
    // Set before the question, because chooseLoadingMode() opens its dialog on this mode and
    // overwrites it when the user accepts.
    m_dvdLoadingMode = loadingMode;
    if (root.isEmpty() || (askLoadingMode && !chooseLoadingMode()))
        return false;

    // The user may have started another change while a question was open.
    if (!removeContent())
        return false;
    m_encrypted = false;
    releaseReader();
    m_dvdInfo = std::make_unique<QFFDVDInfoWrapper>();

    auto* dialog = new MxAddDVDProcessingDlg(m_dialogParent);
    auto loader = std::make_unique<MxLoadDVDThread>();
    loader->setLoadParams(root, m_dvdLoadingMode, ifoPaths, m_dvdInfo.get(), m_model, profileIndex);
    connect(loader.get(), &MxLoadDVDThread::loadDVDItem, m_model, &MxVideoModel::onLoadDVDFinished);
    connect(loader.get(), &MxLoadDVDThread::DVDLost, m_model, &MxVideoModel::onDVDLost);
    connect(loader.get(), &MxLoadDVDThread::dvdParserInfo, dialog, &MxAddDVDProcessingDlg::setAddDVDProcessingInfo);
    loader = runLoader(std::move(loader), dialog);
    if (!loader)
        return false;

    // Frees the reader when the run left no DVD in the list. It has to wait until the run is over,
    // since releaseIfUnused() does nothing during a load.
    releaseIfUnused();
    reportRefusedRows(MxVideoModel::tr("Load DVD Failed"));
    if (!loader->isSucceeded())
        KvMessageBox::information(m_dialogParent, MxVideoModel::tr("Load DVD Failed"), loader->resultText());
    return loader->isSucceeded();
}

bool LoadedDVD::chooseLoadingMode()
{
    const QPointer<LoadedDVD> alive(this);
    // The window that it belongs to may go while it is open, and takes it along.
    const QPointer<MxDVDParserModeDlg> open = new MxDVDParserModeDlg(m_dialogParent);
    open->setLoadingMode(m_dvdLoadingMode);
    open->adjustSize();
    const bool accepted = open->exec() == QDialog::Accepted;
    // Takes over the dialog, which is null here if it went with its window, so every way out
    // deletes it once.
    const std::unique_ptr<MxDVDParserModeDlg> dialog(open.data());
    if (!accepted || !dialog || !alive)
        return false;

    // The settings are written only after an accepted dialog; a mode passed to load() without
    // asking is not stored.
    m_dvdLoadingMode = dialog->loadingMode();
    KvSettings::instance()->setApplicationParam("DVD/ShowModeSel", dialog->showAgain());
    KvSettings::instance()->setApplicationParam("DVD/DVDLoadingMode", m_dvdLoadingMode);
    return true;
}

void LoadedDVD::placeTitle(MxDVDItem* dvd, MxDVDTitleItem* title, const QString& path, bool first)
{
    if (noticeEmptyDrive(path, KvFileUtils::isDVDDiscInDriver)) {
        delete title;
        return;
    }

    title->setParent(dvd);
    // Later titles go one by one into the row that is already listed. The first is appended before
    // the disc is inserted, so the disc never enters the list empty.
    if (!first) {
        if (!dvd->insertItemNotify(title, positionOf(title, dvd)))
            refuseTitle(title);
        return;
    }
    // Leaving the loader as parent is what makes its isFirstDelivery() answer false for the titles
    // that follow.
    dvd->setParent(nullptr);
    dvd->setThumbnail(MxVideoModel::imgThumbDVDImage());
    dvd->setDecorationThumbnail(MxVideoModel::imgThumbDVDImageSmall());
    dvd->appendItem(title);
    if (!m_model->rootItem()->insertItemNotify(dvd, -1)) {
        // The loader keeps the disc's row, and its next title tries again.
        dvd->setParent(m_loader.get());
        refuseTitle(title);
    }
}

void LoadedDVD::refuseTitle(MxDVDTitleItem* title)
{
    // A first title is already among the disc's items when the list refuses the disc, so it has to
    // be taken out before it is deleted, or the row would keep a dangling pointer.
    if (MxVideoModelItem* disc = title->parentItem())
        disc->removeItem(title);
    delete title;
    m_rowsRefused = true;
}

int LoadedDVD::positionOf(const MxDVDTitleItem* title, const MxDVDItem* dvd) const
{
    // Titles arrive singly, so these modes look up a sorted place for each. The mode must not
    // change during a run, or one list would mix two orders.
    switch (m_dvdLoadingMode) {
    case DVDLoadingMode::Navigator:
    case DVDLoadingMode::Deep:
        return dvd->insertPositionByDuration(title);
    case DVDLoadingMode::Parser:
        return dvd->insertPositionByNumber(title);
    default:
        return -1;
    }
}

void LoadedDVD::discard(MxDVDItem* dvd)
{
    // A listed row belongs to the list and has to leave through the model; one not listed is
    // deleted directly.
    if (dvd->isListed())
        removeContent();
    else
        delete dvd;
}

void LoadedDVD::releaseIfUnused()
{
    if (m_dvdInfo && !isLoading() && !m_model->hasDVDItem())
        releaseReader();
}

bool LoadedDVD::removeContent()
{
    // The model's function wants a variable for the row to focus, which is of no use here.
    MxVideoModelItem* focus = nullptr;
    return m_model->removeDVDItem(focus);
}

void LoadedDVD::releaseReader()
{
    // The source is released before the reader is deleted. Without a reader this does nothing, so
    // it can be called repeatedly.
    if (m_dvdInfo)
        m_dvdInfo->releaseSrc();
    m_dvdInfo.reset();
}
