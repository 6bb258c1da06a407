#pragma once

#include "MxVideoEditor/MxVideoModel.h"

#include <QTreeView>

// The edit dialog's list of entries.
class MxEditDialogVideoView : public QTreeView
{
    Q_OBJECT

public:
    using QTreeView::QTreeView;

    // Ignores anything but a media list.
    void setModel(QAbstractItemModel* model) override
    {
        if (qobject_cast<MxVideoModel*>(model))
            QTreeView::setModel(model);
    }
};
