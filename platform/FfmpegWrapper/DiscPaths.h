#pragma once

#include "FfmpegWrapper/EngineExport.h"

#include <QString>

// A disc's folders and files show in upper or in lower case, depending on how it was mounted or copied.
namespace DiscPaths {

// The entry at a relative path such as "BDMV/STREAM" below the root, spelt as it is there. Empty when there is none.
MX_ENGINE_EXPORT QString find(const QString& root, const QString& relativePath);

// A Blu-ray disc's "BDMV/STREAM", or else its "BDAV/STREAM". Empty when it has neither.
MX_ENGINE_EXPORT QString blurayStreamFolder(const QString& root);

// That of the number in the STREAM folder. Empty when there is none.
MX_ENGINE_EXPORT QString blurayStreamFile(const QString& root, int number);

} // namespace DiscPaths
