#pragma once

#include <QPoint>

struct CIRotateAndFlip;

// Combines quarter turns and mirrorings into one record.
//
// A picture can lie in eight ways, and each sends the reference vector somewhere else. A step moves that vector, and
// the first record that yields the moved vector is the result.
namespace RotateFlip {

inline constexpr QPoint referenceVector(1, 2);

// The angle is cut to whole quarter turns.
QPoint* rotateVector(QPoint* vector, int angle);
bool orientationVector(const CIRotateAndFlip* record, QPoint* vector);
// False, and a neutral record, for a vector that no orientation yields.
bool fromOrientationVector(CIRotateAndFlip* record, const QPoint* vector);

bool flipHorizontal(CIRotateAndFlip* record);
bool flipVertical(CIRotateAndFlip* record);
bool rotateBy(CIRotateAndFlip* record, int angle);

} // namespace RotateFlip
