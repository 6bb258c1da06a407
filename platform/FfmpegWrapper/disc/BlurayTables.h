#pragma once

#include "FfmpegWrapper/disc/Programme.h"

// The playlists of a Blu-ray disc. A root is the folder that holds BDMV. Callable from any thread.
namespace Engine {

// Of the first angle. Nothing when the playlist, or the table of one of its clips, cannot be read.
std::optional<Programme> readBlurayPlaylist(const QString& root, int number);

// Also forgets the playlists remembered so far.
void setBlurayPlaylistsRemembered(bool remembered);

bool hasBlurayIndex(const QString& root);
// A recorder's disc, with BDAV in the place of BDMV. Its tables are of another kind, so its stream files have to speak
// for themselves.
bool isBlurayRecording(const QString& root);

} // namespace Engine
