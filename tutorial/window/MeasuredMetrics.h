#pragma once

#include "steps/PointPlacement.h"

namespace ovantis::tutorial {

// The sizes of list rows and menus as the toolkit's style and fonts make them in every
// program of the suite (measured on hidden widgets of this process).
ControlMetrics MeasureControlMetrics();

} // namespace ovantis::tutorial
