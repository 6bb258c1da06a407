#pragma once

#include "MxVideoEditor/editors/MxTrimPieceWidget.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

// The segment list of the trim dialog. It owns its rows; their order is the order of the segments, which may overlap.
// The current row shows its time editors, and has the property "currentSel" set to "1" for the style sheet.
class MxTrimPieceListView : public QScrollArea
{
    Q_OBJECT

public:
    explicit MxTrimPieceListView(QWidget* parent = nullptr);

    const QList<MxTrimPieceWidget*>& pieces() const { return m_pieces; }
    int count() const { return int(m_pieces.size()); }
    MxTrimPieceWidget* itemAt(int index) const { return m_pieces.value(index); }
    // Only the address is compared, so these may be asked about a row that is long gone.
    int indexOf(const void* piece) const { return int(m_pieces.indexOf(piece)); }
    bool contains(const void* piece) const { return indexOf(piece) >= 0; }
    int totalDuration() const;

    void setCurrentItem(MxTrimPieceWidget* piece);

    MxTrimPieceWidget* appendPiece(int total, int start, int end, int minLength, MxVideoModelItem* sourceSegment);
    MxTrimPieceWidget* insertPiece(int index, const QString& title, int total, int start, int end, int minLength,
                                   MxVideoModelItem* sourceSegment);
    // These answer false, and change nothing, for a row that is not in the list or cannot go that way.
    bool removePiece(MxTrimPieceWidget* piece, bool selectNeighbour);
    bool movePieceUp(MxTrimPieceWidget* piece) { return movePiece(piece, -1); }
    bool movePieceDown(MxTrimPieceWidget* piece) { return movePiece(piece, 1); }

    void updatePieceTitles();
    void retranslateUi() { updatePieceTitles(); }
    void setPieceButtonsLocked(bool locked);
    void ensurePieceVisible(MxTrimPieceWidget* piece);

signals:
    void currentItemChanged(MxTrimPieceWidget* piece);
    // The user removed a row with its button.
    void itemRemoved();

private slots:
    void procItemClicked(MxTrimPieceWidget* piece);
    void onPieceBtnClicked(MxTrimPieceWidget* piece, int button);
    void procEnsureMoveItemVisible();

private:
    static QString titleAt(int index);
    bool movePiece(MxTrimPieceWidget* piece, int step);

    QVBoxLayout* m_layout; // The rows, then a stretch.
    QList<MxTrimPieceWidget*> m_pieces;
    MxTrimPieceWidget* m_current = nullptr;
    QPointer<MxTrimPieceWidget> m_movedPiece;
};
