// Finding and removing what the list holds of a DVD or a Blu-ray disc.

#include "MxVideoEditor/MxVideoModel.h"

#include "FfmpegWrapper/QFFBDInfoWrapper.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMergedItem.h"

#include <algorithm>

using Item = MxVideoModelItem;

namespace {

struct DiscKind
{
    Item::ItemType rowType;
    bool (Item::*isInRow)() const;
    bool (MxMediaInputItem::*isSourceOf)() const;
};

constexpr DiscKind Dvd{Item::Type_DVDItem, &Item::isContainDVDItem, &MxMediaInputItem::isDVDSource};
constexpr DiscKind Bluray{Item::Type_BDItem, &Item::isContainBDItem, &MxMediaInputItem::isBDSource};

// The top-level rows that are from such a disc; of a merged row, only the copies that are.
QList<QModelIndex> contentOf(const MxVideoModel& model, const DiscKind& kind)
{
    QList<QModelIndex> indexes;
    for (const Item* row : model.rootItem()->childItems()) {
        if (const auto* merged = qobject_cast<const MxMergedItem*>(row)) {
            for (const MxMediaInputItem* copy : merged->copies()) {
                if ((copy->*kind.isSourceOf)())
                    indexes.append(model.itemIndex(copy));
            }
        } else if ((row->*kind.isInRow)()) {
            indexes.append(model.itemIndex(row));
        }
    }
    return indexes;
}

bool isToBeConverted(const MxVideoModel& model, const DiscKind& kind)
{
    const QList<Item*>& rows = model.rootItem()->childItems();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Item* row) { return row->checkState() != Qt::Unchecked && (row->*kind.isInRow)(); });
}

Item* discRow(const MxVideoModel& model, const DiscKind& kind)
{
    for (Item* row : model.rootItem()->childItems()) {
        if (row->itemType() == kind.rowType)
            return row;
    }
    return nullptr;
}

} // namespace

bool MxVideoModel::hasDVDItem() const
{
    return !contentOf(*this, Dvd).isEmpty();
}

bool MxVideoModel::hasBDItem() const
{
    return !contentOf(*this, Bluray).isEmpty();
}

bool MxVideoModel::haveDVDItemtoConvert() const
{
    return isToBeConverted(*this, Dvd);
}

bool MxVideoModel::haveBDItemtoConvert() const
{
    return isToBeConverted(*this, Bluray);
}

Item* MxVideoModel::getDVDItem() const
{
    return discRow(*this, Dvd);
}

Item* MxVideoModel::getBDItem() const
{
    return discRow(*this, Bluray);
}

// Both answer whether nothing of the disc is left: a removal asked for while another change is under way is refused.
bool MxVideoModel::removeDVDItem(Item*& focus)
{
    removeIndexes(contentOf(*this, Dvd), focus);
    return !hasDVDItem();
}

bool MxVideoModel::removeBDItem(Item*& focus)
{
    removeIndexes(contentOf(*this, Bluray), focus);
    if (hasBDItem())
        return false;
    QFFBDInfoWrapper::resetBDCache();
    return true;
}
