#pragma once

// The crop page's choices that the engine's record has no place for.
struct MxCropHelper
{
    enum AspectRatioMode : int { Original = 0, CropArea = 1, Ratio16To9 = 2, Ratio4To3 = 3 };

    bool m_keepAspectRatio = true;
    int m_aspectRatioMode = Original;

    bool operator==(const MxCropHelper&) const = default;
};
