#pragma once

#include "LessonRunner.h"
#include "restore/SettingsSnapshot.h"

#include <QString>

#include <optional>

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
    // Puts back what a running lesson changed, gives the pickers their folder back and brings
    // a player that was running to the front.
    void Unload();
    // The same for the files only, when the display has gone and the program ends.
    void UnloadWithoutDisplay();
    // Starts the player (for the main window lesson with its two sample tunes); true when
    // the step timer is to run, which needs a selected lesson.
    bool Start(int selectedLesson);
    // One step; false when the lesson ended or stopped and the timer is to stop.
    bool Tick(int selectedLesson) { return runner_.Tick(selectedLesson); }
    // The window whose absence stopped the last lesson.
    std::optional<Place> StoppedFor() const { return runner_.StoppedFor(); }

    int UiLanguage() const { return uiLanguage_; }
    QString SavedOpenFolder() const { return savedOpenFolder_; }
    bool PlayerWasRunning() const { return runner_.PlayerWasRunning; }
    int Step() const { return runner_.Step(); }

private:
    void GiveBackOpenFolder();

    DesktopPort& desktop_;
    LessonRunner runner_;
    QString programFolder_;
    QString settingsFile_;
    int uiLanguage_ = 0;
    QString savedOpenFolder_;
    std::optional<SettingsSnapshot> settingsBeforeLoad_;
    std::optional<SettingsSnapshot> settingsAfterLoad_;
    bool unloaded_ = false;
};

} // namespace ovantis::tutorial
