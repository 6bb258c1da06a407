#pragma once

#include <QString>

struct AVStream;

namespace Engine {

// How a stream asks for its frames to be shown: turned first, then mirrored left to right. The ffmpeg program does so
// by itself; frames decoded in this process are as they were stored.
struct Orientation
{
    static Orientation of(const AVStream& stream);

    bool swapsSides() const { return quarterTurns % 2 != 0; }
    // A filter chain that does it; "null" when there is nothing to do.
    QString filter() const;

    int quarterTurns = 0; // Clockwise, from 0 to 3.
    bool mirrored = false;
};

} // namespace Engine
