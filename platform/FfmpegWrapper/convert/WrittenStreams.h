#pragma once

#include "FfmpegWrapper/source/Demuxer.h"

namespace Engine {

// The kinds of stream that a file holds packets of, as a player that reads it would find them, and whether that player
// can decode them.
struct WrittenStreams
{
    // Reads the file that a muxer of that name has written until a packet of each kind has come, which in an
    // interleaved file is near its start, or to its end. Each picture and sound stream that shows a packet is decoded
    // from its first packets on, by a decoder opened with the parameters that the file holds. Nothing is found where
    // the file cannot be read.
    static WrittenStreams of(const QString& path, const QString& muxer, const WrittenStreams& sought,
                             const Interrupt& interrupt);

    bool covers(const WrittenStreams& other) const { return (picture || !other.picture) && (sound || !other.sound); }

    bool picture = false;
    bool sound = false;
    // A stream of that kind whose decoder refused the file's parameters, failed on one of its first packets or gave
    // nothing for them.
    bool undecodablePicture = false;
    bool undecodableSound = false;
};

} // namespace Engine
