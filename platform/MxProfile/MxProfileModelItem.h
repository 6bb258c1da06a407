#pragma once

#include <QString>

// A row of the profile model.
class MxProfileModelItem
{
public:
    // A row of this type is an MxProfileItem.
    enum Type { Type_Profile = 2 };

    virtual ~MxProfileModelItem() = default;
    virtual Type type() const = 0;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

private:
    QString m_name;
};
