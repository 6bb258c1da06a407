#pragma once

#include "MxProfile/MxProfileExport.h"
#include "MxProfile/MxProfileModelItem.h"

class CIInput;
struct COOutput;

// The settings of one output profile; a plain value. A zero or an empty codec name keeps the source's value or the
// container's default.
class MX_PROFILE_EXPORT MxProfileItem : public MxProfileModelItem
{
public:
    Type type() const override;

    // Settles what the profile leaves open, its frame size and its 3D output, the way one entry has it.
    bool adjustByOutput(const CIInput* input, const COOutput* output);

    bool isCUDASupportVideoCodec(const QString& codec) const;
    bool isATISupportVideoCodec(const QString& codec) const;

    QString extension; // With its dot.
    QString formatName;
    bool audioOnly = false;

    int output3DType = 0;
    int depth3D = 0;
    bool swapLeftRight = false;

    QString videoCodec;
    int width = 0;
    int height = 0;
    int frameRate = -1;   // Frames per 1000 seconds; -1 keeps the source's rate.
    int videoBitRate = 0; // Bits per second.
    int aspectNum = 0;
    int aspectDen = 0;

    QString audioCodec;
    int sampleRate = 0;
    int audioBitRate = 0;
    int channels = 0;

    QString extraOptions;
    // Other codecs that suit the container, as in "libx264$H.264,libx265$H.265".
    QString videoCodecVariants;
    QString audioCodecVariants;
};
