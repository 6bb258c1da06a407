#pragma once

#include "FfmpegWrapper/preview/SoundDevice.h"
#include "FfmpegWrapper/source/FrameReader.h"

#include <atomic>
#include <thread>

class CIInput;

namespace Preview {

class PlaybackClock;

// Plays the chosen audio stream of an input on a thread of its own, so that slow pictures do not tear the sound, and
// keeps the clock in step with what is heard. Without a device the stream is read all the same, to learn where it ends.
class SoundPlayer
{
public:
    // Null when no stream is chosen, or it cannot be read. Nothing after the end position is played.
    static std::unique_ptr<SoundPlayer> open(const CIInput& input, double end, PlaybackClock& clock,
                                             const Engine::Interrupt& interrupt);

    // Only while stopped. Starts the clock once the sound is ready, which can take a while with some devices.
    void start(double position);
    // The clock is left alone once this has returned.
    void stop();
    // Callable from any thread.
    void setVolume(int volume) { m_volume = volume; }
    // Where the sound ends; infinite until reading has got there.
    double knownEnd() const { return m_knownEnd; }

private:
    SoundPlayer(std::unique_ptr<Engine::FrameReader> reader, double startOffset, double end, PlaybackClock& clock);

    void play(const std::stop_token& stop, double position);
    bool write(const std::stop_token& stop, std::span<const StereoSample> samples);
    bool waitForClock(const std::stop_token& stop, double position);

    const std::unique_ptr<Engine::FrameReader> m_reader;
    const double m_startOffset;
    const double m_end;
    PlaybackClock& m_clock;
    std::atomic<int> m_volume = 0;
    std::atomic<double> m_knownEnd = 0;

    bool m_deviceTried = false;
    std::unique_ptr<SoundDevice> m_device;
    double m_writtenUpTo = 0;
    std::jthread m_thread;
};

} // namespace Preview
