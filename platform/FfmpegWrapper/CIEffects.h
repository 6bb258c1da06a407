#pragma once

#include "FfmpegWrapper/FixedText.h"

#include <QRect>

// The blocks of settings inside a CIInput. Each is neutral as constructed, and takes effect when it is not neutral.

struct CIEffectV
{
    double brightness = 0; // All four from -100 to 100.
    double contrast = 0;
    double hue = 0;
    double saturation = 0;
    int deinterlace = 0;

    bool operator==(const CIEffectV&) const = default;
};

struct CIEffectA
{
    static constexpr int FullVolume = 256;

    int volume = FullVolume;

    bool operator==(const CIEffectA&) const = default;
};

// The subtitle choice, as handed to a running preview.
struct CIEffectS
{
    int stream = -1; // Position in the input's subtitle list; -1 for none.
    bool forcedOnly = false;
};

// How the cropped picture is fitted into the output frame.
namespace ZoomMode {
enum : int { Full = 0, Letterbox = 1, PanAndScan = 4, Medium = 5 };
}

// The rectangle is in pixels of the source frame; an empty one means the whole frame.
struct CICropAndZoom
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int zoomMode = ZoomMode::Letterbox;

    QRect rect() const { return {x, y, width, height}; }
    void setRect(const QRect& rect) { rect.getRect(&x, &y, &width, &height); }

    bool operator==(const CICropAndZoom&) const = default;
};

// The rectangle is in pixels of the output frame (of the source's frame when the output keeps the source's size).
struct AVWaterMark
{
    FixedText<256> file;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int transparency = 50; // Percent; 0 is opaque.

    QRect rect() const { return {x, y, width, height}; }
    void setRect(const QRect& rect) { rect.getRect(&x, &y, &width, &height); }

    bool operator==(const AVWaterMark&) const = default;
};

namespace Type3D {
enum : int {
    Off = 0,
    SideBySide = 1, // Twice the width of the output frame.
    SideBySideHalf = 2,
    TopBottom = 3, // Twice its height.
    TopBottomHalf = 4,
    FirstAnaglyph = 10,
    RedCyanFullColor = 12,
    LastAnaglyph = 19,
    StereoSource = 4097, // Only as an input type.
};
}

struct AVVideo3D
{
    int inputType = Type3D::Off;
    int outputType = Type3D::Off; // Takes effect only with InputControl::Output3D.
    int depth = 0;
    int swapLeftRight = 0;

    bool operator==(const AVVideo3D&) const = default;
};

namespace Flip {
enum : int { None = 0, Horizontal = 1, Vertical = 2 };
}

struct CIRotateAndFlip
{
    int angle = 0; // Degrees, clockwise.
    int flip = Flip::None;
    bool order = true; // True: rotate, then flip. False: flip, then rotate.

    bool operator==(const CIRotateAndFlip&) const = default;
};

struct CIEnhance
{
    int quality = 0;
    int brightness = 0;
    int removeNoise = 0;
    int deshake = 0;

    bool operator==(const CIEnhance&) const = default;
};

// Bits of CIInput::GetInputControl(). The engine only looks at Output3D.
namespace InputControl {
enum : int {
    Crop = 0x08,
    Watermark = 0x10,
    Output3D = 0x20,
    Effects = 0x42,
    AllEdits = Crop | Watermark | Output3D | Effects,
};
}
