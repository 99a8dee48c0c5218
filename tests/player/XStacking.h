#pragma once

#include <QtGlobal>

// What the window manager tells about the top-level windows: which one is active, which
// client is on top, and whether an XEmbed tray runs.
class XStacking {
public:
    XStacking();
    ~XStacking();
    XStacking(const XStacking&) = delete;
    XStacking& operator=(const XStacking&) = delete;

    bool Open() const { return display_ != nullptr; }
    // The process of the active window (_NET_ACTIVE_WINDOW); -1 for none.
    qint64 ActivePid() const;
    // Whether a client window of process `upper` stands above every client window of
    // process `lower` in the window manager's stacking order (_NET_CLIENT_LIST_STACKING).
    bool IsAbove(qint64 upper, qint64 lower) const;
    // Whether a tray holds the selection of screen 0's system tray.
    bool TrayRuns() const;
    // A viewable window of the process of at most 64 × 64 below a top-level window: its
    // icon embedded in a tray; 0 for none.
    unsigned long EmbeddedIconOf(qint64 pid) const;

private:
    qint64 PidOf(unsigned long window) const;
    unsigned long FindEmbedded(unsigned long parentWindow, qint64 pid, int depth) const;

    void* display_;
};
