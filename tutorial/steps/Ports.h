#pragma once

#include "lessons/ScriptRow.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace ovantis::tutorial {

// Synthetic input as the desktop receives it from a user's mouse and keyboard.
class InputPort {
public:
    virtual ~InputPort() = default;
    virtual void MovePointer(QPoint screenPoint) = 0;
    virtual void NudgePointer(int dx, int dy) = 0;
    // Button 1 is the left, 3 the right button; the event acts where the pointer is.
    virtual void Button(int button, bool down) = 0;
    // A key press followed at once by its release; `virtualKey` is a letter, digit or blank
    // by its character code, or kEnterKey, kEndKey.
    virtual void Key(int virtualKey) = 0;
};

// The desktop around the lessons: the screen, where the operated windows actually are,
// starting the player, and the clipboard.
class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    virtual QSize ScreenSize() = 0;
    // The screen rectangle of the client area of the window that `place` names (the main
    // window, a dialog or the wizard), when such a window is open.
    virtual std::optional<QRect> ClientArea(Place place) = 0;
    // Puts an open main window of the player at its own place; false when none is open.
    virtual bool PutMainWindowInPlace() = 0;
    // Starts the player of the program folder with these arguments; a running player takes
    // them over and comes to the front. With `untilHandedOver` the call returns once the
    // started process has handed over to the running player and ended (for a bounded time).
    virtual void StartPlayer(const QStringList& arguments, bool untilHandedOver = false) = 0;
    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
};

} // namespace ovantis::tutorial
