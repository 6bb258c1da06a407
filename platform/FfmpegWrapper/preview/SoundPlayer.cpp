/*
 * Decodes the sound of an input on a thread of its own and queues it a little ahead of the
 * playback clock. The thread fills gaps with silence, cuts the sound at both ends of the range and
 * keeps correcting the clock by what the device has played. Without a device it goes through the
 * same steps at the clock's own pace.
 */
#include "FfmpegWrapper/preview/SoundPlayer.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/preview/PlaybackClock.h"
#include "FfmpegWrapper/preview/Resampler.h"

#include <algorithm>
#include <utility>

namespace Preview {
namespace {

// In seconds: how far decoding runs ahead of the clock, and the rounding of timestamps that is not yet a gap.
constexpr double Lead = 0.5;
constexpr double ShortestGap = 0.05;
constexpr std::chrono::milliseconds PollInterval(10);

size_t samplesIn(double seconds)
{
    return size_t(qRound64(std::max(0.0, seconds) * SoundDevice::SampleRate));
}

} // namespace

std::unique_ptr<SoundPlayer> SoundPlayer::open(const CIInput& input, double end, PlaybackClock& clock,
                                               const Engine::Interrupt& interrupt)
{
    const CIStream* stream = input.GetAudioStream(input.enabledAudioStream());
    if (!stream)
        return nullptr;
    // The sound may come from another file than the main input, so that file's start offset
    // applies.
    const CIInputFile& file = input.files()[stream->file];
    const auto source = Engine::MediaSource::resolve(file, interrupt);
    auto reader = source ? Engine::FrameReader::open(*source, *input.GetFirstEnabledAudioInfo(), interrupt) : nullptr;
    if (!reader)
        return nullptr;

    std::unique_ptr<SoundPlayer> player(new SoundPlayer(std::move(reader), file.startOffset, end, clock));
    player->setVolume(input.effectA.volume);
    return player;
}

SoundPlayer::SoundPlayer(std::unique_ptr<Engine::FrameReader> reader, double startOffset, double end,
                         PlaybackClock& clock)
    : m_reader(std::move(reader))
    , m_startOffset(startOffset)
    , m_end(end)
    , m_clock(clock)
{}

void SoundPlayer::start(double position)
{
    m_knownEnd = qInf();
    // An earlier run must have been stopped: the new thread begins before this assignment joins
    // the old one, and both would use the reader.
    m_thread = std::jthread([this, position](const std::stop_token& stop) { play(stop, position); });
}

void SoundPlayer::stop()
{
    // Requests the stop and joins. Only then is the queue cleared, as the thread could otherwise
    // add to it again.
    m_thread = {};
    if (m_device)
        m_device->clear();
}

void SoundPlayer::play(const std::stop_token& stop, double position)
{
    // Not before the first play: a preview that only shows stills has no need of the device.
    if (!std::exchange(m_deviceTried, true))
        m_device = SoundDevice::open(m_volume);

    m_writtenUpTo = position;
    m_reader->seek(m_startOffset + position);
    // Started last, so that the time spent on opening the device and seeking does not count as
    // played.
    m_clock.start();

    Resampler resampler;
    while (const Engine::TimedFrame next = m_reader->next()) {
        const double start = next.position - m_startOffset;
        bool goesOn = true;
        // Silence goes out in pieces of at most Lead, so a gap of 1.2 seconds becomes 0.5, 0.5 and
        // 0.2, and a stop can come between them.
        while (goesOn && start - m_writtenUpTo > ShortestGap)
            goesOn = write(stop, std::vector<StereoSample>(samplesIn(std::min(start - m_writtenUpTo, Lead))));

        const std::vector<StereoSample> samples = resampler.convert(*next.frame);
        // A seek may land before the position. Until something is written, what lies before it is
        // cut: a frame at 9.98 loses 960 samples for a position of 10, and a frame wholly before
        // it is dropped.
        const size_t early = m_writtenUpTo == position ? std::min(samplesIn(position - start), samples.size()) : 0;
        if (!goesOn || !write(stop, std::span(samples).subspan(early)))
            break;
    }
    m_knownEnd = m_writtenUpTo;
    // Keeps the clock following the device while the queue plays out.
    waitForClock(stop, m_writtenUpTo);
}

// Answers whether more is wanted.
bool SoundPlayer::write(const std::stop_token& stop, std::span<const StereoSample> samples)
{
    if (!waitForClock(stop, m_writtenUpTo - Lead))
        return false;

    const double length = double(samples.size()) / SoundDevice::SampleRate;
    const bool isLast = m_writtenUpTo + length >= m_end;
    // With the end at 20 and sound written up to 19.99, only 480 more samples are queued.
    if (m_device)
        m_device->enqueue(isLast ? samples.first(std::min(samplesIn(m_end - m_writtenUpTo), samples.size())) : samples);
    m_writtenUpTo = std::min(m_writtenUpTo + length, m_end);
    return !isLast;
}

// False when stopped meanwhile.
bool SoundPlayer::waitForClock(const std::stop_token& stop, double position)
{
    while (!stop.stop_requested()) {
        // What is heard now is what was written less what is still queued: 12 less 0.5 is 11.5.
        // With an empty queue the clock runs on uncorrected.
        if (const std::optional<double> delay = m_device ? m_device->delay() : std::nullopt)
            m_clock.follow(m_writtenUpTo - *delay);
        if (m_clock.now() >= position)
            return true;
        std::this_thread::sleep_for(PollInterval);
    }
    return false;
}

} // namespace Preview
