/*
 * Converts decoded frames of varying formats to interleaved 16-bit stereo at the device's rate,
 * keeping one context for as long as the format stays the same.
 */
#include "FfmpegWrapper/preview/Resampler.h"

#include <algorithm>
#include <array>

namespace Preview {
namespace {

Engine::AvPtr<SwrContext> makeContext(const AVFrame& frame)
{
    AVChannelLayout stereo = {};
    av_channel_layout_default(&stereo, 2);
    // A shallow copy: the frame goes on owning its channel map, so the copy must not be freed.
    AVChannelLayout layout = frame.ch_layout;
    if (layout.order != AV_CHANNEL_ORDER_NATIVE)
        av_channel_layout_default(&layout, frame.ch_layout.nb_channels);

    SwrContext* made = nullptr;
    swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, SoundDevice::SampleRate, &layout,
                        AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    Engine::AvPtr<SwrContext> context(made);
    // By default each speaker would get mono sound at half its power.
    constexpr std::array MonoGains = {1.0, 1.0};
    // The matrix has to be set before swr_init().
    if (context && layout.nb_channels == 1)
        swr_set_matrix(made, MonoGains.data(), 1);
    return context && swr_init(made) >= 0 ? std::move(context) : nullptr;
}

} // namespace

std::vector<StereoSample> Resampler::convert(const AVFrame& frame)
{
    const std::tuple format(frame.format, frame.sample_rate, frame.ch_layout.nb_channels);
    if (format != m_format) {
        // Remembered even if no context can be made, so a format that fails is not tried again for
        // each frame.
        m_format = format;
        m_context = makeContext(frame);
    }
    if (!m_context)
        return {};

    // An upper bound, or negative on error. The count that swr_convert() returns is per channel,
    // so it is also the number of stereo samples to keep.
    std::vector<StereoSample> samples(std::max(0, swr_get_out_samples(m_context.get(), frame.nb_samples)));
    auto* bytes = reinterpret_cast<uint8_t*>(samples.data());
    const int count = swr_convert(m_context.get(), &bytes, int(samples.size()),
                                  const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    samples.resize(std::max(0, count));
    return samples;
}

} // namespace Preview
