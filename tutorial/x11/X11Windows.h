#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

typedef struct _XDisplay Display;

namespace ovantis::tutorial {

// A top-level window on the X server, found by its caption (_NET_WM_NAME, or WM_NAME) and
// the size of its client area.
struct FoundWindow {
    unsigned long id = 0;
    QRect clientArea; // on the screen
};

// Top-level windows and the screen of the X server of the environment.
class X11Windows {
public:
    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool IsAvailable() const { return display_ != nullptr; }
    QSize ScreenSize() const;

    // The first viewable top-level window with one of `captions` whose client area has the size
    // `size`, each side within `slack` pixels; with `viewableOnly` false also one that is
    // minimised or otherwise out of view.
    std::optional<FoundWindow> Find(const QList<QByteArray>& captions, QSize size, bool viewableOnly = true,
                                    int slack = 0) const;

    // The window that has the keyboard focus, as the window manager names it.
    std::optional<unsigned long> ActiveWindow() const;
    QByteArray Caption(unsigned long window) const;
    QSize SizeOf(unsigned long window) const;
    // The process that shows the window (its _NET_WM_PID, or that of the client a window
    // manager's frame holds); 0 when it does not say.
    qint64 ProcessOf(unsigned long window) const;
    // The topmost visible window of the screen at `point` (a frame, a menu, ...).
    std::optional<unsigned long> TopWindowAt(QPoint point) const;
    // Whether a pop-up menu of a process other than `exceptProcess` is on the screen.
    bool MenuIsOpen(qint64 exceptProcess) const;

    // Asks the window manager to put the window's client area at `clientTopLeft` with the size
    // `clientSize`, leaving its place in the stacking order as it is.
    void MoveClientArea(unsigned long window, QPoint clientTopLeft, QSize clientSize) const;

private:
    Display* display_ = nullptr;
};

} // namespace ovantis::tutorial
