#pragma once

#include "MxVideoEditor/MxExport.h"

#include <QPointer>
#include <QTreeView>

#include <memory>

class CustomItemDelegate;
class MxVideoModel;
class MxVideoModelItem;
class RowDrag;
class RowWidgets;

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
    void reset() override;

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

protected:
    // The cells install the view on their controls, so that a press selects the row and the wheel scrolls the list.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // Whether the row is the only selected one.
    bool isSelectedItem(const QModelIndex& index) const;
    bool areIndicesOfSameRow(const QModelIndex& first, const QModelIndex& second) const;

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

    void setInsertIndexWidget(const QModelIndex& parent, int first, int last);
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void updateItemHeight(const QModelIndex& index);

    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& area, const QModelIndex& index) const override;
    // Keeps the corners of the picture at their size and stretches the rest.
    static void paintItemBackground(QPainter* painter, const QRect& target, const QPixmap& picture,
                                    const QMargins& border);

protected slots:
    void onModelRowsInserted(const QModelIndex& parent, int first, int last);
    void onItemCollapsed(const QModelIndex& index);
    void onItemExpanded(const QModelIndex& index);

private:
    MxVideoModelItem* itemAt(const QModelIndex& index) const;
    void selectUnlessSelected(const QModelIndex& index);
    void request(const QModelIndex& index, void (MxVideoView::*signal)());
    void drawColumns(QPainter* painter, const QStyleOptionViewItem& rowOption, const QModelIndex& index) const;

    QPointer<MxVideoModel> m_model;
    CustomItemDelegate* m_delegate;
    std::unique_ptr<RowWidgets> m_rowWidgets;
    std::unique_ptr<RowDrag> m_rowDrag;
    bool m_inserting = false;
};
