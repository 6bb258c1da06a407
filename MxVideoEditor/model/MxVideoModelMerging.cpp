// Merged rows, and the pending merged item.

#include "MxVideoEditor/MxVideoModel.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/MxMergedItem.h"
#include "MxVideoEditor/model/MxSourceGroupItem.h"
#include "MxVideoEditor/model/TreeWalk.h"

#include <algorithm>

using Item = MxVideoModelItem;

bool MxVideoModel::filterVirtualNode(const QList<QModelIndex>& indexes, QList<Item*>& items) const
{
    items.clear();
    for (const QModelIndex& index : indexes) {
        // Indexes that lead to no row are dropped along with the source groups, so the result can
        // be shorter than the selection.
        if (Item* item = itemByModelIndex(index); item && !qobject_cast<MxSourceGroupItem*>(item))
            items.append(item);
    }
    return !items.isEmpty();
}

// Nothing is filtered out: a copy that is selected along with its merged row goes into the new one twice.
bool MxVideoModel::filterMergeInputItemIfParentIn(QList<Item*>& items) const
{
    return !items.isEmpty();
}

// Judges the filtered rows: one file and one source group count as a single row. The stereo test
// comes first, so a lone stereo row is reported as StereoSource and not as TooFewRows. The reason
// is written only on failure.
bool MxVideoModel::isMergeCanPerformed(const QList<QModelIndex>& indexes, int& reason) const
{
    QList<Item*> rows;
    filterVirtualNode(indexes, rows);
    const auto isStereo = [](const Item* row) { return row->input() && row->input()->isStereoSource(); };
    if (std::any_of(rows.cbegin(), rows.cend(), isStereo)) {
        reason = StereoSource;
        return false;
    }
    if (rows.size() < 2) {
        reason = TooFewRows;
        return false;
    }
    return true;
}

QString MxVideoModel::buildUsableMergeItemName() const
{
    const QSet<QString> taken = childNames(rootItem(), Item::Type_MergedItem);
    QString name = tr("Merge");
    // Takes the lowest free number: with Merge and Merge(1) taken the result is Merge(2), and a
    // gap left by a deleted row is filled again.
    for (int number = 1; taken.contains(name); ++number)
        name = tr("Merge(%1)").arg(number);
    return name;
}

// With the default profile, adapted to the reference row if there is one. Null when a copy refuses that profile.
std::unique_ptr<Item> MxVideoModel::buildMergedItem(const QList<Item*>& rows, Item* reference, QString& error)
{
    const QModelIndex profileIndex = m_profileModel ? m_profileModel->defaultIndex() : QModelIndex();
    const std::unique_ptr<MxProfileItem> profile = adaptedProfile(profileIndex, reference);

    auto merged = std::make_unique<MxMergedItem>(this);
    merged->setName(buildUsableMergeItemName());
    merged->setThumbnail(imgThumbMergeImage());
    merged->setDecorationThumbnail(imgThumbMergeImageSmall());
    if (!profile) {
        error = tr("There is no default profile.");
        return nullptr;
    }
    // The rows are merged first, so that the profile is judged against the copies. A failed merge
    // does not write the error, so null can come with an empty text. The half-built row is deleted
    // on return.
    if (!merged->mergeItems(rows) || !merged->setProfileIndex(profileIndex, profile.get(), false, true, error))
        return nullptr;

    MxMediaOutputItem* output = merged->outputContainer()->firstOutput();
    output->setDefaultOutputName(buildUsableOutputBaseName(output, output->baseName(), output->extension()));
    return merged;
}

bool MxVideoModel::appendMergedItem(const QList<QModelIndex>& indexes)
{
    QList<Item*> rows;
    if (!filterVirtualNode(indexes, rows))
        return false;
    QString error;
    std::unique_ptr<Item> merged = buildMergedItem(rows, nullptr, error);
    if (!merged)
        return false;
    // With the model as its QObject parent, the row keeps that parent when the root takes it in.
    merged->setParent(this);
    // Taken over by the list, unless it refuses the row.
    Item* placed = merged.release();
    // Refused when another announced row change is open; the row then still belongs to this method
    // and is deleted below.
    if (m_rootItem->insertItemNotify(placed, -1))
        return true;
    delete placed;
    return false;
}

bool MxVideoModel::creatMergeItem(int& reason)
{
    QString error;
    return creatMergeItem(reason, error);
}

bool MxVideoModel::creatMergeItem(int& reason, QString& error)
{
    error.clear();
    // Dropped before the new attempt, so a failure leaves no pending item, and a pointer obtained
    // earlier from getMergeItem is no longer valid.
    m_pendingMergeItem.reset();
    QList<QModelIndex> indexes;
    QList<Item*> rows;
    // The first checked row is the reference for adapting the default profile, whereas
    // appendMergedItem passes none.
    if (getCheckedItems(indexes, rows, {}) && isMergeCanPerformed(indexes, reason))
        m_pendingMergeItem = buildMergedItem(rows, rows.first(), error);
    return m_pendingMergeItem != nullptr;
}

Item* MxVideoModel::getMergeItem(int& reason)
{
    // An item already pending is returned as it is, even if other rows have been checked since,
    // and the reason is then not written. The model keeps ownership.
    if (!m_pendingMergeItem)
        creatMergeItem(reason);
    return m_pendingMergeItem.get();
}
