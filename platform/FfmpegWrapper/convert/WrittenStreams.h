#pragma once

#include "FfmpegWrapper/source/Demuxer.h"

namespace Engine {

// The kinds of stream that a file holds packets of, as a player that reads it would find them.
struct WrittenStreams
{
    // Reads the file that a muxer of that name has written until a packet of each kind has come, which in an
    // interleaved file is near its start, or to its end. Nothing is found where it cannot be read.
    static WrittenStreams of(const QString& path, const QString& muxer, const WrittenStreams& sought,
                             const Interrupt& interrupt);

    bool covers(const WrittenStreams& other) const { return (picture || !other.picture) && (sound || !other.sound); }

    bool picture = false;
    bool sound = false;
};

} // namespace Engine
