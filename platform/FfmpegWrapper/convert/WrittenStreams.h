#pragma once

#include "FfmpegWrapper/source/Demuxer.h"

namespace Engine {

// The kinds of stream that a file holds packets of, as a player that reads it would find them, and whether that player
// can decode them.
struct WrittenStreams
{
    // Reads the file that a muxer of that name has written until a packet of each kind has come, which in an
    // interleaved file is near its start, or to its end. Each picture and sound stream that shows a packet is decoded
    // from its first packets on, by a decoder opened with the parameters that the file holds, and its codec is
    // compared with the one sought, as the container labels it. Nothing is found where the file cannot be read.
    static WrittenStreams of(const QString& path, const QString& muxer, const WrittenStreams& sought,
                             const Interrupt& interrupt);

    bool covers(const WrittenStreams& other) const { return (picture || !other.picture) && (sound || !other.sound); }

    bool picture = false;
    bool sound = false;
    // The codecs that the streams of each kind are sought in; none where any will do.
    AVCodecID pictureCodec = AV_CODEC_ID_NONE;
    AVCodecID soundCodec = AV_CODEC_ID_NONE;
    // A stream of that kind that the container labels as another codec than the one sought, and that a player which
    // trusts the label would take for what it is not. The label is read as the container gives it, before a parser
    // has looked at the packets and corrected it for this reader alone.
    bool mislabelledPicture = false;
    bool mislabelledSound = false;
    // A stream of that kind whose decoder refused the file's parameters, failed on one of its first packets or gave
    // nothing for them.
    bool undecodablePicture = false;
    bool undecodableSound = false;
};

} // namespace Engine
