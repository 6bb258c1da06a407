#pragma once

#include "Framework/FrameworkExport.h"

#include <QVariant>

// The user's stored settings and working folders. Usable from any thread.
class MX_FRAMEWORK_EXPORT KvSettings
{
public:
    static KvSettings* instance();

    // Keys are a group, a slash and a name.
    QVariant applicationParam(const QString& key, const QVariant& defaultValue = {}) const;
    void setApplicationParam(const QString& key, const QVariant& value);

    // These two folders are made when they are missing.
    QString snapshotDir() const;
    QString outputTempDir() const;

    // Where the engine looks for encoder preset files.
    QString ffpresetDir() const;
    // A format name of QImage::save().
    QString snapshotFormat() const;

private:
    KvSettings() = default;
};
