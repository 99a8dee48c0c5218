/*
 * Answers questions about the window manager's view of the X server over one display connection.
 * The connection is opened in the constructor, closed in the destructor and shared by every query.
 * Cardinals reads 32-bit properties. PidOf maps a window to its process by _NET_WM_PID, and
 * ActivePid and IsAbove apply it to windows listed on the root. FindEmbedded walks the window tree
 * down from the root.
 */
#include "XStacking.h"

#include <QList>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

// A missing property, a type other than kind or a format other than 32 gives an empty list; Xlib
// hands 32-bit items back as longs, hence the cast.
QList<unsigned long> Cardinals(Display* display, Window window, const char* name, Atom kind)
{
    QList<unsigned long> values;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, kind, &type, &format, &items, &after, &data) == Success
        && data && format == 32)
        for (unsigned long i = 0; i < items; ++i)
            values << reinterpret_cast<unsigned long*>(data)[i];
    if (data)
        XFree(data);
    return values;
}

} // namespace

XStacking::XStacking()
    : display_(XOpenDisplay(nullptr))
{
}

XStacking::~XStacking()
{
    if (display_)
        XCloseDisplay(AsDisplay(display_));
}

qint64 XStacking::PidOf(unsigned long window) const
{
    const QList<unsigned long> pid = Cardinals(AsDisplay(display_), window, "_NET_WM_PID", XA_CARDINAL);
    return pid.isEmpty() ? -1 : qint64(pid.front());
}

qint64 XStacking::ActivePid() const
{
    Display* display = AsDisplay(display_);
    const QList<unsigned long> active = Cardinals(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.isEmpty() || active.front() == 0 ? -1 : PidOf(active.front());
}

bool XStacking::IsAbove(qint64 upper, qint64 lower) const
{
    Display* display = AsDisplay(display_);
    const QList<unsigned long> stack = Cardinals(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    // _NET_CLIENT_LIST_STACKING runs bottom to top, so the last index where each pid appears is
    // its highest window: [upper, lower, upper] gives 2 against 1, so true; [upper, lower] gives 0
    // against 1, so false.
    qsizetype highestUpper = -1, highestLower = -1; // bottom first
    for (qsizetype i = 0; i < stack.size(); ++i) {
        const qint64 pid = PidOf(stack[i]);
        // When upper equals lower, the else branch never runs and highestLower stays -1, so any
        // window of that process makes the answer true.
        if (pid == upper)
            highestUpper = i;
        else if (pid == lower)
            highestLower = i;
    }
    return highestUpper >= 0 && highestUpper > highestLower;
}

bool XStacking::TrayRuns() const
{
    Display* display = AsDisplay(display_);
    return XGetSelectionOwner(display, XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False)) != None;
}

unsigned long XStacking::EmbeddedIconOf(qint64 pid) const
{
    return FindEmbedded(DefaultRootWindow(AsDisplay(display_)), pid, 0);
}

unsigned long XStacking::FindEmbedded(unsigned long parentWindow, qint64 pid, int depth) const
{
    Display* display = AsDisplay(display_);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (!XQueryTree(display, parentWindow, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // Requiring depth above 0 keeps top-level windows out, and the 64-pixel bound keeps the
        // process's larger windows out.
        if (depth > 0 && PidOf(children[i]) == pid && attributes.width <= 64 && attributes.height <= 64)
            found = children[i];
        else
            found = FindEmbedded(children[i], pid, depth + 1);
    }
    if (children)
        XFree(children);
    return found;
}
