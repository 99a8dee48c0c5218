#include "AccessibleNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace ovantis {
namespace {

// Marks a name that came from the tooltip, so that a later tooltip may replace it.
constexpr char kNameFromTooltip[] = "ovantisNameFromTooltip";

class TooltipNamer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::ToolTipChange)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->toolTip().isEmpty())
            return false;
        // A label that shows text is read by its text; the tooltip stays its description.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
            return false;
        const bool named = !widget->accessibleName().isEmpty();
        const bool namedByUs = widget->property(kNameFromTooltip).toBool();
        if (named && !namedByUs)
            return false;
        // A list's tooltip follows the row under the pointer; its name stays the first one.
        if (namedByUs && qobject_cast<QAbstractItemView*>(widget))
            return false;
        widget->setAccessibleName(widget->toolTip());
        widget->setProperty(kNameFromTooltip, true);
        return false;
    }
};

} // namespace

void NameControlsFromTooltips(QApplication& application)
{
    application.installEventFilter(new TooltipNamer(&application));
}

} // namespace ovantis
