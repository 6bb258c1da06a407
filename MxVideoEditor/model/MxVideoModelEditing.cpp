// Moving rows, placing trims and adding outputs.

#include "MxVideoEditor/MxVideoModel.h"

#include "MxVideoEditor/model/MxMediaItem.h"
#include "MxVideoEditor/model/MxMergedItem.h"
#include "MxVideoEditor/model/MxTrimItem.h"
#include "MxVideoEditor/model/Naming.h"
#include "MxVideoEditor/model/OutputNames.h"
#include "MxVideoEditor/model/TreeWalk.h"

namespace {

int moveInParent(MxVideoModelItem* item, int (MxVideoModelItemContainer::*move)(MxVideoModelItem*))
{
    // Rows can be moved just inside a container. For an invalid index, or a parent of another
    // type, the answer is -1 and nothing moves.
    auto* container = item ? qobject_cast<MxVideoModelItemContainer*>(item->parentItem()) : nullptr;
    return container ? (container->*move)(item) : -1;
}

} // namespace

int MxVideoModel::moveTop(const QModelIndex& index)
{
    return moveInParent(itemByModelIndex(index), &MxVideoModelItemContainer::moveTop);
}

int MxVideoModel::moveUp(const QModelIndex& index)
{
    return moveInParent(itemByModelIndex(index), &MxVideoModelItemContainer::moveUp);
}

int MxVideoModel::moveDown(const QModelIndex& index)
{
    return moveInParent(itemByModelIndex(index), &MxVideoModelItemContainer::moveDown);
}

int MxVideoModel::moveBottom(const QModelIndex& index)
{
    return moveInParent(itemByModelIndex(index), &MxVideoModelItemContainer::moveBottom);
}

bool MxVideoModel::appendTrimItem(MxVideoModelItem* trim)
{
    auto* newTrim = qobject_cast<MxTrimItem*>(trim);
    if (!newTrim)
        return false;
    // The segments are named before the insertion, so the views see the final names at once. The
    // -1 puts the trim at the end.
    newTrim->updateSegmentNames();
    return m_rootItem->insertItemNotify(newTrim, -1);
}

bool MxVideoModel::editTrimItem(MxVideoModelItem* old, MxVideoModelItem* trim)
{
    // A segment stands for the trim it belongs to, so editing either one replaces the whole trim.
    if (old && old->itemType() == MxVideoModelItem::Type_TrimMediaItem)
        old = old->parentItem();
    auto* newTrim = qobject_cast<MxTrimItem*>(trim);
    // Both rows are checked before anything is removed, so a wrong argument does not cost the old
    // trim.
    if (!newTrim || !qobject_cast<MxTrimItem*>(old))
        return false;

    // The position has to be read before the removal, since afterwards the old trim has none. If
    // the removal is refused, the new trim is not inserted.
    const int row = m_rootItem->itemIndex(old);
    if (!m_rootItem->removeItemNotify(old))
        return false;
    newTrim->updateSegmentNames();
    // The slots of the removal's end may have changed the rows: a row that is gone puts the new trim last.
    return m_rootItem->insertItemNotify(newTrim, row);
}

QString MxVideoModel::buildUsableTrimItemName(const QString& base, QString& numberedBase) const
{
    const QSet<QString> taken = childNames(rootItem(), MxVideoModelItem::Type_TrimItem);
    const auto nameFor = [&base](int number) { return tr("Clip-%1").arg(numberedName(base, number)); };
    int number = 0;
    // The numbers are tried from 0 upwards against the complete, translated names. If those for 0
    // and 1 are taken, 2 is used, both for the returned name and for numberedBase, so the two stay
    // in step.
    while (taken.contains(nameFor(number)))
        ++number;

    const QString name = nameFor(number);
    numberedBase = numberedName(base, number);
    return name;
}

bool MxVideoModel::addItemOutput(QModelIndex index)
{
    MxVideoModelItem* item = itemByModelIndex(index);
    if (auto* merged = qobject_cast<MxMergedItem*>(item))
        return merged->addOutput();
    // A segment of a merged trim is converted to the trim's output, so one of its own would never be written.
    auto* media = qobject_cast<MxMediaItem*>(item);
    // A media row without active outputs, or an index of no media row at all, is refused with
    // false.
    return media && media->activeOutputs() && media->addOutput();
}

QString MxVideoModel::buildUsableOutputBaseName(MxVideoModelItem* asker, const QString& base, const QString& suffix)
{
    return m_outputNames->firstFree(asker, base, suffix);
}
