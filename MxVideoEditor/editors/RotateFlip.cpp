/*
 * Works out each step on a vector instead of on angles and flips: the record is turned into its
 * vector, the vector is moved, and a search finds a record for the result.
 */
#include "MxVideoEditor/editors/RotateFlip.h"

#include "FfmpegWrapper/CIEffects.h"

namespace {

void flipVector(QPoint* vector, int flip)
{
    if (flip == Flip::Horizontal)
        vector->rx() *= -1;
    else if (flip == Flip::Vertical)
        vector->ry() *= -1;
}

QPoint vectorOf(const CIRotateAndFlip& record)
{
    QPoint vector;
    RotateFlip::orientationVector(&record, &vector);
    return vector;
}

bool mirror(CIRotateAndFlip* record, int flip)
{
    QPoint vector = vectorOf(*record);
    flipVector(&vector, flip);
    return RotateFlip::fromOrientationVector(record, &vector);
}

} // namespace

namespace RotateFlip {

QPoint* rotateVector(QPoint* vector, int angle)
{
    // The added 4 makes negative angles work: -90 gives -1, then 3 quarter turns.
    const int quarterTurns = (angle / 90 % 4 + 4) % 4;
    for (int turn = 0; turn < quarterTurns; ++turn)
        *vector = {vector->y(), -vector->x()};
    return vector;
}

// With order set the turn comes before the flip, otherwise after it.
bool orientationVector(const CIRotateAndFlip* record, QPoint* vector)
{
    *vector = referenceVector;
    if (!record->order)
        flipVector(vector, record->flip);
    rotateVector(vector, record->angle);
    if (record->order)
        flipVector(vector, record->flip);
    return true;
}

bool fromOrientationVector(CIRotateAndFlip* record, const QPoint* vector)
{
    // Twelve combinations cover eight orientations, so the sequence decides. The vector (-1, 2)
    // fits a horizontal flip at 0 and a vertical one at 180; the former is found first.
    for (const int angle : {0, 90, 180, 270}) {
        for (const int flip : {Flip::None, Flip::Horizontal, Flip::Vertical}) {
            *record = {angle, flip, true};
            if (vectorOf(*record) == *vector)
                return true;
        }
    }
    *record = {};
    return false;
}

bool flipHorizontal(CIRotateAndFlip* record)
{
    return mirror(record, Flip::Horizontal);
}

bool flipVertical(CIRotateAndFlip* record)
{
    return mirror(record, Flip::Vertical);
}

bool rotateBy(CIRotateAndFlip* record, int angle)
{
    QPoint vector = vectorOf(*record);
    return fromOrientationVector(record, rotateVector(&vector, angle));
}

} // namespace RotateFlip
