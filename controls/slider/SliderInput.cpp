/*
 * Turns mouse and key input into value changes on SliderModel, reading thumb and track geometry
 * from the SliderLayout of the last repaint, which it holds by reference. MouseDown starts a drag
 * or pages toward the click, MouseMove maps the pointer to a value while dragging, MouseUp ends
 * the drag, and KeyDown steps, pages, jumps to ticks or goes to the ends, raising host events
 * through model_.Events().
 */
#include "SliderInput.h"

#include "draw/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ovantis::slider {

SliderInput::SliderInput(SliderModel& model, const SliderLayout& layout)
    : model_(model)
    , layout_(layout)
{
}

// A page down stops at Min, a page up at Max. Each end is tested on its own, as a stored
// layout may hold a Min above its Max, which no clamp to [Min, Max] could take.
void SliderInput::Page(bool up)
{
    if (up) {
        const double value = model_.LargeChange() + model_.StoredValue();
        model_.StoreValue(value > model_.Max() ? model_.Max() : value);
    } else {
        const double value = model_.StoredValue() - model_.LargeChange();
        model_.StoreValue(value < model_.Min() ? model_.Min() : value);
    }
}

void SliderInput::MouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (button == kLeftButton) {
        const double W = model_.ThumbWidth(), H = model_.ThumbHeight();
        const bool inY = layout_.m_ThumbTop <= y && y <= layout_.m_ThumbTop + H;
        const bool inX = layout_.m_ThumbLeft <= x && x <= layout_.m_ThumbLeft + W;
        const bool horizontal = model_.Orientation() != tsVertical;
        // Inside the thumb a drag starts; beside it on its row (horizontal) or column (vertical)
        // the value pages toward the click, with vertical values growing upward.
        if (inY && inX) {
            dragging_ = true;
        } else if (inY) {
            if (horizontal)
                Page(x >= layout_.m_ThumbLeft);
            Repaint();
        } else if (inX && !horizontal) {
            Page(y < layout_.m_ThumbTop);
            Repaint();
        }
    }
    model_.Events().MouseDown(button, shift, x, y);
}

void SliderInput::MouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (button == kLeftButton) {
        if (dragging_ && layout_.m_StepPixels != 0) {
            // The offset of the thumb's centre from the track start, counted in steps: track start
            // 10, thumb width 8, 4 pixels a step and x 30 give (30 - 10 - 4) / 4 = 4 steps.
            const double t = model_.Orientation() != tsVertical
                ? (x - layout_.m_TrackStart - model_.ThumbWidth() * 0.5) / layout_.m_StepPixels
                : ((layout_.m_TrackStart - model_.ThumbHeight() * 0.5) - y) / layout_.m_StepPixels;
            // The clamp keeps the rounding finite for a pointer far off the track; Min and Max are
            // then tested one at a time.
            double v = RoundEven(std::clamp(t, -1e9, 1e9)) * layout_.m_StepValue + model_.Min();
            if (v < model_.Min())
                v = model_.Min();
            else if (v > model_.Max())
                v = model_.Max();
            if (v != model_.StoredValue()) {
                model_.StoreValue(v);
                Repaint();
            }
        }
        // Scroll is raised on every left-button move, whether dragging or not.
        model_.Events().Scroll();
    }
    model_.Events().MouseMove(button, shift, x, y);
}

void SliderInput::MouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    dragging_ = false;
    model_.Events().MouseUp(button, shift, x, y);
    if (button == kLeftButton)
        model_.Events().Change();
}

// The ticks are Min + k × step for k up to the tick count; counting k (rather than adding
// until the value is passed) ends even where a step is too small to change a large value.
double SliderInput::NextTick() const
{
    const int intervals = std::max(1, model_.TickCount() - 1);
    const double step = (model_.Max() - model_.Min()) / intervals;
    // With Min 0, Max 10 and 5 ticks the step is 2.5; from value 5 the loop passes 2.5 and 5 and
    // stops at 7.5. When Max is not above Min the loop never runs and Min comes back.
    double t = model_.Min();
    for (int k = 1; k <= intervals + 1 && t <= model_.StoredValue() && step > 0; ++k)
        t = model_.Min() + k * step;
    return t;
}

double SliderInput::PreviousTick() const
{
    const int intervals = std::max(1, model_.TickCount() - 1);
    const double step = (model_.Max() - model_.Min()) / intervals;
    double t = model_.Min();
    for (int k = 1; k <= intervals + 1 && t < model_.StoredValue() && step > 0; ++k)
        t = model_.Min() + k * step;
    // From value 5 the loop stops at 5 and 2.5 comes back; from 6 it stops at 7.5 and 5 comes
    // back.
    return t - step;
}

void SliderInput::KeyDown(std::int16_t keyCode, std::int16_t shift)
{
    const double old = model_.StoredValue();
    // The host sees the key before the slider acts, and as the arguments go by reference, a host
    // that changes keyCode or shift changes what happens below; old is read first, so Change
    // compares with the value from before the key.
    model_.Events().KeyDown(keyCode, shift);
    const double min = model_.Min(), max = model_.Max();
    bool changeFollows = false;
    switch (keyCode) {
    case kKeyLeft:
    case kKeyDown: {
        // Ticks are used only when shift equals kCtrlMask exactly; any other shift state steps by
        // m_StepValue.
        double v = shift == kCtrlMask ? PreviousTick() : model_.StoredValue() - layout_.m_StepValue;
        model_.StoreValue(v < min ? min : std::min(v, max));
        changeFollows = true;
        break;
    }
    case kKeyRight:
    case kKeyUp: {
        double v = shift == kCtrlMask ? NextTick() : layout_.m_StepValue + model_.StoredValue();
        model_.StoreValue(v > max ? max : std::max(v, min));
        changeFollows = true;
        break;
    }
    case kKeyPageDown:
        Page(false);
        changeFollows = true;
        break;
    case kKeyPageUp:
        Page(true);
        changeFollows = true;
        break;
    case kKeyHome:
        model_.StoreValue(min);
        break;
    case kKeyEnd:
        model_.StoreValue(max);
        break;
    default:
        return;
    }
    // Home and End store a value without raising Change.
    if (changeFollows && model_.StoredValue() != old)
        model_.Events().Change();
    Repaint();
}

} // namespace ovantis::slider
