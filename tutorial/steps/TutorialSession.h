#pragma once

#include "LessonRunner.h"

#include <QString>

namespace ovantis::tutorial {

// What the tutorial's window does when it opens and closes and when "Start" is pressed,
// around the lesson runner.
class TutorialSession {
public:
    TutorialSession(InputPort& input, DesktopPort& desktop, ControlMetrics metrics, QString programFolder,
                    QString settingsFile);

    // Reads the language and the remembered folder, points the pickers at the program folder,
    // and puts an open main window of the player at its place.
    void Load();
    // Gives the pickers their folder back and brings a player that was running to the front.
    void Unload();
    // Starts the player (for the main window lesson with its two sample tunes); true when
    // the step timer is to run, which needs a selected lesson.
    bool Start(int selectedLesson);
    // One step; false when the lesson ended and the timer is to stop.
    bool Tick(int selectedLesson) { return runner_.Tick(selectedLesson); }

    int UiLanguage() const { return uiLanguage_; }
    QString SavedOpenFolder() const { return savedOpenFolder_; }
    bool PlayerWasRunning() const { return runner_.PlayerWasRunning; }
    int Step() const { return runner_.Step(); }

private:
    DesktopPort& desktop_;
    LessonRunner runner_;
    QString programFolder_;
    QString settingsFile_;
    int uiLanguage_ = 0;
    QString savedOpenFolder_;
};

} // namespace ovantis::tutorial
