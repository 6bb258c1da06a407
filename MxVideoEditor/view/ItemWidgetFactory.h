#pragma once

#include <QString>

class ItemWidgetCell;
class MxVideoModelItem;
class QWidget;

// Builds the widget of a row from cells, in the arrangement that suits the kind of row.
class ItemWidgetFactory
{
public:
    static ItemWidgetFactory* instance();

    // An unbound cell, which dies with its widget; null for a key that is not in CellKey.
    ItemWidgetCell* createCell(const QString& key) const;
    // A widget without a parent; null for a kind of row that has none.
    QWidget* generateWidget(MxVideoModelItem* item) const;
    bool hasUsableProfile(const MxVideoModelItem* item) const;

private:
    ItemWidgetFactory() = default;
};
