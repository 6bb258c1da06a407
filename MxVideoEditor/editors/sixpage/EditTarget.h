#pragma once

#include <optional>

class MxVideoModelItem;
struct COOutput;

// What the six-page editor works on when it is given a row.
struct EditTarget
{
    MxVideoModelItem* source; // The row itself, or one part of a row that joins several; it has an input.
    const COOutput* output;
    int childIndex; // The row of that part, else -1.
};

// A child index that is out of range stands for the first part, of a merged row the first one with video.
std::optional<EditTarget> resolveEditTarget(MxVideoModelItem* item, int childIndex);
