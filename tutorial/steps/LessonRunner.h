#pragma once

#include "LessonFiles.h"
#include "PointPlacement.h"
#include "Ports.h"
#include "lessons/Lessons.h"

#include <QString>

namespace ovantis::tutorial {

// Carries out the lessons' scripts, one step per tick of the window's step timer.
class LessonRunner {
public:
    // The disc builder lesson builds into "temp" of `workFolder`: the program folder where it
    // is writable, else the folder of the user's settings.
    LessonRunner(InputPort& input, DesktopPort& desktop, ControlMetrics metrics, QString workFolder);

    // Whether the player's main window was open when the tutorial started: a lesson then
    // leaves it open, otherwise it closes it at its end.
    bool PlayerWasRunning = false;

    // The step of the running lesson; it keeps its value from tick to tick and between runs.
    int Step() const { return step_; }

    // One tick: the next step of the lesson in `selectedLesson` (-1 when no row is selected,
    // which does nothing). False when the lesson ended at this tick and the timer is to stop.
    bool Tick(int selectedLesson);

private:
    void Carry(const Action& action, const ScriptRow& row, int lesson);
    void EndLesson(int lesson);
    QPoint Resolve(const ScriptPoint& point);
    void Put(const ScriptPoint& point);
    void Click(const ScriptPoint& point);

    InputPort& input_;
    DesktopPort& desktop_;
    ControlMetrics metrics_;
    QString workFolder_;
    int step_ = 0;
    QPointF lastClick_;
    QPointF lastRightClick_;
    QPoint pointer_;
    QString savedClipboardText_;
    std::optional<FileTypeDefaults> savedDefaults_;
    int packetWaits_ = 0;
};

} // namespace ovantis::tutorial
