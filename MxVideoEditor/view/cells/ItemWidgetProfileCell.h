/*
 * Keeps a profile box and its row in step: a choice in the box is passed to the item, and a change
 * of the item's profile is shown in the box.
 */
#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

class MxProfileBox;

// Chooses the output profile of a row.
class ItemWidgetProfileCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT

public:
    ItemWidgetProfileCell();

    QString key() const override { return CellKey::Profile; }
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override;

private slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onProfileItemChanged(const QModelIndex& profileIndex);

private:
    MxProfileBox* m_box;
};
