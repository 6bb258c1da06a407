#pragma once

#include "Framework/FrameworkExport.h"

#include <QString>

// Questions about optical discs. The path is the folder that holds VIDEO_TS or BDMV.
class MX_FRAMEWORK_EXPORT KvFileUtils
{
public:
    // The path lies on a mounted disc or disc image.
    static bool isCDDriver(const QString& path);
    static bool isDVDDiscInDriver(const QString& path);
    static bool isBDDiscInDriver(const QString& path);
    // The label of the disc mounted at the path; empty for an ordinary folder.
    static QString getCDVolumeName(const QString& path);
};
