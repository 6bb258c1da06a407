/*
 * Each query returns a constant, so the codec name passed in has no effect.
 */
#include "FfmpegWrapper/FfmpegWrapper.h"

bool FfmpegWrapper::isCUDASystemSupported()
{
    return false;
}

int FfmpegWrapper::CUDType()
{
    return 0;
}

bool FfmpegWrapper::isATISystemSupported()
{
    return false;
}

bool FfmpegWrapper::isCPVideoCodecExist(const QString&)
{
    return false;
}
