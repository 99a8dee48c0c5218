#pragma once

#include "SliderModel.h"
#include "SliderTypes.h"

#include <QImage>

namespace ovantis::slider {

// Draws the whole slider into an off-screen bitmap of the control's size and recomputes
// the layout that input works with until the next repaint.
class SliderPainter {
public:
    // The text of a number label: the plain number when whole, else "###0.##".
    static QString TickLabel(double value);

    static QImage Repaint(SliderModel& model, SliderLayout& layout, int width, int height, bool hasFocus);
};

} // namespace ovantis::slider
