#pragma once

#include "MxVideoEditor/MxExport.h"

#include <QPointer>
#include <QTreeView>

class CustomItemDelegate;
class MxVideoModel;
class MxVideoModelItem;

// The media list on screen: a tree in which each row is a widget made of cells, over a background from the skin.
//
// Introduce the view and the model to each other (setModel() and MxVideoModel::setMxVideoView()) before adding rows.
// The view never plays, moves or removes anything itself: a row's buttons make the row current and ask the host through
// the triggerCurItem signals. To receive fileDropped(), call setAcceptDrops(true).
class MX_EXPORT MxVideoView : public QTreeView
{
    Q_OBJECT

public:
    enum ViewMode { ListMode = 0 };

    explicit MxVideoView(QWidget* parent = nullptr);
    ~MxVideoView() override;

    // Anything but an MxVideoModel is ignored.
    void setModel(QAbstractItemModel* model) override;
    MxVideoModel* mxVideoModel() const;

    ViewMode viewMode() const;
    void setViewMode(ViewMode mode);

    // 1 for a top-level row, -1 for an invalid index.
    int levelForIndex(const QModelIndex& index) const;
    QModelIndex hoverIndex() const;
    // Whether the row is the last one to be seen of those below a top-level row.
    bool isItemVisibleGroupLastItem(const QModelIndex& index) const;

    void selectItem(const QModelIndex& index);
    void setCurrentItem(const QModelIndex& index);
    QModelIndexList selectedItems() const;
    // Invalid unless exactly one row is selected.
    QModelIndex currentItem() const;
    bool isItemSelected(const QModelIndex& index) const;

    // A request that the model's rules allow makes the row current, and its signal follows 200 ms later.
    void triggerItemPlayEvent(const QModelIndex& index);
    void triggerItemProfileSetting(const QModelIndex& index);
    void triggerItemMoveUp(const QModelIndex& index);
    void triggerItemMoveDown(const QModelIndex& index);
    void triggerItemDelete(const QModelIndex& index);
    void triggerItemDownloadRetry(const QModelIndex& index);
    void triggerItemTypeChanged(const QModelIndex& index);

signals:
    void selectedItemsChanged(const QModelIndexList& indexes);
    // One path per dropped URL; it is empty for a URL that is no local file.
    void fileDropped(const QStringList& paths);
    void triggerCurItemPlay();
    void triggerCurItemPause();
    void triggerCurItemStop();
    void triggerCurItemProfileSetting();
    void triggerCurItemDelete();
    void triggerCurItemMoveUp();
    void triggerCurItemMoveDown();
    void itemTypeChanged(const QModelIndex& index);
    void triggerCurItemRetryDownload();

private:
    QPointer<MxVideoModel> m_model;
    CustomItemDelegate* m_delegate;
};
