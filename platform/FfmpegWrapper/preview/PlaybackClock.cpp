#include "FfmpegWrapper/preview/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace Preview {
namespace {

// Seconds. A device takes its samples in blocks, and following each of those steps would make the picture judder.
constexpr double ToleratedDrift = 0.04;

} // namespace

void PlaybackClock::reset(double position)
{
    const std::scoped_lock lock(m_mutex);
    m_setAt.reset();
    m_setTo = position;
    m_heldAt = position;
}

void PlaybackClock::start()
{
    const std::scoped_lock lock(m_mutex);
    m_setAt = Time::now();
}

double PlaybackClock::now() const
{
    const std::scoped_lock lock(m_mutex);
    return std::max(m_heldAt, unheld());
}

void PlaybackClock::follow(double heard)
{
    const std::scoped_lock lock(m_mutex);
    const double position = unheld();
    if (std::abs(position - heard) <= ToleratedDrift)
        return;
    m_heldAt = std::max(m_heldAt, position);
    m_setAt = Time::now();
    m_setTo = heard;
}

double PlaybackClock::unheld() const
{
    return m_setAt ? m_setTo + std::chrono::duration<double>(Time::now() - *m_setAt).count() : m_setTo;
}

} // namespace Preview
