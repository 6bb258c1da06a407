#pragma once

#include <QtGlobal>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace Preview {

// One sample of each channel.
struct StereoSample
{
    qint16 left = 0;
    qint16 right = 0;
};

// The system's sound output. It plays what has been queued, and silence when that runs out.
class SoundDevice
{
public:
    static constexpr int SampleRate = 48000;

    // Null when there is none. The volume is that of CIEffectA, and is read as the samples leave, so that a change is
    // heard at once.
    static std::unique_ptr<SoundDevice> open(const std::atomic<int>& volume);
    ~SoundDevice();

    void enqueue(std::span<const StereoSample> samples);
    void clear();
    // Seconds until the last queued sample is heard; nothing when the queue has run out.
    std::optional<double> delay() const;

private:
    explicit SoundDevice(const std::atomic<int>& volume);

    void fill(std::span<StereoSample> block);

    const std::atomic<int>& m_volume;
    bool m_hasDriver = false;
    quint32 m_id = 0;
    mutable std::mutex m_mutex;
    std::deque<StereoSample> m_queue;
};

} // namespace Preview
