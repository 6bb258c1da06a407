#pragma once

#include "FfmpegWrapper/pipeline/PictureLayout.h"
#include "FfmpegWrapper/pipeline/ScriptPlacing.h"

#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class CIInput;

// The one picture pipeline. Preview and conversion both run the graph made here, so what is previewed is what is
// written.
namespace Pipeline {

// The size in which a script gives its places and fonts when it names none.
constexpr QSize DefaultScriptSize(384, 288);

// A text subtitle stream. FFmpeg reads the whole file each time a graph is built, so a caller that builds often does
// well to name a small copy of the stream.
struct TextSubtitles
{
    QString path;           // Empty for none.
    int position = 0;       // Among the subtitle streams of that file.
    double clockOffset = 0; // Seconds to add to a frame's timestamp to get the timestamp in that file.
    // The size in which the script gives its places and fonts. Those without a size of their own have this one.
    QSize scriptSize = DefaultScriptSize;
};

// A bitmap subtitle: from when it shows, and where it lies on its canvas.
struct BitmapCaption
{
    double start = 0; // Seconds on the clock of the pictures.
    QRectF place;     // In fractions of the canvas's width and height.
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
    // In the order of their start. Only where keepsWholeUprightPicture() is false do they count: a caption that the
    // crop would cut away is moved into the picture, and a turned picture shows it upright at the same place.
    std::vector<BitmapCaption> bitmapCaptions;
};

// The filter graph that applies every picture edit of an input that has video. The request, not the input's stream
// choice, says which subtitles are burnt in. The pictures have outputSize(), in whatever pixel format is asked of them.
// Deinterlacing holds one frame back, so end the input to get a single picture out.
QString pictureGraph(const CIInput& input, const PictureRequest& request);

// How the text subtitles' script is laid on the picture that the request makes of the input.
ScriptPlacing scriptPlacing(const CIInput& input, const PictureRequest& request);

// The size of the frame, or the render size; doubled one way by a full side-by-side or top-and-bottom output.
QSize outputSize(const CIInput& input, const PictureRequest& request);

// Whether every frame shows the whole source without a quarter turn, so that a bitmap subtitle needs no moving.
bool keepsWholeUprightPicture(const CIInput& input);

// Whether every frame shows the whole source, neither turned nor flipped, so that the places that a text subtitle's
// script names hold as they are.
bool keepsScriptPlaces(const CIInput& input);

// Marks pictures as having the pixels of that frame.
QString pixelAspectFilter(const OutputFrame& frame);

} // namespace Pipeline
