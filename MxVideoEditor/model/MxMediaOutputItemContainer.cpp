/*
 * Holds the outputs that a row converts to and moves their display between the owner's line and a
 * row of their own. The item count alone decides this: below two, ownerData(), setOwnerData() and
 * ownerFlags() forward output columns to the first output; from two on, the container appears as a
 * row and answers through data(), setData() and flags(). Adding a second output, or going back to
 * one, therefore inserts or removes the container's own row in the model. Several methods use
 * firstOutput() unchecked, so a container has to come from createFor(), which puts the first
 * output in.
 */
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"

#include "FfmpegWrapper/OutputFrame.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/ColumnData.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"

#include <algorithm>

MxMediaOutputItemContainer::MxMediaOutputItemContainer(MxVideoModel* model, QObject* parent)
    : MxVideoModelItemContainer(model, parent)
{
    setName(tr("Outputs"));
}

std::unique_ptr<MxMediaOutputItemContainer> MxMediaOutputItemContainer::createFor(MxVideoModelItem* owner)
{
    // As QObject children, the container and its outputs follow their owner to another thread.
    auto container = std::make_unique<MxMediaOutputItemContainer>(owner->model(), owner);
    container->appendItem(container->createOutput(owner));
    container->setParentItem(owner);
    // The owner may keep this pointer as a member although it is also the QObject parent: members
    // are destroyed before the QObject base deletes its remaining children, and a deleted child
    // has already left that list.
    return container;
}

// The result is a QObject child but not yet an item. The caller has to append or insert it, or
// delete it as addOutput() does on a refusal.
MxMediaOutputItem* MxMediaOutputItemContainer::createOutput(MxVideoModelItem* owner)
{
    auto* output = new MxMediaOutputItem(model(), this);
    output->setSourceItem(owner);
    return output;
}

QList<MxMediaOutputItem*> MxMediaOutputItemContainer::outputs(bool checkedOnly) const
{
    QList<MxMediaOutputItem*> found;
    for (MxVideoModelItem* child : childItems()) {
        if (auto* output = qobject_cast<MxMediaOutputItem*>(child); output && output->outputCount(checkedOnly) > 0)
            found.append(output);
    }
    return found;
}

MxMediaOutputItem* MxMediaOutputItemContainer::firstOutput() const
{
    return qobject_cast<MxMediaOutputItem*>(item(0));
}

MxMediaOutputItem* MxMediaOutputItemContainer::singleOutput() const
{
    return isShown() ? nullptr : firstOutput();
}

bool MxMediaOutputItemContainer::addOutput(int row)
{
    MxMediaOutputItem* output = createOutput(parentItem());
    // Without a name it would write a file that is all extension.
    output->setDefaultOutputName(firstOutput()->baseName());
    // While the container is shown, the new output is just one more row below it, and the row
    // argument is not used.
    if (isShown()) {
        if (insertItemNotify(output, -1))
            return true;
        delete output;
        return false;
    }

    // Going from one output to two, the row that appears is the container's, so the insertion is
    // announced on the owner. appendItem() is what makes isShown() true and has to stand between
    // the begin and the end call.
    const RowChange change = modelBeginInsertRows(parentItem(), row, row);
    if (change == RowChange::Refused) {
        delete output;
        return false;
    }
    appendItem(output);
    endShownChange(change, &MxMediaOutputItemContainer::modelEndInsertRows);
    return true;
}

bool MxMediaOutputItemContainer::removeItemNotify(MxVideoModelItem* item)
{
    // Refusing while only one output is left is what keeps firstOutput() usable everywhere else.
    // An item that is not in this container is refused too.
    if (!isShown() || rowOf(item) < 0)
        return false;
    // Of three outputs one can go and the container stays a row, so the base class handles it. Of
    // two, the removal leaves one, and the container's whole row has to leave the owner instead.
    if (itemCount() > 2)
        return MxVideoModelItemContainer::removeItemNotify(item);

    // The index is read while the container still counts as a row, before removeItem() makes
    // isShown() false.
    const RowChange change = modelBeginRemoveRows(parentItem(), index(), index());
    if (change == RowChange::Refused)
        return false;
    removeItem(item);
    endShownChange(change, &MxMediaOutputItemContainer::modelEndRemoveRows);
    return true;
}

// The profile and the output name have moved onto the owner's line, or off it. The slots of the end may delete the
// owner, and this container with it.
void MxMediaOutputItemContainer::endShownChange(RowChange change, void (MxVideoModelItem::*end)(RowChange))
{
    updateCheckState();
    // Everything needed after the end call is fetched here, because this object may be gone by
    // then. The QPointer turns null if the owner is deleted, and off the model's thread no change
    // is announced.
    const QPointer<MxVideoModelItem> owner = parentItem();
    MxVideoModel* list = isOnModelThread() ? model() : nullptr;
    (this->*end)(change);
    if (list && owner)
        list->itemChanged(owner);
}

bool MxMediaOutputItemContainer::setSingleProfile(const QModelIndex& profileIndex, const MxProfileItem* profile,
                                                  bool skipSourceCheck, bool quiet, QString& error)
{
    // With several outputs this answers false and leaves the error text as it was.
    MxMediaOutputItem* single = singleOutput();
    return single && single->setProfileIndex(profileIndex, profile, skipSourceCheck, quiet, error);
}

void MxMediaOutputItemContainer::applyWatermarkTo(MxMediaInputItem* input, const CIInput* source,
                                                  const MxWatermarkHelper* watermark) const
{
    // In the frame that the editor placed it in, and that conversion writes.
    const QSize frame = OutputFrame::of(*input->input(), *firstOutput()->output(0, false)).size;
    // The frame depends on the input as well as on the first output, so one watermark can be
    // applied with different frame sizes to the inputs of a merged row.
    input->applyWatermark(source, watermark, frame.width(), frame.height());
}

bool MxMediaOutputItemContainer::canConvert(const QList<MxMediaInputItem*>& inputs, const QString& outDir,
                                            QString& error) const
{
    MxMediaOutputItem* first = firstOutput();
    // The target is checked before the inputs, and the first input that fails ends the search. An
    // empty list of inputs passes, as all_of is true for nothing.
    return first->checkTarget(outDir, error)
           && std::all_of(inputs.begin(), inputs.end(),
                          [&](const MxMediaInputItem* input) { return input->checkOutputUsablity(first, error); });
}

QVariant MxMediaOutputItemContainer::ownerData(const QString& key, int role) const
{
    return ColumnData::isOfOutput(key) && !isShown() ? firstOutput()->data(key, role) : QVariant();
}

bool MxMediaOutputItemContainer::setOwnerData(const QString& key, const QVariant& value, int role)
{
    // A new name answers false all the same: it may have been numbered, so the caller reads it back.
    if (key == mxvideo_column_output && !isShown() && firstOutput()->setData(key, value, role))
        model()->itemDataChanged(parentItem(), mxvideo_column_output);
    return ColumnData::setCheckBox(*parentItem(), key, value, role);
}

Qt::ItemFlags MxMediaOutputItemContainer::ownerFlags(const QString& key) const
{
    // The name column takes the first output's flags even while the outputs have rows of their
    // own. With two outputs, the other columns of the owner get no flags from here.
    return key == mxvideo_column_name || !isShown() ? firstOutput()->flags(key) : Qt::ItemFlags();
}

MxVideoModelItem::ItemType MxMediaOutputItemContainer::itemType() const
{
    return Type_MediaOutputItemContainer;
}

QVariant MxMediaOutputItemContainer::data(const QString& key, int role) const
{
    const bool wanted = key == mxvideo_column_name && role != Qt::DecorationRole;
    return wanted ? ColumnData::nameAndCheckBox(*this, role) : QVariant();
}

bool MxMediaOutputItemContainer::setData(const QString& key, const QVariant& value, int role)
{
    return ColumnData::setCheckBox(*this, key, value, role);
}

Qt::ItemFlags MxMediaOutputItemContainer::flags(const QString& key) const
{
    return ColumnData::groupFlags(key);
}
