#pragma once

#include "FfmpegWrapper/preview/SoundDevice.h"
#include "FfmpegWrapper/source/AvTypes.h"

#include <tuple>
#include <vector>

namespace Preview {

// Turns decoded sound into the samples that the device plays. The format may change from one frame to the next.
class Resampler
{
public:
    // Empty for a frame that cannot be converted.
    std::vector<StereoSample> convert(const AVFrame& frame);

private:
    Engine::AvPtr<SwrContext> m_context;
    std::tuple<int, int, int> m_format; // Sample format, sample rate and channels.
};

} // namespace Preview
