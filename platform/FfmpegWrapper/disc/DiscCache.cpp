/*
 * Makes a root absolute and cleans it for use as a cache key, and holds tables current while each
 * disc present is.
 */
#include "FfmpegWrapper/disc/DiscCache.h"

#include "FfmpegWrapper/disc/BlurayDisc.h"
#include "FfmpegWrapper/disc/DiscTables.h"
#include "FfmpegWrapper/disc/DvdDisc.h"

#include <QDir>

namespace Engine {

QString discKey(const QString& root)
{
    return QDir::cleanPath(QFileInfo(root).absoluteFilePath());
}

bool DiscTables::isCurrent() const
{
    return (!dvd || dvd->isCurrent()) && (!bluray || bluray->isCurrent());
}

} // namespace Engine
