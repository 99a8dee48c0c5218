/*
 * Exposes TrackSlider to Qt's accessibility layer. The factory wraps each TrackSlider in an
 * interface that answers the name and value texts and the value interface from the slider's model,
 * and AnnounceSliderValue pushes value changes to an active screen reader.
 */
#include "AccessibleSlider.h"

#include "TrackSlider.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ovantis::slider {
namespace {

class AccessibleTrackSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleTrackSlider(TrackSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    // Without this branch Qt would not reach the value methods below.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: {
            const QString name = slider()->accessibleName();
            return name.isEmpty() ? slider()->toolTip() : name;
        }
        case QAccessible::Value:
            return QString::number(slider()->Model().Value());
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QVariant currentValue() const override { return slider()->Model().Value(); }
    void setCurrentValue(const QVariant& value) override
    {
        // A disabled slider ignores values set by the screen reader.
        if (slider()->isEnabled())
            slider()->setValueProperty(value.toDouble());
    }
    // Min and Max are put in order here because a stored layout may hold Min above Max: Min 10 and
    // Max 0 report the range 0 to 10.
    QVariant maximumValue() const override { return std::max(slider()->Model().Max(), slider()->Model().Min()); }
    QVariant minimumValue() const override { return std::min(slider()->Model().Max(), slider()->Model().Min()); }
    QVariant minimumStepSize() const override { return slider()->Model().SmallChange(); }

private:
    TrackSlider* slider() const { return static_cast<TrackSlider*>(widget()); }
};

} // namespace

QAccessibleInterface* AccessibleSliderFor(const QString&, QObject* object)
{
    if (auto* slider = qobject_cast<TrackSlider*>(object))
        return new AccessibleTrackSlider(slider);
    // nullptr lets Qt ask its other factories for this object.
    return nullptr;
}

void AnnounceSliderValue(QObject* object)
{
    // With no assistive client listening, no event is built.
    if (!QAccessible::isActive())
        return;
    auto* slider = qobject_cast<TrackSlider*>(object);
    if (!slider)
        return;
    QAccessibleValueChangeEvent event(slider, slider->Model().Value());
    QAccessible::updateAccessibility(&event);
}

} // namespace ovantis::slider
