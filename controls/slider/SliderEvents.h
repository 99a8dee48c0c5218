#pragma once

#include <QString>

#include <cstdint>

namespace ovantis::slider {

// What the slider tells its host: the events of the control's interface, in its order,
// and the notifications a design surface needs. Arguments passed by reference may be
// changed by the host; KeyDown's are then what the slider acts on.
class SliderEvents {
public:
    virtual ~SliderEvents() = default;
    virtual void Change() {}
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void KeyDown(std::int16_t& /*keyCode*/, std::int16_t& /*shift*/) {}
    virtual void KeyPress(std::int16_t& /*keyAscii*/) {}
    virtual void KeyUp(std::int16_t& /*keyCode*/, std::int16_t& /*shift*/) {}
    virtual void MouseDown(std::int16_t& /*button*/, std::int16_t& /*shift*/, float& /*x*/, float& /*y*/) {}
    virtual void MouseMove(std::int16_t& /*button*/, std::int16_t& /*shift*/, float& /*x*/, float& /*y*/) {}
    virtual void MouseUp(std::int16_t& /*button*/, std::int16_t& /*shift*/, float& /*x*/, float& /*y*/) {}
    virtual void Scroll() {}

    // A persisted property changed (a design surface saves the control then).
    virtual void PropertyChanged(const QString& /*name*/) {}
    // The control must be drawn again.
    virtual void RepaintRequested() {}
    // The control turned through a right angle: its host exchanges its width and height.
    virtual void ExchangeSize() {}
};

} // namespace ovantis::slider
