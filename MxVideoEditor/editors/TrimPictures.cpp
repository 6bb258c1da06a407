/*
 * Holds a reduced copy of the last frame handed over and gives it to list rows that start at that
 * moment. A row without a picture can be noted as waiting, and each new frame is tried on it. The
 * note is dropped once the row has its picture or has left the list.
 */
#include "MxVideoEditor/editors/TrimPictures.h"

#include "MxVideoEditor/editors/MxTrimPieceListView.h"

namespace {

constexpr QSize PictureSize(160, 120);
// The frame on show at a whole second may have begun a little before it.
constexpr double EarlyFrameTolerance = 0.2;

} // namespace

TrimPictures::TrimPictures(const MxTrimPieceListView* list)
    : m_list(list)
{}

bool TrimPictures::copyFromOtherRow(MxTrimPieceWidget* piece) const
{
    for (const MxTrimPieceWidget* other : m_list->pieces()) {
        if (other != piece && other->isRealFrame() && other->trimStart() == piece->trimStart()) {
            piece->setThumbnail(other->thumbnail(), true);
            return true;
        }
    }
    return false;
}

bool TrimPictures::copyFromCache(MxTrimPieceWidget* piece) const
{
    // A row that starts at 10 s takes a frame from 9.9 s or 10.9 s, but not one from 9.7 s or 11
    // s.
    const double sinceStart = m_frameCacheTime - piece->trimStart();
    if (m_frameCache.isNull() || sinceStart < -EarlyFrameTolerance || sinceStart >= 1)
        return false;
    piece->setThumbnail(m_frameCache, true);
    return true;
}

void TrimPictures::waitForFrame(const void* piece)
{
    if (m_list->contains(piece))
        m_pendingThumbnailPiece = m_list->itemAt(m_list->indexOf(piece));
}

void TrimPictures::addFrame(const QImage& frame, double seconds)
{
    m_frameCache = frame.scaled(PictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_frameCacheTime = seconds;
    if (!m_list->contains(m_pendingThumbnailPiece) || copyFromCache(m_pendingThumbnailPiece))
        m_pendingThumbnailPiece.clear();
}
