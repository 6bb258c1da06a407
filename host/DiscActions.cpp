/*
 * Loads DVDs, IFO files and Blu-ray discs into the model of the MediaList, and switches between
 * the two Blu-ray listings. The loads share one path: ask for a location, append it with the
 * profile for new rows, and warn if the disc is encrypted. A cancelled dialog or a failed append
 * ends the path early. The listing mode is kept by the model alone; updateListingActions reads it
 * back after each change of the list and each switch.
 */
#include "host/DiscActions.h"

#include "Framework/KvMessageBox.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxDiscModes.h"
#include "host/Actions.h"
#include "host/MediaList.h"

#include <QFileDialog>

namespace {

// The library stores both when the user answers its question.
bool asksLoadingMode()
{
    // Read anew for each load, so an answer stored during one load holds for the next. Until then
    // the question is asked.
    return KvSettings::instance()->applicationParam("DVD/ShowModeSel", true).toBool();
}

int loadingMode()
{
    return KvSettings::instance()->applicationParam("DVD/DVDLoadingMode", DVDLoadingMode::Navigator).toInt();
}

} // namespace

DiscActions::DiscActions(MediaList* list)
    : QObject(list)
    , loadDVD(makeAction(this, "loadDVD", tr("Load DVD..."), "disc", Qt::CTRL | Qt::Key_D))
    , loadIfoFiles(makeAction(this, "loadIfoFiles", tr("Load IFO Files...")))
    , loadBluray(makeAction(this, "loadBluray", tr("Load Blu-ray..."), "disc", Qt::CTRL | Qt::Key_B))
    , showPlaylists(makeAction(this, "showPlaylists", tr("Show Blu-ray Playlists")))
    , showStreamFiles(makeAction(this, "showStreamFiles", tr("Show Blu-ray Stream Files")))
    , m_list(list)
{
    showPlaylists->setCheckable(true);
    showStreamFiles->setCheckable(true);

    connect(loadDVD, &QAction::triggered, this, &DiscActions::chooseDVD);
    connect(loadIfoFiles, &QAction::triggered, this, &DiscActions::chooseIfoFiles);
    connect(loadBluray, &QAction::triggered, this, &DiscActions::chooseBluray);
    // Connected to triggered and not to toggled: setChecked in updateListingActions emits only the
    // latter, so refreshing the marks does not switch the listing again.
    connect(showPlaylists, &QAction::triggered, this, [this] { showListing(BDListingMode::Playlists); });
    connect(showStreamFiles, &QAction::triggered, this, [this] { showListing(BDListingMode::StreamFiles); });

    connect(list, &MediaList::changed, this, &DiscActions::updateListingActions);
    updateListingActions();
}

void DiscActions::chooseDVD()
{
    const QString root = chooseDiscRoot(tr("Load DVD"), {"VIDEO_TS"});
    MxVideoModel* model = m_list->model();
    // The encryption state is asked for only after a successful append, when it concerns the disc
    // just loaded.
    if (!root.isEmpty()
        && model->appendDVD(root, false, m_list->newRowProfile(), m_list, asksLoadingMode(), loadingMode()))
        warnOfEncryption(model->isDVDEncrypted());
}

void DiscActions::chooseIfoFiles()
{
    // Both spellings are listed because name filters can be case-sensitive, depending on the
    // platform.
    const QStringList files =
        QFileDialog::getOpenFileNames(m_list, tr("Load IFO Files"), {}, tr("IFO files (*.IFO *.ifo)"));
    MxVideoModel* model = m_list->model();
    if (!files.isEmpty()
        && model->appendDVDIfos(files, false, m_list->newRowProfile(), m_list, asksLoadingMode(), loadingMode()))
        warnOfEncryption(model->isDVDEncrypted());
}

void DiscActions::chooseBluray()
{
    const QString root = chooseDiscRoot(tr("Load Blu-ray"), {"BDMV", "BDAV"});
    MxVideoModel* model = m_list->model();
    // The disc is loaded with its playlists listed, whichever listing was shown before.
    if (!root.isEmpty()
        && model->appendBD(root, false, m_list->newRowProfile(), m_list, BDListingMode::Playlists, true))
        warnOfEncryption(model->isBDEncrypted());
}

// The user may choose one of the disc's own folders as well as the one that holds it. Empty when there is no disc.
QString DiscActions::chooseDiscRoot(const QString& title, const QStringList& discFolders)
{
    const QString chosen = QFileDialog::getExistingDirectory(m_list, title);
    if (chosen.isEmpty())
        return {};
    // Name filters of QDir ignore case by default, so a folder called "video_ts" is found as well.
    if (!QDir(chosen).entryList(discFolders, QDir::Dirs).isEmpty())
        return chosen;
    // The disc's own folder was chosen, so its parent is the root: "/media/disc/VIDEO_TS" gives
    // "/media/disc".
    if (discFolders.contains(QFileInfo(chosen).fileName(), Qt::CaseInsensitive))
        return QFileInfo(chosen).path();

    // Only the first name appears in the message, so the caller puts the usual one first, as with
    // BDMV before BDAV.
    KvMessageBox::information(m_list, title, tr("There is no %1 folder in \"%2\".").arg(discFolders.first(), chosen));
    return {};
}

void DiscActions::showListing(int mode)
{
    m_list->model()->changeLoadBDMode(mode);
    // A click flips the mark of its own action, even for the listing already shown. Both marks are
    // therefore set again from the mode that the model reports.
    updateListingActions();
}

void DiscActions::warnOfEncryption(bool encrypted)
{
    if (encrypted)
        KvMessageBox::information(m_list, tr("Encrypted Disc"),
                                  tr("This disc is encrypted, so its content cannot be played or converted."));
}

void DiscActions::updateListingActions()
{
    // With None, both actions are disabled and unticked; otherwise the one that matches the mode
    // is ticked.
    const int shown = m_list->model()->shownBDMode();
    showPlaylists->setEnabled(shown != BDListingMode::None);
    showPlaylists->setChecked(shown == BDListingMode::Playlists);
    showStreamFiles->setEnabled(shown != BDListingMode::None);
    showStreamFiles->setChecked(shown == BDListingMode::StreamFiles);
}
