#pragma once

#include "FfmpegWrapper/source/FrameReader.h"

#include <optional>
#include <utility>

namespace Preview {

// The video frame that is on show, and the one after it, which is decoded only when asked for. Their positions count
// from the beginning of the source.
class FrameCursor
{
public:
    explicit FrameCursor(std::unique_ptr<Engine::FrameReader> reader)
        : m_reader(std::move(reader))
    {}

    const Engine::FrameReader& reader() const { return *m_reader; }

    // Empty before the first seek, and after one that found nothing.
    const Engine::TimedFrame& current() const { return m_current; }

    // Empty at the end.
    const Engine::TimedFrame& following()
    {
        if (!m_following)
            m_following = m_reader->next();
        return *m_following;
    }

    void advance()
    {
        if (following())
            m_current = *std::exchange(m_following, std::nullopt);
    }

    void seek(double position)
    {
        m_following.reset();
        m_reader->seek(position);
        m_current = m_reader->next();
    }

private:
    std::unique_ptr<Engine::FrameReader> m_reader;
    Engine::TimedFrame m_current;
    std::optional<Engine::TimedFrame> m_following;
};

} // namespace Preview
