#pragma once

#include <QList>
#include <QModelIndex>
#include <QPointer>

class MxVideoView;
class QWidget;

// Brings the widgets of rows into a view and out of it again. Only those in the viewport are shown and kept in place.
class RowWidgets
{
public:
    explicit RowWidgets(MxVideoView& view);

    // Both take in all rows below the given ones.
    void install(const QModelIndex& parent, int first, int last);
    void release(const QModelIndex& parent, int first, int last);
    void releaseAll();

    void place();

private:
    void fit(QWidget& widget, const QModelIndex& index) const;

    MxVideoView& m_view;
    QWidget* m_unseen; // The parent of the row frames that have not been in the viewport yet.
    QList<QPointer<QWidget>> m_shown;
};
