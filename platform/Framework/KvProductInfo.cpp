/*
 * Keeps the product parameters in one hash, filled from the ini resource on first use. Reads and
 * writes take the same mutex, since a write may rehash the table under a reader.
 */
#include "Framework/KvProductInfo.h"

#include <QHash>
#include <QMutex>
#include <QSettings>

namespace {

QBasicMutex parametersMutex;

QHash<QString, QString>& parameters()
{
    static QHash<QString, QString> values = [] {
        const QSettings file(":/framework/product.ini", QSettings::IniFormat);
        QHash<QString, QString> shipped;
        // A key in a section other than General comes back as "section/name" and must be asked for
        // by that whole name.
        for (const QString& key : file.allKeys())
            shipped.insert(key, file.value(key).toString());
        return shipped;
    }();
    return values;
}

} // namespace

QString KvProductInfo::extendParam(const QString& key, const QString& defaultValue)
{
    const QMutexLocker lock(&parametersMutex);
    return parameters().value(key, defaultValue);
}

void KvProductInfo::setExtendParam(const QString& key, const QString& value)
{
    const QMutexLocker lock(&parametersMutex);
    parameters().insert(key, value);
}
