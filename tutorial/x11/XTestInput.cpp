#include "XTestInput.h"

#include "lessons/ScriptRow.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ovantis::tutorial {

std::optional<unsigned long> KeysymOfVirtualKey(int virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return static_cast<unsigned long>(virtualKey); // Latin-1 keysyms equal their characters
    switch (virtualKey) {
    case ' ': return XK_space;
    case kEnterKey: return XK_Return;
    case kEndKey: return XK_End;
    default: return std::nullopt;
    }
}

XTestInput::XTestInput()
{
    display_ = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestInput::~XTestInput()
{
    if (display_)
        XCloseDisplay(display_);
}

void XTestInput::MovePointer(QPoint screenPoint)
{
    if (!display_)
        return;
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screenPoint.x(), screenPoint.y(), CurrentTime);
    XFlush(display_);
}

void XTestInput::NudgePointer(int dx, int dy)
{
    if (!display_)
        return;
    XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
    XFlush(display_);
}

void XTestInput::Button(int button, bool down)
{
    if (!display_)
        return;
    // A release follows its press after a moment, as with a hand on the mouse.
    XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), down ? True : False, down ? CurrentTime : 15);
    XFlush(display_);
}

void XTestInput::Key(int virtualKey)
{
    const std::optional<unsigned long> keysym = KeysymOfVirtualKey(virtualKey);
    if (!display_ || !keysym)
        return;
    const KeyCode code = XKeysymToKeycode(display_, *keysym);
    if (code == 0)
        return;
    // A capital letter is the shifted level of its key: the shift goes down around it, so that
    // the text arrives as written.
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != *keysym;
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    if (shifted && shift)
        XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shifted && shift)
        XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    XFlush(display_);
}

} // namespace ovantis::tutorial
