#pragma once

#include "SliderModel.h"
#include "SliderTypes.h"

namespace ovantis::slider {

// The slider's answers to the mouse and the keyboard, working on the layout of the last
// repaint, and the events they raise to the host in their order.
class SliderInput {
public:
    SliderInput(SliderModel& model, const SliderLayout& layout);

    void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
    void MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
    void Click() { model_.Events().Click(); }
    void DblClick() { model_.Events().DblClick(); }
    void KeyDown(std::int16_t keyCode, std::int16_t shift);
    void KeyPress(std::int16_t keyAscii) { model_.Events().KeyPress(keyAscii); }
    void KeyUp(std::int16_t keyCode, std::int16_t shift) { model_.Events().KeyUp(keyCode, shift); }

    bool Dragging() const { return dragging_; }

private:
    void Repaint() { model_.Events().RepaintRequested(); }
    void Page(bool up);
    double NextTick() const;
    double PreviousTick() const;

    SliderModel& model_;
    const SliderLayout& layout_;
    bool dragging_ = false;
};

} // namespace ovantis::slider
