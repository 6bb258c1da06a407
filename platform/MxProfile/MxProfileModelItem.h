#pragma once

#include "MxProfile/MxProfileExport.h"

#include <QString>

// A row of the profile model.
class MX_PROFILE_EXPORT MxProfileModelItem
{
public:
    // A row of this type is an MxProfileItem.
    enum Type { Type_Profile = 2 };

    // Out of line, so that the type's virtual table lies in this library alone.
    virtual ~MxProfileModelItem();
    virtual Type type() const = 0;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

private:
    QString m_name;
};
