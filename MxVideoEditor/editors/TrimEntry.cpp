/*
 * Turns a model entry into a list of pieces for editing, and an edited list back into a new trim
 * item. load accepts a plain source, a trim or one of a trim's segments, and sets either
 * m_sourceItem or m_editedTrim, which decides the path in the other methods. pieces gives the
 * stored state in whole seconds, differsFrom compares an edited list with it, and buildTrim makes
 * a new trim and fills it segment by segment.
 */
#include "MxVideoEditor/editors/TrimEntry.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/MxTrimItem.h"
#include "MxVideoEditor/model/MxTrimMediaItem.h"

#include <algorithm>

bool TrimEntry::load(const QModelIndex& index)
{
    const auto* model = qobject_cast<const MxVideoModel*>(index.model());
    MxVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    if (!item)
        return false;

    // A segment stands for its whole trim, and its position there becomes the initial piece. The
    // members are only set once an input has been found, so a failed load leaves them as they
    // were.
    const bool isSegment = item->itemType() == MxVideoModelItem::Type_TrimMediaItem;
    auto* trim = qobject_cast<MxTrimItem*>(isSegment ? item->parentItem() : item);
    const CIInput* input = trim ? trim->sourceInput() : item->input();
    if (!input || !input->GetMainInput())
        return false;

    m_inputCopy.CopyInput(input);
    m_editedTrim = trim;
    m_sourceItem = trim ? nullptr : item;
    m_initialPiece = trim && isSegment ? trim->itemIndex(item) : 0;
    return true;
}

MxVideoModelItem* TrimEntry::sourceItem() const
{
    return m_sourceItem;
}

MxTrimItem* TrimEntry::editedTrim() const
{
    return m_editedTrim;
}

bool TrimEntry::isMerged() const
{
    return m_editedTrim && m_editedTrim->isMerged();
}

QList<TrimPiece> TrimEntry::pieces() const
{
    if (!m_editedTrim) {
        TrimPiece piece = pieceOf(m_inputCopy);
        piece.picture = placeholder();
        return {piece};
    }

    QList<TrimPiece> pieces;
    for (MxVideoModelItem* segment : m_editedTrim->childItems()) {
        TrimPiece piece = pieceOf(*segment->input());
        piece.sourceSegment = segment;
        piece.picture = segment->thumbnail();
        piece.isRealFrame = true;
        pieces << piece;
    }
    return pieces;
}

QImage TrimEntry::placeholder() const
{
    if (!hasVideo())
        return MxVideoModel::imgThumbAudioImage();
    return m_sourceItem ? m_sourceItem->thumbnail() : MxVideoModel::imgThumbVideoImage();
}

bool TrimEntry::differsFrom(const QList<TrimPiece>& pieces, bool merge) const
{
    // The source segment is compared too, so swapping two segments with equal times counts as a
    // change. Pictures do not count.
    const auto isSame = [](const TrimPiece& first, const TrimPiece& second) {
        return first.start == second.start && first.end == second.end && first.sourceSegment == second.sourceSegment;
    };
    const QList<TrimPiece> stored = this->pieces();
    return merge != isMerged() || !std::equal(stored.begin(), stored.end(), pieces.begin(), pieces.end(), isSame);
}

// The caller owns the result. If any segment fails, the answer is null and the half-built trim is
// destroyed.
std::unique_ptr<MxTrimItem> TrimEntry::buildTrim(const QList<TrimPiece>& pieces, bool merge,
                                                 const QModelIndex& profileIndex) const
{
    const MxVideoModelItem* entry = m_editedTrim ? m_editedTrim.data() : m_sourceItem.data();
    if (!entry)
        return nullptr;

    auto trim = std::make_unique<MxTrimItem>(entry->model());
    // True only if the trim was merged before and stays so.
    const bool keepOutput = merge && isMerged();
    const bool filled = m_editedTrim ? trim->initFromTrim(m_editedTrim, merge, keepOutput, profileIndex)
                                     : trim->initFromSource(m_sourceItem, merge, profileIndex);
    if (!filled)
        return nullptr;
    trim->setThumbnail(merge ? MxVideoModel::imgThumbTrimMergeImage() : MxVideoModel::imgThumbTrimImage());
    trim->setDecorationThumbnail(merge ? MxVideoModel::imgThumbTrimMergeImageSmall()
                                       : MxVideoModel::imgThumbTrimImageSmall());

    for (const TrimPiece& piece : pieces) {
        if (!appendSegment(*trim, piece, profileIndex))
            return nullptr;
    }
    return trim;
}

TrimPiece TrimEntry::pieceOf(const CIInput& input) const
{
    // An input without a trim length counts as long as its source, also when it starts later. A cut within one whole
    // second is held by the second that it starts in, unless that runs past the end of the source.
    const int start = int(input.trimStart);
    // With a MinimumLength of 1 and a total of 60, a cut from 4.2 to 4.7 becomes 4 to 5. One that
    // starts at 60.2 has no room after it and becomes 59 to 60.
    int end = std::min(int(input.trimStart + input.effectiveLength()), totalLength());
    if (end - start < TrimPiece::MinimumLength)
        end = std::min(start + TrimPiece::MinimumLength, totalLength());
    return {.start = std::max(0, std::min(start, end - TrimPiece::MinimumLength)), .end = end};
}

// If a source of 60.7 seconds has a totalLength() of 60, a piece ending at 60 gets 60.7 as its
// end, so the last 0.7 seconds are not lost; an end of 45 stays 45.
bool TrimEntry::appendSegment(MxTrimItem& trim, const TrimPiece& piece, const QModelIndex& profileIndex) const
{
    // The last whole second is as far as the user can go, so it stands for the very end of the source.
    const double end = piece.end == totalLength() ? m_inputCopy.sourceDuration() : piece.end;

    auto segment = std::make_unique<MxTrimMediaItem>(trim.model(), &trim);
    segment->setParentItem(&trim);
    bool filled = false;
    if (auto* oldSegment = qobject_cast<MxTrimMediaItem*>(piece.sourceSegment)) {
        // The first call asks the new trim, the second the loaded entry; neither may be merged.
        const bool keepOwnOutput = !trim.isMerged() && !isMerged();
        filled = segment->initFromSegment(oldSegment, piece.start, end, keepOwnOutput, profileIndex);
    } else if (m_editedTrim) {
        // A row added while editing a trim has no old segment, so it starts from the new trim,
        // which buildTrim has filled by then.
        filled = segment->initFromTrim(&trim, piece.start, end, profileIndex);
    } else {
        filled = segment->initFromSource(m_sourceItem, piece.start, end, profileIndex);
    }
    if (!filled)
        return false;

    setPictures(*segment, piece);
    trim.appendItem(segment.release());
    return true;
}

void TrimEntry::setPictures(MxVideoModelItem& segment, const TrimPiece& piece) const
{
    // This check must come first, because pieces marks stored segments as real frames even when
    // there is no video.
    if (!hasVideo()) {
        segment.setThumbnail(MxVideoModel::imgThumbAudioImage());
        segment.setDecorationThumbnail(MxVideoModel::imgThumbAudioImageSmall());
    } else if (piece.isRealFrame) {
        segment.setThumbnail(piece.picture);
        segment.setDecorationThumbnail(piece.picture);
    } else {
        // The piece's own picture is only a placeholder here, so it is not stored.
        segment.setThumbnail(MxVideoModel::imgThumbVideoImage());
        segment.setDecorationThumbnail(MxVideoModel::imgThumbVideoImageSmall());
    }
}
