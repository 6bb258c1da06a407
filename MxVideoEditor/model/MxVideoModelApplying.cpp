// Giving every row one profile, one set of effects or one watermark.

#include "MxVideoEditor/MxVideoModel.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/conversion/MxFileCannotConvertDlg.h"
#include "MxVideoEditor/loading/LoadedBD.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMergedItem.h"
#include "MxVideoEditor/model/TreeWalk.h"

using Item = MxVideoModelItem;

namespace {

constexpr quintptr ProfileIdMask = 0xffff;

// The first flat source speaks for a merged row, and the first of all when there is none.
Item* representativeCopy(const MxMergedItem& merged)
{
    for (MxMediaInputItem* copy : merged.copies()) {
        // With a 3D copy first and a flat one second, the second is chosen.
        if (!copy->isAllInput3DSource())
            return copy;
    }
    return merged.item(0);
}

} // namespace

bool MxVideoModel::getProfileRelatedInputOutput(Item* item, CIInput*& input, COOutput*& output) const
{
    // With no output or with several there is no single one a profile could be adapted to. The
    // output may already be set when the function fails at the input, so callers have to go by the
    // result, not by the pointers.
    if (!item || item->outputCount(false) != 1)
        return false;
    output = item->output(0, false);

    Item* source = item;
    if (const auto* merged = qobject_cast<MxMergedItem*>(item))
        source = representativeCopy(*merged);
    else if (item->itemType() == Item::Type_TrimItem)
        source = item->item(0);
    input = source ? source->input() : nullptr;
    return input != nullptr;
}

std::unique_ptr<MxProfileItem> MxVideoModel::adaptedProfile(const QModelIndex& profileIndex, Item* reference) const
{
    const MxProfileItem* profile = m_profileModel ? m_profileModel->profileByModelIndex(profileIndex) : nullptr;
    if (!profile)
        return nullptr;

    // The copy keeps the adjustment to one row out of the profile model. It is returned unadjusted
    // when the reference has no single output or no input.
    auto copy = std::make_unique<MxProfileItem>(*profile);
    CIInput* input = nullptr;
    COOutput* output = nullptr;
    if (getProfileRelatedInputOutput(reference, input, output))
        copy->adjustByOutput(input, output);
    return copy;
}

void MxVideoModel::applyProfile2All(const QModelIndex& profileIndex, Item* reference, QWidget* parent)
{
    const std::unique_ptr<MxProfileItem> profile = adaptedProfile(profileIndex, reference);
    if (!profile)
        return;

    QStringList names;
    QStringList reasons;
    // The rows that accept the profile keep it even if others refuse. The dialog below reports the
    // refusals and undoes nothing.
    applyProfile2Child(rootItem(), profileIndex, profile.get(), reference, names, reasons);
    if (names.isEmpty())
        return;

    MxFileCannotConvertDlg dialog(parent);
    dialog.setWindowTitle(tr("Profile"));
    dialog.setMessageText(tr("Failed to set profile for the following file(s):"));
    dialog.setFiles(names, reasons);
    dialog.exec();
    emit connotmerge();
}

void MxVideoModel::applyProfile2Child(Item* item, const QModelIndex& profileIndex, const MxProfileItem* profile,
                                      Item* reference, QStringList& names, QStringList& reasons)
{
    // The walk takes in the rows at all depths, so this function does not call itself. The
    // reference is passed over, as the profile was adapted from it.
    for (Item* row : rowsBelow(item)) {
        // Several outputs take the profile as rows of their own, the segments of a merged trim only through their trim,
        // and a download gets its profile with its file.
        if (row == reference || row->outputCount(false) != 1 || row->itemType() == Item::Type_Download)
            continue;
        QString error;
        // A refusal does not end the loop. Name and reason are appended as a pair, so the same
        // position in both lists belongs to the same row.
        if (!row->setProfileIndex(profileIndex, profile, false, true, error)) {
            // An output row has no name of its own.
            names.append((row->itemType() == Item::Type_MediaOutput ? row->parentItem()->parentItem() : row)->name());
            reasons.append(error);
        }
    }
}

bool MxVideoModel::getSubItemWithOutput(Item* item, QList<Item*>& rows) const
{
    if (!item)
        return false;
    for (Item* row : rowsBelow(item)) {
        // The list is added to and not cleared first, which lets itemProfileDelete() collect from
        // several places into one list.
        if (row->outputCount(false) > 0)
            rows.append(row);
    }
    return true;
}

void MxVideoModel::itemProfileDelete(QModelIndex profileIndex)
{
    QList<Item*> rows;
    // Besides the list, the held-back disc row and the pending merged item are searched, so that a
    // deleted profile does not stay in use there. Without a held-back row the second call adds
    // nothing.
    getSubItemWithOutput(rootItem(), rows);
    getSubItemWithOutput(m_bd->heldBackRow(), rows);
    if (m_pendingMergeItem)
        rows.append(m_pendingMergeItem.get());

    // A refusal is shown, and the host may remove rows while it is open.
    const QList<QPointer<Item>> guarded(rows.begin(), rows.end());
    for (Item* row : guarded) {
        const QModelIndex used = row ? row->profileIndex() : QModelIndex();
        // Two indexes count as the same profile when the low 16 bits of their ids agree: 0x20005
        // matches 0x30005 but not 0x20006. Rows that used the deleted profile fall back to the
        // default one.
        if (used.isValid() && (used.internalId() & ProfileIdMask) == (profileIndex.internalId() & ProfileIdMask)) {
            QString error;
            row->setProfileIndex(m_profileModel->defaultIndex(), nullptr, false, false, error);
        }
    }
}

void MxVideoModel::applyEffect2All(const CIInput* input, bool withVolume)
{
    if (input)
        applyEffect2Child(rootItem(), input, withVolume);
}

void MxVideoModel::applyEffect2Child(Item* item, const CIInput* input, bool withVolume)
{
    for (Item* row : childRows(item)) {
        if (CIInput* target = sourceInputOf(row)) {
            // Effects go just to inputs that can show them: the picture effects need a video
            // stream, the sound effects an enabled audio track.
            if (target->GetVideoStreamCount() > 0)
                target->effectV = input->effectV;
            if (withVolume && target->GetFirstEnabledAudioInfo())
                target->effectA = input->effectA;
        }
        // The picture effects go down through all levels, the sound effects stop at the rows
        // directly below the start. With withVolume set, a top-level row gets both and its child
        // rows get the picture effects alone.
        applyEffect2Child(row, input, false);
    }
}

void MxVideoModel::applyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark)
{
    if (input && watermark)
        m_rootItem->onApplyWatermark2All(input, watermark);
}
