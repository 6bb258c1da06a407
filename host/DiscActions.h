#pragma once

#include <QObject>

class MediaList;
class QAction;

// Loading a DVD or a Blu-ray disc, and switching between the two listings of the latter.
class DiscActions : public QObject
{
    Q_OBJECT

public:
    explicit DiscActions(MediaList* list);

    QAction* const loadDVD;
    QAction* const loadIfoFiles;
    QAction* const loadBluray;
    QAction* const showPlaylists;
    QAction* const showStreamFiles;

private:
    void chooseDVD();
    void chooseIfoFiles();
    void chooseBluray();
    QString chooseDiscRoot(const QString& title, const QStringList& discFolders);
    void showListing(int mode);
    void warnOfEncryption(bool encrypted);
    void updateListingActions();

    MediaList* m_list;
};
