#pragma once

#include "FfmpegWrapper/pipeline/PictureLayout.h"

#include <QString>

class CIInput;

// The one picture pipeline. Preview and conversion both run the graph made here, so what is previewed is what is
// written.
namespace Pipeline {

// A text subtitle stream. FFmpeg reads the whole file each time a graph is built, so a caller that builds often does
// well to name a small copy of the stream.
struct TextSubtitles
{
    QString path;           // Empty for none.
    int position = 0;       // Among the subtitle streams of that file.
    double clockOffset = 0; // Seconds to add to a frame's timestamp to get the timestamp in that file.
};

struct PictureRequest
{
    OutputFrame frame;
    // When not empty, the frame is made at this size: a cheap, scaled likeness of the full picture.
    QSize renderSize;
    TextSubtitles textSubtitles;
    // A filter that sets the frame rate, or empty. It comes early, since behind an overlay it would drop the last
    // frame.
    QString rateFilter;

    // Names of the graph's open pads. Its inner pads are named after the output, so several graphs can be joined.
    QString videoPad = QStringLiteral("video"); // Decoded frames as displayed: the file's own rotation is applied.
    QString bitmapSubtitlePad;                  // Transparent canvases of any size; empty for no such pad.
    QString outputPad = QStringLiteral("picture");
};

// The filter graph that applies every picture edit of an input that has video. The request, not the input's stream
// choice, says which subtitles are burnt in. The pictures have outputSize(), in whatever pixel format is asked of them.
// Deinterlacing holds one frame back, so end the input to get a single picture out.
QString pictureGraph(const CIInput& input, const PictureRequest& request);

// The size of the frame, or the render size; doubled one way by a full side-by-side or top-and-bottom output.
QSize outputSize(const CIInput& input, const PictureRequest& request);

// Marks pictures as having the pixels of that frame.
QString pixelAspectFilter(const OutputFrame& frame);

} // namespace Pipeline
