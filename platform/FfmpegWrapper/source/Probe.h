#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"

namespace Engine {

class Demuxer;

// Describes a source that has just been opened. Streams that lack a size or a sample rate are left out.
// It may select the first stream described, and read from it.
AVFileMediaInfo describe(Demuxer& demuxer);

} // namespace Engine
