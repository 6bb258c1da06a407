#pragma once

#include "FfmpegWrapper/source/Demuxer.h"

#include <optional>

// How long a source really is, whatever it states.
namespace Engine {

// Reads all of the stream. 0 when that cannot be done.
double measureDuration(const MediaSource& source, const AVStreamInfo& measured, const Interrupt& interrupt = {});

// Whether any of the streams lasts until the position. This reads only near it.
bool hasDataUpTo(const MediaSource& source, const AVFileMediaInfo& info, double position,
                 const Interrupt& interrupt = {});

// Whether the stream has a packet of data that lies at least in part from the start on, and before the end when there
// is one. This reads only from the start on. A source that cannot be opened is taken to hold data.
bool holdsDataBetween(const MediaSource& source, const AVStreamInfo& stream, double start, std::optional<double> end,
                      const Interrupt& interrupt = {});

} // namespace Engine
