/*
 * Keeps the rows of a scrollable list in two places, m_pieces and m_layout. Inserting, removing
 * and moving a row change both in step, so that an index means the same row in either. A row
 * reports clicks by signals, which lead to setCurrentItem; that takes the mark from the old row,
 * gives it to the new one, tells listeners and scrolls. Removing or moving a row renumbers the
 * titles, while inserting one leaves the other titles alone.
 */
#include "MxVideoEditor/editors/MxTrimPieceListView.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void markCurrent(MxTrimPieceWidget* piece, bool current)
{
    if (!piece)
        return;
    piece->setEditMode(current);
    piece->setProperty("currentSel", current ? QStringLiteral("1") : QString());
}

} // namespace

MxTrimPieceListView::MxTrimPieceListView(QWidget* parent)
    : QScrollArea(parent)
    , m_layout(new QVBoxLayout)
{
    m_layout->setContentsMargins({});
    m_layout->setSpacing(0);
    m_layout->addStretch(1);

    auto* content = new QFrame;
    content->setObjectName("smsListContent");
    content->setLayout(m_layout);
    setWidget(content);
    setWidgetResizable(true);
    // setWidget turns this on for the widget that it is given, so it can only be turned off
    // afterwards.
    content->setAutoFillBackground(false);
}

// Overlapping segments count in full: 0 to 10 and 5 to 15 give 20 seconds, not 15.
int MxTrimPieceListView::totalDuration() const
{
    int seconds = 0;
    for (const MxTrimPieceWidget* piece : m_pieces)
        seconds += piece->trimEnd() - piece->trimStart();
    return seconds;
}

void MxTrimPieceListView::setCurrentItem(MxTrimPieceWidget* piece)
{
    if (piece == m_current)
        return;
    markCurrent(m_current, false);
    m_current = piece;
    markCurrent(m_current, true);
    // Rules that select by a property are only applied again when a style sheet is set, even one that says nothing.
    setStyleSheet("foo{}");

    emit currentItemChanged(m_current);
    ensurePieceVisible(m_current);
}

MxTrimPieceWidget* MxTrimPieceListView::appendPiece(int total, int start, int end, int minLength,
                                                    MxVideoModelItem* sourceSegment)
{
    return insertPiece(count(), titleAt(count()), total, start, end, minLength, sourceSegment);
}

MxTrimPieceWidget* MxTrimPieceListView::insertPiece(int index, const QString& title, int total, int start, int end,
                                                    int minLength, MxVideoModelItem* sourceSegment)
{
    auto* piece = new MxTrimPieceWidget(widget());
    piece->initPiece(title, total, start, end, minLength, sourceSegment);
    connect(piece, &MxTrimPieceWidget::itemClicked, this, &MxTrimPieceListView::procItemClicked);
    connect(piece, &MxTrimPieceWidget::btnClicked, this, &MxTrimPieceListView::onPieceBtnClicked);

    // The stretch is the layout's last entry, so an index from 0 to count() is the same place here
    // and in m_pieces.
    m_layout->insertWidget(index, piece);
    m_pieces.insert(index, piece);
    piece->show();
    return piece;
}

bool MxTrimPieceListView::removePiece(MxTrimPieceWidget* piece, bool selectNeighbour)
{
    const int index = indexOf(piece);
    if (index < 0)
        return false;
    m_layout->removeWidget(piece);
    m_pieces.removeAt(index);

    // count() is one less by now. Of three rows, removing index 0 selects the row that takes its
    // place, and removing index 2 selects index 1. Removing the only row asks for index -1, for
    // which itemAt gives null, so no row is current.
    if (selectNeighbour)
        setCurrentItem(itemAt(index < count() ? index : index - 1));
    else if (piece == m_current)
        setCurrentItem(nullptr);
    updatePieceTitles();

    // The click or the key that removes a row is still being handled by one of the row's own widgets.
    piece->disconnect(this);
    piece->hide();
    piece->deleteLater();
    return true;
}

void MxTrimPieceListView::updatePieceTitles()
{
    for (int index = 0; index < count(); ++index)
        m_pieces[index]->setTitle(titleAt(index));
}

void MxTrimPieceListView::setPieceButtonsLocked(bool locked)
{
    for (MxTrimPieceWidget* piece : pieces())
        piece->updateButtonState(locked, this);
}

void MxTrimPieceListView::ensurePieceVisible(MxTrimPieceWidget* piece)
{
    if (!contains(piece))
        return;
    // A row that was added just now has no place, and the scroll bar no room for it, until both layouts have run.
    m_layout->activate();
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layoutRequest);

    // The bottom edge comes first and the top edge last, so that a row taller than the view ends
    // up showing its top.
    ensureVisible(0, piece->y() + piece->height(), 0, 0);
    ensureVisible(0, piece->y(), 0, 0);
}

void MxTrimPieceListView::procItemClicked(MxTrimPieceWidget* piece)
{
    setCurrentItem(piece);
}

void MxTrimPieceListView::onPieceBtnClicked(MxTrimPieceWidget* piece, int button)
{
    if (!contains(piece))
        return;
    setCurrentItem(piece);
    if (button == MxTrimPieceWidget::RemoveButton) {
        removePiece(piece, true);
        emit itemRemoved();
    } else if (button == MxTrimPieceWidget::UpButton) {
        movePieceUp(piece);
    } else if (button == MxTrimPieceWidget::DownButton) {
        movePieceDown(piece);
    }
    // A move or a removal changes which rows are first, last or alone, so every row works out its
    // buttons anew.
    setPieceButtonsLocked(false);
}

void MxTrimPieceListView::procEnsureMoveItemVisible()
{
    ensurePieceVisible(m_movedPiece);
    m_movedPiece.clear();
}

QString MxTrimPieceListView::titleAt(int index)
{
    return tr("Segment %1").arg(index + 1);
}

bool MxTrimPieceListView::movePiece(MxTrimPieceWidget* piece, int step)
{
    const int index = indexOf(piece);
    if (index < 0 || !itemAt(index + step))
        return false;
    m_pieces.move(index, index + step);
    // With the row taken out first, index + step is its final place: A, B, C with A going down
    // becomes B, C and then B, A, C.
    m_layout->removeWidget(piece);
    m_layout->insertWidget(index + step, piece);
    updatePieceTitles();

    m_movedPiece = piece;
    QTimer::singleShot(1, this, &MxTrimPieceListView::procEnsureMoveItemVisible);
    return true;
}
