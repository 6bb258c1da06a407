#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

#include <QFrame>

class QToolButton;

// The remove, up and down buttons of a row. They only pass requests to the view.
class ItemWidgetOperateCell : public QFrame, public ItemWidgetCell
{
    Q_OBJECT

public:
    ItemWidgetOperateCell();

    QString key() const override { return CellKey::Operation; }
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override { return this; }

public slots:
    void onProperty();
    void onRemove();
    void onUp();
    void onDown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* makeButton(const QString& name, void (ItemWidgetOperateCell::*slot)());

    QToolButton* m_removeButton;
    QToolButton* m_upButton;
    QToolButton* m_downButton;
};
