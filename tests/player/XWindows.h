#pragma once

#include <QByteArray>
#include <QRect>
#include <QtGlobal>

#include <vector>

// The top-level windows of a process (by _NET_WM_PID) that are in view on the X server;
// -1 when no X server answers.
int ViewableWindowsOf(qint64 pid);

// Whether the process shows a top-level window of this size on the X server.
bool ShowsWindowOfSize(qint64 pid, int width, int height);

// Whether the process shows a pop-up menu (a window the window manager does not manage).
bool ShowsPopupMenu(qint64 pid);

// Whether a window of the process is full screen by the state the window manager keeps
// on it (_NET_WM_STATE_FULLSCREEN), which it sets and clears as it carries requests out.
bool InFullScreenState(qint64 pid);

// Asks the window manager to close the process's window titled `name`, as its close button
// does; false when no such window is in view.
bool AskToClose(qint64 pid, const QByteArray& name);

// The process's viewable top-level windows, each with its place on the screen (where no
// window manager reparents them).
struct TopLevelWindow {
    unsigned long id;
    QRect place;
};
std::vector<TopLevelWindow> WindowsOf(qint64 pid);

// Records every window that the window manager takes over (puts into a frame) while the
// watcher lives, with its name and process as they were when it appeared: a window that
// shows only for a moment is caught too.
struct ManagedWindow {
    unsigned long id;
    QByteArray name;
    qint64 pid;
};
class ManagedWindowWatcher {
public:
    ManagedWindowWatcher();
    ~ManagedWindowWatcher();
    ManagedWindowWatcher(const ManagedWindowWatcher&) = delete;
    ManagedWindowWatcher& operator=(const ManagedWindowWatcher&) = delete;
    std::vector<ManagedWindow> Seen() const;

private:
    struct State;
    State* state_;
};
