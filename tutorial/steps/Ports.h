#pragma once

#include "lessons/ScriptRow.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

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

// The clipboard's content in every format it was offered in (MIME type, bytes); empty when
// nothing was on the clipboard.
using ClipboardContents = std::vector<std::pair<QString, QByteArray>>;

// The desktop around the lessons: the screen, where the operated windows actually are,
// starting the player, and the clipboard. Points, sizes and rectangles on the screen are
// device pixels, as the X server and the synthetic input count them.
class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    virtual QSize ScreenSize() = 0;
    // Device pixels per pixel of the design: what the toolkit scales the programs' windows by
    // on this screen (2 on a screen of 192 dots per inch).
    virtual double PixelRatio() = 0;
    // The screen rectangle of the client area of the window that `place` names (the main
    // window, a dialog or the wizard), when such a window is open.
    virtual std::optional<QRect> ClientArea(Place place) = 0;
    // Whether a pop-up menu (a picture button's or a text box's) is open.
    virtual bool MenuIsOpen() = 0;
    // Whether the window that `place` names has the keyboard focus (no menu holds it).
    virtual bool HasFocus(Place place) = 0;
    // Whether a click at `screenPoint` would reach one of the tutorial's own windows.
    virtual bool IsOwnWindowAt(QPoint screenPoint) = 0;
    // The screen x of the middle of the thumb of the main window's position slider, whose
    // control stands at `slider` on the screen; nothing when it cannot be seen.
    virtual std::optional<double> PositionThumbCentre(QRect slider) = 0;
    // Puts an open main window of the player at its own place; false when none is open.
    virtual bool PutMainWindowInPlace() = 0;
    // Starts the player of the program folder with these arguments; a running player takes
    // them over and comes to the front. The started process's id, 0 when it did not start.
    virtual qint64 StartPlayer(const QStringList& arguments) = 0;
    virtual bool IsRunning(qint64 processId) = 0;
    // The clipboard in all its formats, and the clipboard given a text or given back.
    virtual ClipboardContents Clipboard() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    // How many times another program has taken the text last set (a paste reads it); nothing
    // while the text is no longer ours to count (a clipboard manager that took it over
    // answers the pastes itself).
    virtual std::optional<int> ClipboardTextReads() = 0;
    virtual void PutClipboardBack(const ClipboardContents& contents) = 0;
};

} // namespace ovantis::tutorial
