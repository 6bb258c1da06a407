#pragma once

#include "FfmpegWrapper/pipeline/PictureGraph.h"
#include "FfmpegWrapper/source/Demuxer.h"

#include <optional>

namespace Engine {

// The canvas on which a decoder's bitmap subtitles are painted: its own size, or that of the picture.
QSize canvasSizeOf(const AVCodecContext& decoder, const QSize& picture);

// The size in which the script that a text subtitle's decoder makes gives its places and fonts.
QSize scriptSizeOf(const AVCodecContext& decoder);

// Whether a rectangle of a bitmap subtitle is shown.
bool isShown(const AVSubtitleRect& rect, bool forcedOnly);

// Where the shown rectangles of a subtitle paint, in fractions of the canvas; empty when they paint nothing.
QRectF placeOf(const AVSubtitle& subtitle, const QSize& canvas, bool forcedOnly);

// The captions of a bitmap subtitle stream that show from a position of the source on, for that long or to its end.
// Their starts count from that position; the first may have begun before it. Nothing when the stream cannot be read.
// This reads the source over that stretch.
std::optional<std::vector<Pipeline::BitmapCaption>> captionsOf(const MediaSource& source, const AVSubtitleInfo& stream,
                                                               const AVVideoInfo& video, double start,
                                                               std::optional<double> length, bool forcedOnly,
                                                               const Interrupt& interrupt);

} // namespace Engine
