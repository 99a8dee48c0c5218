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
// that needs a window, a menu or a paste waits, sending nothing, until it is there; a lesson
// whose window does not come, whose menu went before its item was clicked or whose paste
// never arrived stops after a bounded wait. Whatever a lesson changed is put back when it
// ends, stops or is abandoned.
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

    // The window (or menu, or pasted text) that did not appear and so stopped the last lesson.
    std::optional<Place> StoppedFor() const { return stoppedFor_; }

    // Ends a running lesson without further input and puts back what it changed; without a
    // desktop (the display is gone) only the files.
    void Abandon(DesktopPort* desktop);

    // How many ticks a step waits for its window, its menu or its paste: 15 seconds.
    static int LongestWindowWait();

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
    bool MenuIsNeededFor(Place place) const;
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
    int pasteWaits_ = 0;
    int windowWaits_ = 0;
    std::optional<int> clipboardReadsAtClick_;
    // The last click chose an item of a menu: the menu is gone, and holding there needs none.
    bool menuItemClicked_ = false;
    std::deque<PlayerStart> starts_;
    qint64 handingOver_ = 0;
    int handOverTicks_ = 0;
    Ending ending_ = Ending::None;
    int endingTicks_ = 0;
    int endingLesson_ = -1;
    bool leftButtonDown_ = false;
    // What a waiting step gave up on: the lesson stops rather than click on.
    std::optional<Place> gaveUpOn_;
};

} // namespace ovantis::tutorial
