#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace ovantis::tutorial {
namespace {

QByteArray PropertyText(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    QByteArray text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &items, &after, &data)
            == Success
        && data && format == 8)
        text = QByteArray(reinterpret_cast<const char*>(data), int(items));
    if (data)
        XFree(data);
    return text;
}

QByteArray CaptionOf(Display* display, Window window)
{
    const QByteArray name = PropertyText(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                         XInternAtom(display, "UTF8_STRING", False));
    return name.isEmpty() ? PropertyText(display, window, XA_WM_NAME, XA_STRING) : name;
}

// The windows the window manager manages (its client list), or, without one, the root's
// children and theirs.
std::vector<Window> TopLevelWindows(Display* display)
{
    std::vector<Window> windows;
    const Window root = DefaultRootWindow(display);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 4096, False, XA_WINDOW,
                           &type, &format, &items, &after, &data)
            == Success
        && data && format == 32) {
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        windows.assign(list, list + items);
    }
    if (data)
        XFree(data);
    if (!windows.empty())
        return windows;
    Window rootReturn, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            windows.push_back(children[i]);
            Window* inner = nullptr;
            unsigned int innerCount = 0;
            if (XQueryTree(display, children[i], &rootReturn, &parent, &inner, &innerCount))
                windows.insert(windows.end(), inner, inner + innerCount);
            if (inner)
                XFree(inner);
        }
    }
    if (children)
        XFree(children);
    return windows;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; } // a window may close while we look at it

// The 32-bit items of a window's property.
std::vector<unsigned long> PropertyItems(Display* display, Window window, const char* name, Atom type)
{
    std::vector<unsigned long> items;
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actualType, &format,
                           &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        items.assign(list, list + count);
    }
    if (data)
        XFree(data);
    return items;
}

// Runs `look` with X errors ignored (windows come and go while we look).
template <typename Look>
auto Quietly(Display* display, Look look)
{
    const auto previous = XSetErrorHandler(IgnoreErrors);
    auto result = look();
    XSync(display, False);
    XSetErrorHandler(previous);
    return result;
}

} // namespace

X11Windows::X11Windows()
    : display_(XOpenDisplay(nullptr))
{
}

X11Windows::~X11Windows()
{
    if (display_)
        XCloseDisplay(display_);
}

QSize X11Windows::ScreenSize() const
{
    if (!display_)
        return {};
    const int screen = DefaultScreen(display_);
    return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

std::optional<FoundWindow> X11Windows::Find(const QList<QByteArray>& captions, QSize size, bool viewableOnly,
                                            int slack) const
{
    if (!display_)
        return std::nullopt;
    const auto previous = XSetErrorHandler(IgnoreErrors);
    std::optional<FoundWindow> found;
    for (const Window window : TopLevelWindows(display_)) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || (viewableOnly && attributes.map_state != IsViewable)
            || std::abs(attributes.width - size.width()) > slack || std::abs(attributes.height - size.height()) > slack)
            continue;
        if (!captions.contains(CaptionOf(display_, window)))
            continue;
        int x = 0, y = 0;
        Window child;
        if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
            continue;
        found = FoundWindow{window, QRect(x, y, attributes.width, attributes.height)};
        break;
    }
    XSync(display_, False);
    XSetErrorHandler(previous);
    return found;
}

std::optional<unsigned long> X11Windows::ActiveWindow() const
{
    if (!display_)
        return std::nullopt;
    const auto items = Quietly(display_, [&] {
        return PropertyItems(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    });
    if (items.empty() || items.front() == 0)
        return std::nullopt;
    return items.front();
}

QByteArray X11Windows::Caption(unsigned long window) const
{
    return display_ ? Quietly(display_, [&] { return CaptionOf(display_, window); }) : QByteArray();
}

QSize X11Windows::SizeOf(unsigned long window) const
{
    if (!display_)
        return {};
    return Quietly(display_, [&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display_, window, &attributes) ? QSize(attributes.width, attributes.height) : QSize();
    });
}

qint64 X11Windows::ProcessOf(unsigned long window) const
{
    if (!display_)
        return 0;
    return Quietly(display_, [&]() -> qint64 {
        // The window itself, or the client inside a frame (two levels down at most).
        std::vector<Window> level{window};
        for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
            std::vector<Window> next;
            for (const Window candidate : level) {
                const auto pid = PropertyItems(display_, candidate, "_NET_WM_PID", XA_CARDINAL);
                if (!pid.empty())
                    return qint64(pid.front());
                Window root, parent, *children = nullptr;
                unsigned int count = 0;
                if (XQueryTree(display_, candidate, &root, &parent, &children, &count) && children)
                    next.insert(next.end(), children, children + count);
                if (children)
                    XFree(children);
            }
            level = std::move(next);
        }
        return 0;
    });
}

std::optional<unsigned long> X11Windows::TopWindowAt(QPoint point) const
{
    if (!display_)
        return std::nullopt;
    return Quietly(display_, [&]() -> std::optional<unsigned long> {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        std::optional<unsigned long> found;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = count; i-- > 0 && !found;) { // the top of the stack first
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable
                && attributes.c_class == InputOutput && QRect(attributes.x, attributes.y, attributes.width, attributes.height).contains(point))
                found = children[i];
        }
        if (children)
            XFree(children);
        return found;
    });
}

bool X11Windows::MenuIsOpen(qint64 exceptProcess) const
{
    if (!display_)
        return false;
    return Quietly(display_, [&] {
        // A menu is a window that the window manager leaves alone (override-redirect), of some
        // size, that says it is no tooltip or notice (the toolkit calls its menus "normal").
        const Atom notMenus[] = {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_TOOLTIP", False),
                                 XInternAtom(display_, "_NET_WM_WINDOW_TYPE_NOTIFICATION", False),
                                 XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DND", False)};
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        bool open = false;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !open; ++i) {
                XWindowAttributes attributes;
                if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable
                    || !attributes.override_redirect || attributes.c_class != InputOutput || attributes.width < 8
                    || attributes.height < 8)
                    continue;
                const auto types = PropertyItems(display_, children[i], "_NET_WM_WINDOW_TYPE", XA_ATOM);
                const auto pid = PropertyItems(display_, children[i], "_NET_WM_PID", XA_CARDINAL);
                if (types.empty() || (!pid.empty() && qint64(pid.front()) == exceptProcess))
                    continue;
                open = std::none_of(std::begin(notMenus), std::end(notMenus),
                                    [&](Atom type) { return type == Atom(types.front()); });
            }
        }
        if (children)
            XFree(children);
        return open;
    });
}

void X11Windows::MoveClientArea(unsigned long window, QPoint clientTopLeft, QSize clientSize) const
{
    if (!display_)
        return;
    // _NET_MOVERESIZE_WINDOW with static gravity: the numbers are the client area's own.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    constexpr long kStaticGravity = 10, kXYWidthHeight = 0xF << 8, kFromPager = 2L << 12;
    event.xclient.data.l[0] = kStaticGravity | kXYWidthHeight | kFromPager;
    event.xclient.data.l[1] = clientTopLeft.x();
    event.xclient.data.l[2] = clientTopLeft.y();
    event.xclient.data.l[3] = clientSize.width();
    event.xclient.data.l[4] = clientSize.height();
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
}

} // namespace ovantis::tutorial
