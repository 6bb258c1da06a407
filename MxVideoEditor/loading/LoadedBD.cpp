#include "MxVideoEditor/loading/LoadedBD.h"

#include "Framework/KvFileUtils.h"
#include "Framework/KvMessageBox.h"
#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/loading/MxAddDVDProcessingDlg.h"
#include "MxVideoEditor/loading/MxLoadBDThread.h"
#include "MxVideoEditor/loading/raichMessageBox.h"
#include "MxVideoEditor/model/MxBDItem.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

int listingOf(int mode)
{
    return mode == BDListingMode::Playlists ? BDListingMode::Playlists : BDListingMode::StreamFiles;
}

MxAddDVDProcessingDlg* makeProgressDialog(QWidget* parent)
{
    auto* dialog = new MxAddDVDProcessingDlg(parent);
    dialog->setWindowTitle(MxVideoModel::tr("Loading Blu-ray..."));
    dialog->setAddDVDProcessingInfo(MxVideoModel::tr("Analyzing Blu-ray..."));
    dialog->ensurePolished(); // The style sheet names the animation.
    dialog->setBDMode();
    return dialog;
}

} // namespace

LoadedBD::LoadedBD(MxVideoModel* model)
    : LoadedDisc(model)
{}

int LoadedBD::shownMode() const
{
    if (m_bdPlaylistItem && m_bdPlaylistItem->isListed())
        return BDListingMode::Playlists;
    return m_bdStreamItem && m_bdStreamItem->isListed() ? BDListingMode::StreamFiles : BDListingMode::None;
}

MxVideoModelItem* LoadedBD::heldBackRow() const
{
    if (m_bdPlaylistItem && !m_bdPlaylistItem->isListed())
        return m_bdPlaylistItem;
    return m_bdStreamItem && !m_bdStreamItem->isListed() ? m_bdStreamItem : nullptr;
}

bool LoadedBD::load(const QString& path, const QModelIndex& profileIndex, QWidget* parent, int mode, bool newLoad)
{
    // Only a listing that the listed disc still lacks can be loaded beside it.
    const bool fitsListedDisc = m_bdPath.isEmpty() || (m_bdPath == MxLoadBDThread::rootOf(path) && !rowOf(mode));
    if (isLoading() || (!newLoad && !fitsListedDisc))
        return false;

    m_dialogParent = parent;
    if (refuseWhileRowsChange(MxVideoModel::tr("Load Blu-ray")))
        return false;
    if (newLoad) {
        if (m_model->hasBDItem()
            && !confirmReplacing(MxVideoModel::tr(
                "To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?")))
            return false;
        // The user may have started another change while the question was open.
        if (!removeContent())
            return false;
        QFFBDInfoWrapper::initBDCache(true);
    }
    m_bdProfileIndex = profileIndex;

    MxAddDVDProcessingDlg* dialog = makeProgressDialog(m_dialogParent);
    auto loader = std::make_unique<MxLoadBDThread>();
    loader->setLoadParams(KvFileUtils::getCDVolumeName(path), path, mode, m_model, profileIndex);
    connect(loader.get(), &MxLoadBDThread::LoadedBDItems, m_model, &MxVideoModel::onLoadedBDItems);
    connect(loader.get(), &MxLoadBDThread::BDLost, m_model, &MxVideoModel::onBDLost);
    connect(loader.get(), &MxLoadBDThread::BDParserInfo, dialog, &MxAddDVDProcessingDlg::setAddDVDProcessingInfo);
    loader = runLoader(std::move(loader), dialog);
    if (!loader)
        return false;

    releaseIfUnused();
    reportRefusedRows(MxVideoModel::tr("Load Blu-ray"));
    if (!loader->isSucceeded())
        reportFailure(*loader);
    return loader->isSucceeded();
}

void LoadedBD::reportFailure(const MxLoadBDThread& loader)
{
    if (!loader.isUnsupportedVersion()) {
        KvMessageBox::information(m_dialogParent, MxVideoModel::tr("Load Blu-ray"), loader.resultText());
        return;
    }

    // The window that it belongs to may go while it is open, and takes it along.
    const QPointer<raichMessageBox> box = new raichMessageBox(m_dialogParent);
    box->setWindowTitle(KvProductInfo::productName());
    box->setIcon(box->style()->standardIcon(QStyle::SP_MessageBoxInformation));
    box->adjustSize();
    const bool accepted = box->exec() == QDialog::Accepted;
    delete box.data();
    if (accepted)
        QDesktopServices::openUrl(QUrl(KvProductInfo::supportUrl()));
}

// A switch asked for while the rows are changing is refused, and the shown listing stays.
bool LoadedBD::changeMode(int mode)
{
    if (isLoading() || m_bdPath.isEmpty() || listingOf(mode) == shownMode())
        return false;
    if (!rowOf(mode))
        return load(QString(m_bdPath), m_bdProfileIndex, m_dialogParent, mode, false);
    return show(mode);
}

void LoadedBD::placeRows(int mode, MxBDItem* disc, QList<MxVideoModelItem*>& rows, const QString& path, bool first)
{
    if (noticeEmptyDrive(path, KvFileUtils::isBDDiscInDriver)) {
        qDeleteAll(std::exchange(rows, {}));
        return;
    }

    for (MxVideoModelItem* row : std::as_const(rows))
        row->setParent(disc);

    if (first) {
        disc->setParent(m_model->rootItem());
        disc->setThumbnail(MxVideoModel::imgThumbBDImage());
        disc->setDecorationThumbnail(MxVideoModel::imgThumbBDImageSmall());
        disc->appendItem(rows);
        m_bdPath = path;
        rowOf(mode) = disc;
        const QPointer<MxBDItem> alive(disc);
        if (!show(mode) && alive && !alive->isListed()) {
            // The loader keeps the disc's row, and its next delivery tries again.
            rowOf(mode) = nullptr;
            disc->setParent(m_loader.get());
            disc->removeAll(true);
            m_rowsRefused = true;
            releaseIfUnused();
        }
    } else if (mode == BDListingMode::Playlists) {
        // They arrive longest first, and the stereoscopic ones lead.
        if (!disc->insertItemsNotify(rows, !rows.isEmpty() && rows.first()->isAllInput3DSource() ? 0 : -1))
            refuseRows(std::exchange(rows, {}));
    } else {
        // The slots of each end may clear the list, and the disc's rows with it.
        const QPointer<MxBDItem> alive(disc);
        const QList<QPointer<MxVideoModelItem>> arrived(rows.begin(), rows.end());
        for (const QPointer<MxVideoModelItem>& row : arrived) {
            if (alive && row && !alive->insertItemNotify(row, alive->insertPosition(row)))
                refuseRows({row.data()});
        }
    }
}

// In the place of the listing shown so far. False when the list refused the change.
bool LoadedBD::show(int mode)
{
    MxVideoModelItemContainer* root = m_model->rootItem();
    const QPointer<MxBDItem> next = rowOf(mode);
    int position = -1;
    if (const int shown = shownMode(); shown != BDListingMode::None) {
        position = rowOf(shown)->index();
        if (!root->removeItemNotify(rowOf(shown)))
            return false;
    }
    // The slots of the removal's end may have cleared the list, and the disc with it.
    return next && root->insertItemNotify(next, position);
}

void LoadedBD::refuseRows(const QList<MxVideoModelItem*>& rows)
{
    qDeleteAll(rows);
    m_rowsRefused = true;
}

void LoadedBD::discard(MxBDItem* disc)
{
    if (!disc->isListed())
        delete disc;
    removeContent();
}

bool LoadedBD::removeContent()
{
    MxVideoModelItem* focus = nullptr;
    m_model->clearBDModel(focus);
    return !m_model->hasBDItem();
}

void LoadedBD::releaseIfUnused()
{
    // The pointer of a deleted row is null by now.
    if (!m_bdPlaylistItem && !m_bdStreamItem)
        m_bdPath.clear();
    if (!isLoading() && !m_model->hasBDItem())
        QFFBDInfoWrapper::resetBDCache();
}

void LoadedBD::forgetDisc()
{
    // A listing that is still listed is the list's to delete.
    for (QPointer<MxBDItem>* row : {&m_bdPlaylistItem, &m_bdStreamItem}) {
        if (*row && !(*row)->isListed())
            delete row->data();
        *row = nullptr;
    }
    m_bdPath.clear();
}
