#pragma once

#include "FfmpegWrapper/EngineExport.h"

#include <QString>

// What this engine can do beyond FFmpeg's own software codecs: it drives no hardware encoder and loads no plug-in
// codec.
class MX_ENGINE_EXPORT FfmpegWrapper
{
public:
    static bool isCUDASystemSupported();
    static int CUDType();
    static bool isATISystemSupported();
    static bool isCPVideoCodecExist(const QString& codecName);
};
