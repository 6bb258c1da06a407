#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"

#include <QImage>

#include <memory>

namespace Engine {

class Demuxer;

// A frame from near the beginning of the first video stream, as it is displayed, centred on black in a picture of that
// size. Null when no frame can be decoded.
QImage takeThumbnail(std::unique_ptr<Demuxer> demuxer, const AVFileMediaInfo& info, const QSize& size);

} // namespace Engine
