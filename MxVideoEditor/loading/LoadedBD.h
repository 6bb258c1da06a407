#pragma once

#include "MxVideoEditor/MxDiscModes.h"
#include "MxVideoEditor/loading/LoadedDisc.h"

#include <QModelIndex>

class MxBDItem;
class MxLoadBDThread;
class MxVideoModelItem;

// The Blu-ray disc of the list. Each of its two listings has a row once it was loaded; one is shown, and the other is
// held back so that switching needs no second load. Any mode but that of the playlists means the stream files.
class LoadedBD : public LoadedDisc
{
    Q_OBJECT

public:
    explicit LoadedBD(MxVideoModel* model);

    int shownMode() const;
    MxVideoModelItem* heldBackRow() const;

    bool load(const QString& path, const QModelIndex& profileIndex, QWidget* parent, int mode, bool newLoad);
    bool changeMode(int mode);
    void placeRows(int mode, MxBDItem* disc, QList<MxVideoModelItem*>& rows, const QString& path, bool first);
    void discard(MxBDItem* disc);
    // Removing the shown listing keeps the held-back one, and with it the disc, so that it can still be shown.
    void releaseIfUnused();
    // Deletes the held-back listing too, and any other that the list no longer holds.
    void forgetDisc();

private:
    QPointer<MxBDItem>& rowOf(int mode) { return mode == BDListingMode::Playlists ? m_bdPlaylistItem : m_bdStreamItem; }
    bool show(int mode);
    void refuseRows(const QList<MxVideoModelItem*>& rows);
    // Answers whether nothing of the disc is left in the list.
    bool removeContent();
    void reportFailure(const MxLoadBDThread& loader);

    // Both are QObject children of the root, which thus also frees the held-back one.
    QPointer<MxBDItem> m_bdPlaylistItem;
    QPointer<MxBDItem> m_bdStreamItem;
    QString m_bdPath;
    QModelIndex m_bdProfileIndex;
};
