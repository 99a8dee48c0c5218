#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace ovantis::slider {

// The slider as a screen reader sees it: a slider named by its accessible name or its
// tooltip, with its value, range and small step, which the reader can also set.
QAccessibleInterface* AccessibleSliderFor(const QString& className, QObject* object);

// Tells a screen reader that the slider's value changed.
void AnnounceSliderValue(QObject* slider);

} // namespace ovantis::slider
