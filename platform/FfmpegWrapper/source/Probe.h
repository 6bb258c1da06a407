#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"

namespace Engine {

class Demuxer;

// Describes a source that has just been opened. Streams that lack a size or a sample rate are left out.
AVFileMediaInfo describe(const Demuxer& demuxer);

} // namespace Engine
