/*
 * Completes a profile from the source and output of an entry, and compares codec names for the
 * CUDA and ATI queries.
 */
#include "MxProfile/MxProfileItem.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"

MxProfileModelItem::~MxProfileModelItem() = default;

MxProfileItem::Type MxProfileItem::type() const
{
    return Type_Profile;
}

bool MxProfileItem::adjustByOutput(const CIInput* input, const COOutput* output)
{
    if (!input || !output)
        return false;
    if (audioOnly || output->isAudioOnly())
        return true;

    // One open side is enough to take over both and the aspect: 1280x0 becomes the output's size,
    // say 1920x1080.
    if (width == 0 || height == 0) {
        width = output->width;
        height = output->height;
        aspectNum = output->aspectNum;
        aspectDen = output->aspectDen;
    }
    // A 3D type set in the profile wins; otherwise depth and swap come along with the source's
    // type.
    if (output3DType == Type3D::Off && input->output3DType() != Type3D::Off) {
        output3DType = input->video3D.outputType;
        depth3D = input->video3D.depth;
        swapLeftRight = input->video3D.swapLeftRight;
    }
    return true;
}

bool MxProfileItem::isCUDASupportVideoCodec(const QString& codec) const
{
    return !audioOnly && (codec == "libx264" || codec == "libx265");
}

bool MxProfileItem::isATISupportVideoCodec(const QString& codec) const
{
    return !audioOnly && codec == "libx264";
}
