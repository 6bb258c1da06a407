#pragma once

#include <chrono>
#include <mutex>
#include <optional>

namespace Preview {

// The position, in seconds, that should be seen and heard now. It runs at the speed of real time, and the sound device
// corrects it when there is one. Callable from any thread.
class PlaybackClock
{
public:
    // Stands still there until start().
    void reset(double position);
    void start();
    // Never goes back between two resets.
    double now() const;
    // A clock that is ahead stands still until the sound has caught up.
    void follow(double heard);

private:
    using Time = std::chrono::steady_clock;

    double unheld() const;

    mutable std::mutex m_mutex;
    std::optional<Time::time_point> m_setAt;
    double m_setTo = 0;
    double m_heldAt = 0;
};

} // namespace Preview
