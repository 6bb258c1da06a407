#pragma once

#include <QString>

class CIInput;

// Which sources an output format cannot be made from.
namespace ProfileRules {

struct Format
{
    QString extension;
    QString formatName;
    int channels = 0;
    bool audioOnly = false;
};

// The same rules are worded a little differently on the two occasions.
enum class Occasion { ChoosingProfile, Converting };

// The reason, with "%1" for the name of the source; empty when the source suits the format.
QString refusal(const CIInput& input, const Format& format, Occasion occasion);

// Whether only a source stream with that very number of channels will do.
inline bool isSurround(int channels)
{
    return channels > 2;
}

} // namespace ProfileRules
