/*
 * Plays a queue of stereo samples through SDL. The player's thread fills the queue and SDL's audio
 * thread empties it block by block through fill(), both under m_mutex. A separate lock for the
 * whole process guards opening and closing.
 */
#include "FfmpegWrapper/preview/SoundDevice.h"

#include "FfmpegWrapper/CIEffects.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace Preview {
namespace {

constexpr int BlockLength = 1024;

// SDL counts its users and lists its devices without a lock of its own.
std::mutex sdlMutex;

qint16 amplified(qint16 sample, qint64 volume)
{
    using Limits = std::numeric_limits<qint16>;
    // Multiplied in 64 bits and then clamped: at twice the full volume, 20000 becomes 32767 and
    // does not wrap around to a negative value.
    return qint16(std::clamp<qint64>(sample * volume / CIEffectA::FullVolume, Limits::min(), Limits::max()));
}

} // namespace

std::unique_ptr<SoundDevice> SoundDevice::open(const std::atomic<int>& volume)
{
    std::unique_ptr<SoundDevice> device(new SoundDevice(volume));
    // SDL keeps an error text for each thread, and frees it by itself only on threads of its own.
    SDL_TLSCleanup();
    // A device that did not open is destroyed here, which also gives back the audio subsystem.
    return device->m_id != 0 ? std::move(device) : nullptr;
}

SoundDevice::SoundDevice(const std::atomic<int>& volume)
    : m_volume(volume)
{
    const std::scoped_lock lock(sdlMutex);
    // SDL would otherwise swallow the host's SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_hasDriver)
        return;

    SDL_AudioSpec format = {};
    format.freq = SampleRate;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = BlockLength;
    format.userdata = this;
    format.callback = [](void* self, Uint8* bytes, int size) {
        static_cast<SoundDevice*>(self)->fill({reinterpret_cast<StereoSample*>(bytes), size / sizeof(StereoSample)});
    };
    m_id = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    // SDL opens a device paused. From here on fill() may run on SDL's thread.
    if (m_id != 0)
        SDL_PauseAudioDevice(m_id, SDL_FALSE);
}

SoundDevice::~SoundDevice()
{
    const std::scoped_lock lock(sdlMutex);
    // Closing waits for a callback that is still running, so the queue outlives its last use.
    // Holding m_mutex here would block that callback for good.
    if (m_id != 0)
        SDL_CloseAudioDevice(m_id);
    if (m_hasDriver)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::enqueue(std::span<const StereoSample> samples)
{
    const std::scoped_lock lock(m_mutex);
    m_queue.insert(m_queue.end(), samples.begin(), samples.end());
}

void SoundDevice::clear()
{
    const std::scoped_lock lock(m_mutex);
    // The block that SDL already has is still heard.
    m_queue.clear();
}

std::optional<double> SoundDevice::delay() const
{
    const std::scoped_lock lock(m_mutex);
    if (m_queue.empty())
        return std::nullopt;
    // One block is added for what SDL has taken but not yet played: 22976 queued samples give 0.5
    // seconds.
    return double(m_queue.size() + BlockLength) / SampleRate;
}

void SoundDevice::fill(std::span<StereoSample> block)
{
    const std::scoped_lock lock(m_mutex);
    // Read once, so that a whole block has the same volume.
    const int volume = m_volume;
    const auto taken = m_queue.begin() + qsizetype(std::min(block.size(), m_queue.size()));
    const auto filled = std::transform(m_queue.begin(), taken, block.begin(), [volume](StereoSample sample) {
        return StereoSample{amplified(sample.left, volume), amplified(sample.right, volume)};
    });
    // The rest of the block must be written too, or SDL would play what the buffer happens to
    // hold.
    std::fill(filled, block.end(), StereoSample());
    m_queue.erase(m_queue.begin(), taken);
}

} // namespace Preview
