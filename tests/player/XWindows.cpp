#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Counts the process's viewable top-level windows that `accept` takes (given the window
// and its attributes).
template <typename Accept>
int CountWindows(qint64 pid, Accept accept)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    int viewable = 0;
    if (pidAtom != None && XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success && data && items == 1) {
                XWindowAttributes attributes;
                if (*reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid)
                    && XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
                    && accept(children[i], attributes))
                    ++viewable;
            }
            if (data)
                XFree(data);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return viewable;
}


} // namespace

int ViewableWindowsOf(qint64 pid)
{
    return CountWindows(pid, [](Window, const XWindowAttributes& window) { return window.x > -1000; });
}

bool ShowsWindowOfSize(qint64 pid, int width, int height)
{
    return CountWindows(pid, [&](Window, const XWindowAttributes& window) {
        return window.width == width && window.height == height && window.x > -1000;
    }) > 0;
}

std::vector<TopLevelWindow> WindowsOf(qint64 pid)
{
    std::vector<TopLevelWindow> windows;
    CountWindows(pid, [&](Window window, const XWindowAttributes& attributes) {
        windows.push_back({window, QRect(attributes.x, attributes.y, attributes.width, attributes.height)});
        return true;
    });
    return windows;
}
