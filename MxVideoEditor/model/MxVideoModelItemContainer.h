#pragma once

#include "MxVideoEditor/MxVideoModelItem.h"

// A row that owns an ordered list of rows, and derives its check state from theirs. A row that is taken out is not
// deleted and belongs to the caller.
class MxVideoModelItemContainer : public MxVideoModelItem
{
    Q_OBJECT

public:
    explicit MxVideoModelItemContainer(MxVideoModel* model, QObject* parent = nullptr);
    ~MxVideoModelItemContainer() override;

    ItemType itemType() const override;

    const QList<MxVideoModelItem*>& childItems() const { return m_children; }
    int itemCount() const override;
    MxVideoModelItem* item(int row) const override;
    int itemIndex(const MxVideoModelItem* child) const override;

    void setItemIndex(MxVideoModelItem* child, int row) override;
    void appendItem(const QList<MxVideoModelItem*>& items) override;
    void appendItem(MxVideoModelItem* item) override;
    void insertItem(int row, const QList<MxVideoModelItem*>& items) override;
    void insertItem(int row, MxVideoModelItem* item) override;
    void removeItem(MxVideoModelItem* item) override;
    void removeItem(int row) override;
    void removeAll(bool deleteItems) override;

    // These are announced to the model. Row -1 appends; a move answers the new row, or -1.
    virtual bool insertItemNotify(MxVideoModelItem* item, int row);
    virtual bool insertItemsNotify(QList<MxVideoModelItem*> items, int row);
    virtual bool removeItemNotify(MxVideoModelItem* item);
    virtual int moveTop(MxVideoModelItem* child);
    virtual int moveUp(MxVideoModelItem* child);
    virtual int moveDown(MxVideoModelItem* child);
    virtual int moveBottom(MxVideoModelItem* child);
    bool moveItem(int from, int to);

    void updateCheckState();
    void onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state) override;

    void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark) override;
    bool checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const override;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

protected:
    void pushCheckState(Qt::CheckState state) override;
    // Runs after each announced removal or move, unless the slots of its end deleted this container.
    virtual void childrenRearranged();
    // The position in the list; -1 for any other row.
    int rowOf(const MxVideoModelItem* child) const;

private:
    int moveChild(int from, int to);
    void endRearranging(RowChange change, void (MxVideoModelItem::*end)(RowChange));
    void adopt(MxVideoModelItem* item);
    void renumberFrom(int row);

    QList<MxVideoModelItem*> m_children;
    // That many rows from the top are known to share one check state, so appending a row needs no walk over them.
    int m_agreeingRows = 0;
    bool m_updatingChildren = false;
};
