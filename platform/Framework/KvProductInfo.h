#pragma once

#include "Framework/FrameworkExport.h"

#include <QString>

// The product parameters: those of resources/product.ini, unless the host replaces them. Usable from any thread.
class MX_FRAMEWORK_EXPORT KvProductInfo
{
public:
    static QString productName() { return extendParam("productName"); }
    static QString supportUrl() { return extendParam("supportUrl"); }

    static QString extendParam(const QString& key, const QString& defaultValue = {});
    static bool isSwitchOn(const QString& key) { return extendParam(key).toInt() == 1; }
    // Holds until the process ends.
    static void setExtendParam(const QString& key, const QString& value);
};
