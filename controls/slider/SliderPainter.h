#pragma once

#include "SliderModel.h"
#include "SliderTypes.h"
#include "draw/Geometry.h"

#include <QImage>

#include <vector>

namespace ovantis::slider {

// Where one number label goes: its text and its rectangles beside the track, measured
// with TickFont (the near side is the bottom or the right, the far side the top or the left).
struct NumberLabel {
    QString text;
    CRect nearSide, farSide;
};

// Draws the whole slider into an off-screen bitmap of the control's size and recomputes
// the layout that input works with until the next repaint.
class SliderPainter {
public:
    // The text of a number label: the plain number when whole, else "###0.##".
    static QString TickLabel(double value);
    // The labels of a slider of width × height drawn with `layout` (as the last repaint left it).
    static std::vector<NumberLabel> NumberLabels(const SliderModel& model, const SliderLayout& layout, int width,
                                                 int height);
    // The font labels are drawn with: TickFont's face and weight, sized so that its cell
    // (ascent and descent) is 1.8 pixels for each of TickFont's points.
    static QFont LabelFont(const QFont& tickFont);

    // `scale` image pixels to each of the control's (a scaled screen's ratio, rounded): the
    // picture keeps the control's pixel rules and carries `scale` as its device pixel ratio.
    static QImage Repaint(SliderModel& model, SliderLayout& layout, int width, int height, bool hasFocus,
                          int scale = 1);
};

} // namespace ovantis::slider
