#pragma once

// How a DVD is read. In the parser mode its titles are listed by number, in the other two the longest comes first.
namespace DVDLoadingMode {
enum : int { Navigator = 1, Parser = 2, Deep = 3 };
}

// What the row of a Blu-ray disc lists.
namespace BDListingMode {
enum : int { None = -1, StreamFiles = 0, Playlists = 1 };
}
