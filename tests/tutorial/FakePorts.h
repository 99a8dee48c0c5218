#pragma once

#include "steps/Ports.h"

#include <QStringList>

#include <map>

namespace ovantis::tutorial::test {

// Records the input a lesson sends, one line per event.
class RecordingInput : public InputPort {
public:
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
    std::optional<QRect> ClientArea(Place place) override
    {
        const auto found = windows.find(place);
        return found == windows.end() ? std::nullopt : std::optional<QRect>(found->second);
    }
    bool PutMainWindowInPlace() override
    {
        ++mainWindowPlacements;
        return playerRunning;
    }
    void StartPlayer(const QStringList& arguments, bool untilHandedOver) override
    {
        started << (arguments.join(u' ') + (untilHandedOver ? QStringLiteral(" (handed over)") : QString()));
    }
    QString ClipboardText() override { return clipboard; }
    void SetClipboardText(const QString& text) override { clipboard = text; }

    QSize screen{640, 480};
    std::map<Place, QRect> windows;
    bool playerRunning = false;
    int mainWindowPlacements = 0;
    QStringList started;
    QString clipboard;
};

} // namespace ovantis::tutorial::test
