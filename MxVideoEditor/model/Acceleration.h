#pragma once

#include <QString>

class MxProfileItem;

// The engine option that turns hardware encoding on for a codec; empty when no encoder in use serves it. The frame rate
// is that of the result, in frames per 1000 seconds.
QString accelerationOption(const MxProfileItem& profile, const QString& videoCodec, int frameRate);
