#pragma once

#include "draw/Picture.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

Q_DECLARE_METATYPE(ovantis::slider::PicturePtr)

namespace ovantis::slider {

// The host's store of a control's properties: its stored window layout.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    virtual QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const = 0;
    // A store may leave out a value equal to its default; an invalid default means none.
    virtual void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) = 0;
};

// A property bag in memory that leaves out values equal to their defaults and remembers
// the order of the writes.
class MemoryPropertyBag : public PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const override
    {
        return values.contains(name) ? values.value(name) : defaultValue;
    }
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) override
    {
        writeOrder << name;
        if (defaultValue.isValid() && value == defaultValue)
            values.remove(name);
        else
            values.insert(name, value);
    }

    QVariantMap values;
    QStringList writeOrder;
};

} // namespace ovantis::slider
