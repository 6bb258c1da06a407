#pragma once

#include "MxProfile/MxProfileItem.h"

#include <QList>

// A copy of the profile for each combination of its video and audio codec variants; the audio codec changes fastest.
// Where it lists no variants the codec is left empty, to the container's default.
QList<MxProfileItem> profileVariants(const MxProfileItem& profile);
