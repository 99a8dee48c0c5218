#pragma once

#include "PointPlacement.h"
#include "Ports.h"
#include "lessons/Lessons.h"
#include "restore/LessonUndo.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace ovantis::tutorial {

// Carries out the lessons' scripts, one step per tick of the window's step timer. A step
// that needs a window waits, sending nothing, until the window is there; a lesson whose
// window does not come stops. Whatever a lesson changed is put back when it ends, stops or
// is abandoned.
class LessonRunner {
public:
    // The disc builder lesson builds into "temp" of `workFolder`, the folder of the settings.
    LessonRunner(InputPort& input, DesktopPort& desktop, ControlMetrics metrics, QString workFolder,
                 QString settingsFile);

    // Whether the player's main window was open when the tutorial started: a lesson then
    // leaves it open, otherwise it closes it at its end.
    bool PlayerWasRunning = false;

    // The step of the running lesson; it keeps its value from tick to tick and between runs.
    int Step() const { return step_; }

    // "Start": records what a lesson may change (once per run) and queues the starts of the
    // player with these argument lists; `untilHandedOver` makes the next start, and the
    // steps, wait until the started process has handed over and ended (for a bounded time).
    void Begin();
    void QueuePlayerStart(const QStringList& arguments, bool untilHandedOver = false);

    // One tick: the player starts that wait, or the next step of the lesson in
    // `selectedLesson` (-1 when no row is selected, which counts the step and does nothing).
    // False when the lesson ended or stopped at this tick and the timer is to stop.
    bool Tick(int selectedLesson);

    // The window that did not appear and so stopped the last lesson.
    std::optional<Place> StoppedFor() const { return stoppedFor_; }

    // Ends a running lesson without further input and puts back what it changed; without a
    // desktop (the display is gone) only the files.
    void Abandon(DesktopPort* desktop);

    // How many ticks a step waits for its window.
    static constexpr int kLongestWindowWait = 150;

private:
    struct PlayerStart {
        QStringList arguments;
        bool untilHandedOver = false;
    };
    enum class Ending { None, ClosingPlayer, WaitingForClose, PuttingBack };

    bool Launching();
    bool Ended();
    std::optional<Place> MissingWindow(const ScriptRow& row, int step);
    bool WindowIsThere(Place place);
    bool PlayerDialogIsOpen();
    void Carry(const Action& action, const ScriptRow& row, int lesson);
    void BeginEnding(bool closePlayer);
    void Stop(Place missing, int lesson, int step);
    QPoint Resolve(const ScriptPoint& point);
    void Put(const ScriptPoint& point);
    void Click(const ScriptPoint& point);

    InputPort& input_;
    DesktopPort& desktop_;
    ControlMetrics metrics_;
    QString workFolder_;
    QString settingsFile_;
    LessonUndo undo_;
    int step_ = 0;
    QPointF menuAnchor_;
    QPointF lastRightClick_;
    QPoint pointer_;
    QPointF nudgeCarry_;
    Place pointerPlace_ = Place::ScreenCentre;
    std::optional<double> thumbCentre_;
    std::optional<Place> stoppedFor_;
    int packetWaits_ = 0;
    int windowWaits_ = 0;
    std::deque<PlayerStart> starts_;
    qint64 handingOver_ = 0;
    int handOverTicks_ = 0;
    Ending ending_ = Ending::None;
    int endingTicks_ = 0;
    int endingLesson_ = -1;
    bool leftButtonDown_ = false;
    bool buildGaveUp_ = false;
};

} // namespace ovantis::tutorial
