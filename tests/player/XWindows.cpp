/*
 * Finds a process's X windows for tests and acts on them. Each free function opens its own
 * connection in CountWindows and walks the root's children down to three levels, which reaches
 * clients inside the frames a window manager puts around them. Every viewable window whose
 * _NET_WM_PID matches goes to a lambda that decides whether it counts and may act on it.
 * ManagedWindowWatcher runs a thread with a connection of its own that listens for reparent events
 * on the root. It appends each framed window to a list under a mutex, and Seen copies that list
 * out.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// The items of a window's property of 32-bit items (cardinals, atoms), at most `most`.
std::vector<unsigned long> PropertyItems(Display* display, Window window, Atom property, Atom itemType, long most)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, most, False, itemType, &type, &format, &items, &after, &data) == Success
        && data && format == 32) {
        const auto* first = reinterpret_cast<const unsigned long*>(data);
        values.assign(first, first + items);
    }
    if (data)
        XFree(data);
    return values;
}

// Whether `window` belongs to the process, by its _NET_WM_PID.
bool BelongsTo(Display* display, Window window, Atom pidAtom, qint64 pid)
{
    const std::vector<unsigned long> owner = PropertyItems(display, window, pidAtom, XA_CARDINAL, 1);
    return owner.size() == 1 && owner.front() == static_cast<unsigned long>(pid);
}

// Counts the process's viewable windows that `accept` takes, among the root's children
// and, under a window manager, inside the frames it puts around them.
// The window's _NET_WM_NAME.
QByteArray NameOf(Display* display, Window window)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    QByteArray name;
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data)
        name = QByteArray(reinterpret_cast<const char*>(data), int(items));
    if (data)
        XFree(data);
    return name;
}

template <typename Accept>
int CountIn(Display* display, Window parentWindow, Atom pidAtom, qint64 pid, int depth, Accept& accept)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    int viewable = 0;
    if (!XQueryTree(display, parentWindow, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // A matching window goes to accept and is not searched further; a non-matching one is
        // searched while depth lasts. Starting from the root with depth 2, this reaches a root
        // child, its child and that child's child.
        if (BelongsTo(display, children[i], pidAtom, pid)) {
            if (accept(display, children[i], attributes))
                ++viewable;
        } else if (depth > 0) {
            viewable += CountIn(display, children[i], pidAtom, pid, depth - 1, accept);
        }
    }
    if (children)
        XFree(children);
    return viewable;
}

template <typename Accept>
int CountWindows(qint64 pid, Accept accept)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    // With only_if_exists True, None means no client has set a _NET_WM_PID on this server, so no
    // window can match and the walk is skipped.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    const int viewable = pidAtom == None ? 0 : CountIn(display, DefaultRootWindow(display), pidAtom, pid, 2, accept);
    XCloseDisplay(display);
    return viewable;
}

} // namespace

int ViewableWindowsOf(qint64 pid)
{
    // x > -1000 leaves out windows placed far off the left of the screen, which X still reports as
    // viewable.
    return CountWindows(pid, [](Display*, Window, const XWindowAttributes& window) { return window.x > -1000; });
}

bool ShowsWindowOfSize(qint64 pid, int width, int height)
{
    return CountWindows(pid, [&](Display*, Window, const XWindowAttributes& window) {
        return window.width == width && window.height == height && window.x > -1000;
    }) > 0;
}

bool ShowsPopupMenu(qint64 pid)
{
    // Override-redirect windows are not framed by the window manager, so they are found as direct
    // children of the root.
    return CountWindows(pid, [](Display*, Window, const XWindowAttributes& window) { return window.override_redirect == True; }) > 0;
}

bool InFullScreenState(qint64 pid)
{
    return CountWindows(pid, [](Display* display, Window window, const XWindowAttributes&) {
               const std::vector<unsigned long> states =
                   PropertyItems(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 64);
               return std::find(states.begin(), states.end(), XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False))
                      != states.end();
           })
           > 0;
}

bool AskToClose(qint64 pid, const QByteArray& name)
{
    int asked = 0;
    CountWindows(pid, [&](Display* display, Window window, const XWindowAttributes&) {
        if (NameOf(display, window) != name)
            return false;
        // What a window manager's close button or a pager sends: _NET_CLOSE_WINDOW to the root.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // from a pager, as a user's request
        // Sent to the root with the client named in window, since the window manager receives
        // client messages there through SubstructureRedirect.
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
        ++asked;
        return true;
    });
    return asked > 0;
}

std::vector<TopLevelWindow> WindowsOf(qint64 pid)
{
    std::vector<TopLevelWindow> windows;
    CountWindows(pid, [&](Display*, Window window, const XWindowAttributes& attributes) {
        // XGetWindowAttributes gives x and y relative to the parent, so for a framed client this
        // is its place inside the frame.
        windows.push_back({window, QRect(attributes.x, attributes.y, attributes.width, attributes.height)});
        return true;
    });
    return windows;
}

namespace {

qint64 PidOf(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    qint64 pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
            == Success
        && data && items == 1)
        pid = qint64(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// A window may go before its name is read: its errors are expected, not fatal.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

// Shared by the watcher and its thread through the pointer the lambda copies; it is deleted only
// after the thread has joined.
struct ManagedWindowWatcher::State {
    std::atomic<bool> stop{false};
    std::atomic<bool> ready{false};
    mutable std::mutex mutex;
    std::vector<ManagedWindow> seen;
    std::thread thread;
};

ManagedWindowWatcher::ManagedWindowWatcher()
    : state_(new State)
{
    // Xlib's error handler is process-wide. Without this one, a window destroyed between its
    // reparent and the reading of its name would end the process through the default handler.
    XSetErrorHandler(&IgnoreErrors);
    state_->thread = std::thread([state = state_] {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            state->ready = true;
            return;
        }
        const Window root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask);
        // XSync makes the server apply the event selection before ready is set, so no reparent
        // that happens after the constructor returns is missed.
        XSync(display, False);
        state->ready = true;
        // Polling XPending with a 2 ms sleep, instead of blocking in XNextEvent, lets the loop
        // notice stop within milliseconds.
        while (!state->stop) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                // A reparent back to the root is a window leaving a frame, not a take-over, so it
                // is not recorded.
                if (event.type != ReparentNotify || event.xreparent.parent == root)
                    continue;
                const Window window = event.xreparent.window;
                QByteArray name = NameOf(display, window);
                if (name.isEmpty()) {
                    char* plain = nullptr;
                    if (XFetchName(display, window, &plain) && plain) {
                        name = plain;
                        XFree(plain);
                    }
                }
                const std::lock_guard lock(state->mutex);
                // Name and pid are read while the event is handled, so a window that vanishes
                // right after still keeps what it had; a failed read leaves an empty name or -1.
                state->seen.push_back({window, name, PidOf(display, window)});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        XCloseDisplay(display);
    });
    // ready is also set on the path where no display opens, so this wait ends in that case too.
    while (!state_->ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ManagedWindowWatcher::~ManagedWindowWatcher()
{
    // The order matters: stop ends the loop, join waits for the thread to finish, and only then is
    // the shared state freed.
    state_->stop = true;
    state_->thread.join();
    delete state_;
}

std::vector<ManagedWindow> ManagedWindowWatcher::Seen() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->seen;
}
