#pragma once

#include "FfmpegWrapper/disc/BlurayDisc.h"
#include "FfmpegWrapper/disc/DvdDisc.h"
#include "FfmpegWrapper/disc/ReaderProtocol.h"

// What the reading program reports of a disc's tables. Reading marks the stream corrupt where a length is out of
// bounds, and reserves nothing for a list before its items have come.
namespace Engine {

QDataStream& operator<<(QDataStream& stream, const DvdTitle& title);
QDataStream& operator>>(QDataStream& stream, DvdTitle& title);

QDataStream& operator<<(QDataStream& stream, const BlurayDisc::Playlist& playlist);
QDataStream& operator>>(QDataStream& stream, BlurayDisc::Playlist& playlist);

} // namespace Engine
