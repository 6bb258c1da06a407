#pragma once

#include "MxProfile/MxProfileExport.h"

#include <QStringList>

// The file extensions that are taken as sources. Never changes, so any thread may ask it.
class MX_PROFILE_EXPORT MxFileInputFilter
{
public:
    // The usual video, audio and CUE sheet extensions.
    MxFileInputFilter();
    explicit MxFileInputFilter(QStringList extensions);

    // The suffix comes without its dot, in either letter case.
    bool isInputFileExtSupported(const QString& suffix) const;
    QStringList extensions() const { return m_extensions; }

private:
    QStringList m_extensions;
};
