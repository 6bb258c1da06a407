/*
 * A bare caption in the tree: roles other than the display text get an empty value, and without
 * flags it can be neither selected nor ticked.
 */
#include "MxVideoEditor/model/MxDVDChapterItemContainer.h"

MxDVDChapterItemContainer::MxDVDChapterItemContainer(MxVideoModel* model, QObject* parent)
    : MxSourceGroupItem(model, parent)
{
    setName(tr("Chapters"));
}

QVariant MxDVDChapterItemContainer::data(const QString& key, int role) const
{
    return role == Qt::DisplayRole ? MxSourceGroupItem::data(key, role) : QVariant();
}

Qt::ItemFlags MxDVDChapterItemContainer::flags(const QString&) const
{
    return {};
}
