#pragma once

class CIInput;

namespace Preview {

// The part of an input that is played, in seconds from its start offset.
struct PlayRange
{
    explicit PlayRange(const CIInput& input);

    // Seeks may leave the trim range, as when an editor moves its ends, but not the source.
    double clampedToSource(double position) const;
    // Whether streams that run out there are missing a part that probing had found.
    bool isCutShortAt(double position) const;

    // The ends are infinite when only playing can tell them.
    double sourceEnd;
    double start;
    double end;
    double expectedEnd; // Of the chosen streams; 0 when nothing is sure.
};

} // namespace Preview
