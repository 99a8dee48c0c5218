#include "TrackSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "SliderPainter.h"

namespace ovantis::slider {
namespace {

std::int16_t ButtonsOf(Qt::MouseButtons buttons)
{
    std::int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= kLeftButton;
    if (buttons & Qt::RightButton)
        code |= kRightButton;
    if (buttons & Qt::MiddleButton)
        code |= kMiddleButton;
    return code;
}

std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers)
{
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        code |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        code |= kAltMask;
    return code;
}

// The platform's virtual key code of a Qt key (letters and digits are their capitals).
std::int16_t VirtualKeyOf(int key)
{
    switch (key) {
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Delete: return 46;
    default: return (key >= '0' && key <= 'Z') ? std::int16_t(key) : 0;
    }
}

} // namespace

TrackSlider::TrackSlider(QWidget* parent)
    : QWidget(parent)
    , model_(relay_)
    , input_(model_, layout_)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    model_.InitProperties(font());
    resize(200, 25);
}

void TrackSlider::RepaintControl()
{
    picture_ = SliderPainter::Repaint(model_, layout_, width(), height(), hasFocus_);
    update();
}

void TrackSlider::paintEvent(QPaintEvent*)
{
    if (picture_.size() != size())
        picture_ = SliderPainter::Repaint(model_, layout_, width(), height(), hasFocus_);
    QPainter(this).drawImage(0, 0, picture_);
}

void TrackSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RepaintControl();
}

void TrackSlider::mousePressEvent(QMouseEvent* event)
{
    pressedInside_ = event->button() == Qt::LeftButton;
    input_.MouseDown(ButtonsOf(event->button()), ShiftOf(event->modifiers()), float(event->position().x()),
                     float(event->position().y()));
}

void TrackSlider::mouseMoveEvent(QMouseEvent* event)
{
    input_.MouseMove(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()), float(event->position().x()),
                     float(event->position().y()));
}

void TrackSlider::mouseReleaseEvent(QMouseEvent* event)
{
    input_.MouseUp(ButtonsOf(event->button()), ShiftOf(event->modifiers()), float(event->position().x()),
                   float(event->position().y()));
    // The platform's click: a left press and release over the control.
    if (event->button() == Qt::LeftButton && pressedInside_ && rect().contains(event->position().toPoint()))
        input_.Click();
    pressedInside_ = false;
}

void TrackSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    input_.DblClick();
}

void TrackSlider::keyPressEvent(QKeyEvent* event)
{
    const std::int16_t key = VirtualKeyOf(event->key());
    if (key != 0)
        input_.KeyDown(key, ShiftOf(event->modifiers()));
    if (event->text().size() == 1 && event->text().front().unicode() < 0x8000)
        input_.KeyPress(std::int16_t(event->text().front().unicode()));
}

void TrackSlider::keyReleaseEvent(QKeyEvent* event)
{
    if (const std::int16_t key = VirtualKeyOf(event->key()))
        input_.KeyUp(key, ShiftOf(event->modifiers()));
}

void TrackSlider::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    hasFocus_ = true;
    RepaintControl();
}

void TrackSlider::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    hasFocus_ = false;
    RepaintControl();
}

void TrackSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() != model_.Enabled())
        model_.SetEnabled(isEnabled());
}

} // namespace ovantis::slider
