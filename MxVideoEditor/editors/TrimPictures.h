#pragma once

#include <QImage>
#include <QPointer>

class MxTrimPieceListView;
class MxTrimPieceWidget;

// Gives the rows of the segment list the frame at their start, out of frames that the preview has rendered anyway.
class TrimPictures
{
public:
    explicit TrimPictures(const MxTrimPieceListView* list);

    // Each answers whether the row got its frame: from another row with the same start, or from the last one shown.
    bool copyFromOtherRow(MxTrimPieceWidget* piece) const;
    bool copyFromCache(MxTrimPieceWidget* piece) const;

    // One row at a time waits for a frame to come by. Anything that is not a row of the list is ignored.
    void waitForFrame(const void* piece);
    void addFrame(const QImage& frame, double seconds);

private:
    const MxTrimPieceListView* m_list;
    QPointer<MxTrimPieceWidget> m_pendingThumbnailPiece;
    QImage m_frameCache;
    double m_frameCacheTime = -1;
};
