/*
 * Chooses the hardware encoding option: CUDA is tried first, then ATI, and each needs system
 * support, the user's setting and the product's switch.
 */
#include "MxVideoEditor/model/Acceleration.h"

#include "FfmpegWrapper/FfmpegWrapper.h"
#include "Framework/KvProductInfo.h"
#include "Framework/KvSettings.h"
#include "MxProfile/MxProfileItem.h"

namespace {

constexpr int CUDATypeWithFlag = 3;
// In frames per 1000 seconds, so 23.976 frames a second just passes, while 15 a second, given as
// 15000, does not.
constexpr int MinimumATIFrameRate = 23976;

bool isTurnedOn(const QString& setting, const QString& productSwitch)
{
    return KvSettings::instance()->applicationParam(setting, true).toBool() && KvProductInfo::isSwitchOn(productSwitch);
}

} // namespace

QString accelerationOption(const MxProfileItem& profile, const QString& videoCodec, int frameRate)
{
    if (FfmpegWrapper::isCUDASystemSupported() && isTurnedOn("Conversion/CUDAEnabled", "showCUDAControls")) {
        // Once CUDA is in use it alone decides: for a codec it does not serve the answer is empty,
        // and ATI is not asked.
        if (!profile.isCUDASupportVideoCodec(videoCodec))
            return {};
        return FfmpegWrapper::CUDType() == CUDATypeWithFlag ? "-flags2 cudae" : "cuda2";
    }
    if (FfmpegWrapper::isATISystemSupported() && isTurnedOn("Conversion/ATIEnabled", "showATIControls")
        && profile.isATISupportVideoCodec(videoCodec) && frameRate >= MinimumATIFrameRate)
        return "-flags2 +atie";
    return {};
}
