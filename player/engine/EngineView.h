#pragma once

#include <QString>

namespace ovantis {

// What the playback engine asks of the main window: its labels, text box and sliders,
// the list's current row, the small windows, and leaving.
class EngineView {
public:
    enum class WindowState { Normal, Minimised, Maximised };

    virtual ~EngineView() = default;
    virtual WindowState State() const = 0;
    virtual void SetTimeLabel(const QString& text) = 0;
    virtual void SetLengthLabel(const QString& text) = 0;
    virtual void SetTitleBox(const QString& text) = 0;
    // The title box tells that the clip titled `title` could not be opened (the first of a
    // run of such clips).
    virtual void ShowCannotOpen(const QString& title) = 0;
    // Moves the position slider (its Change event follows, as for any write of Value).
    virtual void MovePositionSlider(int value) = 0;
    virtual int PositionSliderValue() const = 0;
    // Moves the volume slider, which sets the volume.
    virtual void MoveVolumeSlider(int value) = 0;
    // The list's current row changed (-1: none) or a row was selected again.
    virtual void ShowCurrentRow(int row) = 0;
    virtual void StartReselectTimer() = 0;
    virtual void ShowBookmarkIndicator() = 0;
    // Shows the main window and brings it to the front (the bring-to-front timer).
    virtual void ShowMainWindow() = 0;
    // The Close button.
    virtual void PressClose() = 0;
    // Unloads the windows, which ends the program.
    virtual void ExitProgram() = 0;
    // Opens what waits in the hand-over queue.
    virtual void OpenHandOverQueue() = 0;
    // The transport buttons' looks changed.
    virtual void ButtonsChanged() = 0;
};

} // namespace ovantis
