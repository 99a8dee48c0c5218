#pragma once

#include "steps/Ports.h"

#include <QStringList>

#include <map>
#include <set>

namespace ovantis::tutorial::test {

// Records the input a lesson sends, one line per event.
class RecordingInput : public InputPort {
public:
    // Lines read "move x y", "nudge dx dy", "press n" or "release n", and "key n", so an expected
    // list can be written as plain strings.
    void MovePointer(QPoint p) override { events << QStringLiteral("move %1 %2").arg(p.x()).arg(p.y()); }
    void NudgePointer(int dx, int dy) override { events << QStringLiteral("nudge %1 %2").arg(dx).arg(dy); }
    void Button(int button, bool down) override
    {
        events << QStringLiteral("%1 %2").arg(down ? "press" : "release").arg(button);
    }
    void Key(int virtualKey) override { events << QStringLiteral("key %1").arg(virtualKey); }
    QStringList events;
};

// A desktop whose windows stand where the test puts them.
class FakeDesktop : public DesktopPort {
public:
    QSize ScreenSize() override { return screen; }
    double PixelRatio() override { return ratio; }
    std::optional<QRect> ClientArea(Place place) override
    {
        const auto found = windows.find(place);
        return found == windows.end() ? std::nullopt : std::optional<QRect>(found->second);
    }
    bool MenuIsOpen() override { return menuOpen; }
    // A ScreenCentre entry makes every place count as focused, and the default set holds it. A
    // test therefore narrows focus by replacing the whole set.
    bool HasFocus(Place place) override { return focus.count(place) > 0 || focus.count(Place::ScreenCentre) > 0; }
    bool IsOwnWindowAt(QPoint point) override { return ownWindow.contains(point); }
    std::optional<double> PositionThumbCentre(QRect slider) override
    {
        sliders << slider;
        return thumbCentre;
    }
    bool PutMainWindowInPlace() override
    {
        ++mainWindowPlacements;
        return playerRunning;
    }
    qint64 StartPlayer(const QStringList& arguments) override
    {
        // Arguments are joined by spaces, so a start with no arguments logs an empty string.
        // Process numbers count up from lastProcess, so with the default the first start returns
        // 101.
        started << arguments.join(u' ');
        return ++lastProcess;
    }
    bool IsRunning(qint64 process) override { return running.count(process) > 0; }
    ClipboardContents Clipboard() override { return clipboard; }
    // Drops every format held and keeps a single text/plain entry.
    void SetClipboardText(const QString& text) override { clipboard = {{QStringLiteral("text/plain"), text.toUtf8()}}; }
    // Another program pastes whenever asked, unless `pastes` is off; with `ownsClipboard`
    // off, a clipboard manager holds the text.
    std::optional<int> ClipboardTextReads() override
    {
        if (!ownsClipboard)
            return std::nullopt;
        return pastes ? ++clipboardReads : clipboardReads;
    }
    void PutClipboardBack(const ClipboardContents& contents) override { clipboard = contents; }

    QSize screen{640, 480};
    double ratio = 1;
    std::map<Place, QRect> windows;
    bool playerRunning = false;
    int mainWindowPlacements = 0;
    QStringList started;
    qint64 lastProcess = 100;
    std::set<qint64> running; // processes still handing over
    ClipboardContents clipboard;
    bool pastes = true;
    bool ownsClipboard = true;
    int clipboardReads = 0;
    bool menuOpen = true;
    std::set<Place> focus{Place::ScreenCentre}; // ScreenCentre: every window has it
    QRect ownWindow;
    std::optional<double> thumbCentre;
    QList<QRect> sliders;
};

} // namespace ovantis::tutorial::test
