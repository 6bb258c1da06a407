// The model's calls that load DVDs and Blu-ray discs. The work is done by LoadedDVD and LoadedBD.

#include "MxVideoEditor/MxVideoModel.h"

#include "MxVideoEditor/loading/LoadedBD.h"
#include "MxVideoEditor/loading/LoadedDVD.h"

bool MxVideoModel::appendDVD(const QString& path, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent,
                             bool askLoadingMode, int loadingMode)
{
    // An empty answer from the folder search and a failed load both reach the caller as the same
    // false.
    return appendDVDFolder(path, requireAudio, profileIndex, parent, askLoadingMode, loadingMode);
}

// Looks for the IFO files first, and answers false without starting a load when the folder yields
// none. The audio requirement travels this far but has no effect, since appendDVDIfos() leaves
// that parameter unnamed.
bool MxVideoModel::appendDVDFolder(const QString& path, bool requireAudio, const QModelIndex& profileIndex,
                                   QWidget* parent, bool askLoadingMode, int loadingMode)
{
    const QStringList ifoPaths = LoadedDVD::ifoFilesIn(path);
    return !ifoPaths.isEmpty()
           && appendDVDIfos(ifoPaths, requireAudio, profileIndex, parent, askLoadingMode, loadingMode);
}

bool MxVideoModel::appendDVDIfos(const QStringList& ifoPaths, bool, const QModelIndex& profileIndex, QWidget* parent,
                                 bool askLoadingMode, int loadingMode)
{
    return m_dvd->load(ifoPaths, profileIndex, parent, askLoadingMode, loadingMode);
}

void MxVideoModel::onLoadDVDFinished(MxDVDItem* dvd, MxDVDTitleItem* title, const QString& path, bool first)
{
    // A null disc is ignored here, so placeTitle() is reached only with a row to fill.
    if (dvd)
        m_dvd->placeTitle(dvd, title, path, first);
}

void MxVideoModel::onDVDLost(MxDVDItem* dvd)
{
    if (dvd)
        m_dvd->discard(dvd);
}

bool MxVideoModel::isDVDEncrypted() const
{
    return m_dvd->isEncrypted();
}

bool MxVideoModel::isAnyDVDEncryption() const
{
    // The encryption test comes first, so the rows are searched for something to convert only when
    // the disc is encrypted.
    return isDVDEncrypted() && haveDVDItemtoConvert();
}

bool MxVideoModel::appendBD(const QString& path, bool, const QModelIndex& profileIndex, QWidget* parent, int mode,
                            bool newLoad)
{
    return m_bd->load(path, profileIndex, parent, mode, newLoad);
}

bool MxVideoModel::changeLoadBDMode(int mode)
{
    return m_bd->changeMode(mode);
}

int MxVideoModel::shownBDMode() const
{
    return m_bd->shownMode();
}

// The focus goes on to removeBDItem() by reference, so that call may change the caller's pointer.
// The loader forgets its disc only when the removal answers true; otherwise its state stays as it
// was.
void MxVideoModel::clearBDModel(MxVideoModelItem*& focus)
{
    if (removeBDItem(focus))
        m_bd->forgetDisc();
}

void MxVideoModel::onLoadedBDItems(int mode, MxBDItem* disc, QList<MxVideoModelItem*>* rows, const QString& path,
                                   bool first)
{
    // The list of rows is dereferenced without a test of its own, so whoever passes a disc must
    // pass a valid list with it. With a null disc the list is not touched.
    if (disc)
        m_bd->placeRows(mode, disc, *rows, path, first);
}

void MxVideoModel::onBDLost(MxBDItem* disc)
{
    if (disc)
        m_bd->discard(disc);
}

bool MxVideoModel::isBDEncrypted() const
{
    return m_bd->isEncrypted();
}

bool MxVideoModel::isAnyBDEncryption() const
{
    return isBDEncrypted() && haveBDItemtoConvert();
}

void MxVideoModel::releaseUnusedDiscs()
{
    m_dvd->releaseIfUnused();
    m_bd->releaseIfUnused();
}
