/*
 * Reads and writes the user's settings in an ini file and works out the folders derived from them.
 * Each access opens a QSettings of its own through store(), and the KvSettings object holds no
 * data, so threads share no state here.
 */
#include "Framework/KvSettings.h"

#include "Framework/KvResourceMgr.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

// One object per use, since a QSettings must not be shared between threads.
QSettings store()
{
    // The braces build the object in the caller's place, as a QSettings can be neither copied nor
    // moved.
    return {QSettings::IniFormat, QSettings::UserScope, "MxVideoEditor", "settings"};
}

QString madeFolder(const QString& path)
{
    // mkpath() makes missing parents too and leaves an existing folder alone.
    QDir().mkpath(path);
    return path;
}

} // namespace

KvSettings* KvSettings::instance()
{
    static KvSettings settings;
    return &settings;
}

QVariant KvSettings::applicationParam(const QString& key, const QVariant& defaultValue) const
{
    return store().value(key, defaultValue);
}

void KvSettings::setApplicationParam(const QString& key, const QVariant& value)
{
    store().setValue(key, value);
}

QString KvSettings::snapshotDir() const
{
    const QString standard = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/Snapshots";
    return madeFolder(applicationParam("Snapshot/Folder", standard).toString());
}

QString KvSettings::outputTempDir() const
{
    return madeFolder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/MxVideoEditor");
}

QString KvSettings::ffpresetDir() const
{
    return KvResourceMgr::productDataDir() + "/presets";
}

QString KvSettings::snapshotFormat() const
{
    return applicationParam("Snapshot/Format", "PNG").toString();
}
