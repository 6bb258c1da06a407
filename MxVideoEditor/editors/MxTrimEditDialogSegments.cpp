// The trim dialog's edits of its segments.

#include "MxVideoEditor/MxTrimEditDialog.h"
#include "ui_MxTrimEditDialog.h"

#include "MxVideoEditor/editors/TrimEntry.h"
#include "MxVideoEditor/editors/TrimPictures.h"
#include "MxVideoEditor/editors/TrimPreview.h"
#include "MxVideoEditor/model/TimeText.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// For a segment from 10 to 30, positions 5 and 20 are accepted, but not 10, which would change
// nothing, nor 30, which would leave no length. No segment gives false, so callers need no null
// check of their own.
bool canStartAt(const MxTrimPieceWidget* piece, int position)
{
    return piece && position < piece->trimEnd() && position != piece->trimStart();
}

bool canEndAt(const MxTrimPieceWidget* piece, int position)
{
    // The mirror image: for 10 to 30, positions 20 and 35 are accepted, but neither 10 nor 30.
    return piece && position > piece->trimStart() && position != piece->trimEnd();
}

bool canSplitAt(const MxTrimPieceWidget* piece, int position)
{
    // Both tests together leave only positions strictly inside, so 11 to 29 for a segment from 10
    // to 30 in whole numbers.
    return canStartAt(piece, position) && canEndAt(piece, position);
}

} // namespace

void MxTrimEditDialog::connectSegments()
{
    using Self = MxTrimEditDialog;
    // The signals of single rows are not connected here. onCurrentItemChanged() connects those of
    // the current row and moves them along with the selection.
    connect(m_ui->frmTrimPieceList, &MxTrimPieceListView::currentItemChanged, this, &Self::onCurrentItemChanged);
    connect(m_ui->frmTrimPieceList, &MxTrimPieceListView::itemRemoved, this, &Self::onItemRemoved);
    connect(m_ui->btnTrimStart, &QToolButton::clicked, this, &Self::onBtnTrimStartClicked);
    connect(m_ui->btnTrimEnd, &QToolButton::clicked, this, &Self::onBtnTrimEndClicked);
    connect(m_ui->btnPieceNew2, &QToolButton::clicked, this, &Self::onBtnPieceNewClicked);
    connect(m_ui->btnPieceSplit, &QToolButton::clicked, this, &Self::onBtnPieceSplitClicked);
    connect(m_ui->trimSeekingBar, &KvTrimSeekingBar::trimStartChanged, this, &Self::onTrimSeekingBarTrimStartChanged);
    connect(m_ui->trimSeekingBar, &KvTrimSeekingBar::trimEndChanged, this, &Self::onTrimSeekingBarTrimEndChanged);
}

void MxTrimEditDialog::keyPressEvent(QKeyEvent* event)
{
    MxTrimPieceListView* list = m_ui->frmTrimPieceList;
    // Delete is handled here and not passed on, even when it has no effect. The last segment
    // stays, and nothing is removed while a section plays or a close is pending.
    if (event->key() != Qt::Key_Delete)
        KvDialogBase::keyPressEvent(event);
    else if (!m_isPlayingSection && !m_isClosePending && list->count() > 1)
        list->removePiece(m_currentPiece, true);
}

void MxTrimEditDialog::onCurrentItemChanged(MxTrimPieceWidget* piece)
{
    // Only the current row may drive the bar and the preview, so the old one is cut off before the
    // new one is connected.
    if (m_currentPiece)
        m_currentPiece->disconnect(this);
    // The end of the section is read from m_currentPiece, so playing on would measure the old
    // section against the new row.
    if (m_isPlayingSection)
        m_preview->stop();
    m_currentPiece = piece;
    // With no row selected there is no range to show; the bar and the labels keep their last
    // values.
    if (!piece)
        return;

    connect(piece, &MxTrimPieceWidget::trimStartChanged, this, &MxTrimEditDialog::onCurSelPieceWdgTrimStartChanged);
    connect(piece, &MxTrimPieceWidget::trimEndChanged, this, &MxTrimEditDialog::onCurSelPieceWdgTrimEndChanged);
    showCurrentRange(m_preview->position());
    updatePieceCtrlButtonState();
}

void MxTrimEditDialog::onItemRemoved()
{
    updatePiecesInfo();
}

void MxTrimEditDialog::onBtnTrimStartClicked()
{
    const int position = m_preview->position();
    if (!canStartAt(m_currentPiece, position))
        return;
    // The preview already stands at the new start, so only the range is refreshed. It seeks only
    // if findPicture() finds no frame for the row.
    m_currentPiece->onTrimStartChanged(position);
    showCurrentRange(position);
    findPicture(m_currentPiece);
}

void MxTrimEditDialog::onBtnTrimEndClicked()
{
    const int position = m_preview->position();
    if (!canEndAt(m_currentPiece, position))
        return;
    // No picture is looked for, because a row's picture belongs to its start.
    m_currentPiece->onTrimEndChanged(position);
    showCurrentRange(position);
}

void MxTrimEditDialog::onTrimSeekingBarTrimStartChanged(int start)
{
    if (!m_currentPiece)
        return;
    m_currentPiece->onTrimStartChanged(start);
    // Called directly after the row has taken the value, so a drag on the bar has the same effect
    // as an edit in the row.
    onCurSelPieceWdgTrimStartChanged(start);
}

void MxTrimEditDialog::onTrimSeekingBarTrimEndChanged(int end)
{
    if (!m_currentPiece)
        return;
    m_currentPiece->onTrimEndChanged(end);
    onCurSelPieceWdgTrimEndChanged(end);
}

void MxTrimEditDialog::onCurSelPieceWdgTrimStartChanged(int start)
{
    showCurrentRange(start);
    // The preview goes to the new start in both cases. The row is named in the seek only when it
    // still needs a picture, which is so when there is video and no other row could supply the
    // frame.
    if (!m_entry->hasVideo() || m_pictures->copyFromOtherRow(m_currentPiece))
        m_preview->seek(start);
    else
        requestPicture(m_currentPiece);
}

void MxTrimEditDialog::onCurSelPieceWdgTrimEndChanged(int end)
{
    showCurrentRange(end);
    m_preview->seek(end);
}

void MxTrimEditDialog::onBtnPieceNewClicked()
{
    if (m_entry->isLoaded() && !m_isPlayingSection)
        createNewPieceImpl(m_preview->position());
}

void MxTrimEditDialog::onBtnPieceSplitClicked()
{
    const int position = m_preview->position();
    if (m_isPlayingSection || !canSplitAt(m_currentPiece, position))
        return;
    // The current row is cut first, because createNewPieceImpl() makes the new row the current
    // one.
    m_currentPiece->onTrimEndChanged(position);
    createNewPieceImpl(position);
}

void MxTrimEditDialog::createNewPieceImpl(int position)
{
    // A segment without length would stand for the whole source.
    const int total = m_entry->totalLength();
    // Keeps at least the minimum length before the end. With a total of 120 and a minimum of 1,
    // position 120 becomes 119. The outer max gives 0 when the source is shorter than the minimum.
    const int start = std::max(0, std::min(position, total - TrimPiece::MinimumLength));

    MxTrimPieceWidget* piece =
        m_ui->frmTrimPieceList->appendPiece(total, start, total, TrimPiece::MinimumLength, nullptr);
    // Marked as not a real frame, so that it is not taken for the picture of this start.
    // findPicture() may replace it at once.
    piece->setThumbnail(m_entry->placeholder(), false);
    findPicture(piece);
    m_ui->frmTrimPieceList->setCurrentItem(piece);
}

// Moves the preview only when the frame is not to be had otherwise.
void MxTrimEditDialog::findPicture(MxTrimPieceWidget* piece)
{
    // Tries the cheap ways first, from left to right: another row, then the cached frames, and
    // only then a seek.
    if (m_entry->hasVideo() && !m_pictures->copyFromOtherRow(piece) && !m_pictures->copyFromCache(piece))
        requestPicture(piece);
}

void MxTrimEditDialog::requestPicture(MxTrimPieceWidget* piece)
{
    // The old picture stays until the frame arrives, but must not be passed on as the one of the new start.
    piece->setThumbnail(piece->thumbnail(), false);
    // The picture arrives later: onSeekDone() gets the row back as the cookie, and
    // onGotOutputOriginal() delivers the frame.
    m_preview->seek(piece->trimStart(), piece);
}

// Needs a current row; the callers have checked for one or were called by it. The position is
// passed in because a seek just requested may not have moved the preview yet.
void MxTrimEditDialog::showCurrentRange(int position)
{
    m_ui->trimSeekingBar->setTrimStartEnd(m_currentPiece->trimStart(), m_currentPiece->trimEnd(),
                                          TrimPiece::MinimumLength);
    updateBtnTrimStartEndState(position);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

void MxTrimEditDialog::updateBtnTrimStartEndState(int position)
{
    m_ui->btnTrimStart->setEnabled(canStartAt(m_currentPiece, position));
    m_ui->btnTrimEnd->setEnabled(canEndAt(m_currentPiece, position));
    // Only splitting is locked while a section plays; the start and end can still be set.
    m_ui->btnPieceSplit->setEnabled(!m_isPlayingSection && canSplitAt(m_currentPiece, position));
}

void MxTrimEditDialog::updatePieceCtrlButtonState()
{
    m_ui->btnPieceNew2->setEnabled(!m_isPlayingSection);
    m_ui->frmTrimPieceList->setPieceButtonsLocked(m_isPlayingSection);
}

void MxTrimEditDialog::updateTrimRangeLabel()
{
    m_ui->labelTrimStart->setText(clockText(m_currentPiece->trimStart()));
    m_ui->labelTrimEnd->setText(clockText(m_currentPiece->trimEnd()));
}

void MxTrimEditDialog::updatePiecesInfo()
{
    const MxTrimPieceListView* list = m_ui->frmTrimPieceList;
    // Uses only the list and no current row, so it can also run after a removal or a change of
    // language.
    m_ui->labelPiecesInfo->setText(
        tr("%1 Segment(s) / Total Duration %2").arg(list->count()).arg(durationText(list->totalDuration())));
}
