#pragma once

#include "FfmpegWrapper/CIInput.h"

#include <QImage>
#include <QModelIndex>
#include <QPointer>

#include <memory>

class MxTrimItem;
class MxVideoModelItem;

// A segment as the trim dialog knows it, in whole seconds.
struct TrimPiece
{
    static constexpr int MinimumLength = 1;

    int start = 0;
    int end = 0;
    MxVideoModelItem* sourceSegment = nullptr; // The segment of the edited trim that this one continues, if any.
    QImage picture = {};
    bool isRealFrame = false;
};

// The entry of the list that the trim dialog works on: either a row that is cut anew or a trim that is edited. Reads
// the entry as pieces, and makes the trim row that other pieces stand for.
class TrimEntry
{
public:
    // False, with nothing loaded, when the index gives no row with a source.
    bool load(const QModelIndex& index);
    bool isLoaded() const { return m_inputCopy.GetMainInput() != nullptr; }

    // Also null once the row has been deleted.
    MxVideoModelItem* sourceItem() const;
    MxTrimItem* editedTrim() const;

    const CIInput& input() const { return m_inputCopy; }
    bool hasVideo() const { return m_inputCopy.GetFirstEnabledVideoInfo() != nullptr; }
    int totalLength() const { return int(m_inputCopy.sourceDuration()); }
    bool isMerged() const;
    QList<TrimPiece> pieces() const;
    // The place of the segment whose index was loaded, else 0.
    int initialPiece() const { return m_initialPiece; }
    // For a piece that has no frame of its own yet.
    QImage placeholder() const;

    bool differsFrom(const QList<TrimPiece>& pieces, bool merge) const;
    // Null when the entry is gone.
    std::unique_ptr<MxTrimItem> buildTrim(const QList<TrimPiece>& pieces, bool merge,
                                          const QModelIndex& profileIndex) const;

private:
    TrimPiece pieceOf(const CIInput& input) const;
    bool appendSegment(MxTrimItem& trim, const TrimPiece& piece, const QModelIndex& profileIndex) const;
    void setPictures(MxVideoModelItem& segment, const TrimPiece& piece) const;

    QPointer<MxVideoModelItem> m_sourceItem;
    QPointer<MxTrimItem> m_editedTrim;
    CIInput m_inputCopy;
    int m_initialPiece = 0;
};
