#pragma once

#include "engine/EngineView.h"
#include "video/VideoWindowView.h"

namespace ovantis::test {

// A video window's view that shows nothing, for the real video procedures without a screen.
class QuietWindow : public VideoWindowView {
public:
    void MoveTo(int, int) override {}
    void PutOutOfSight() override {}
    void ResizeInside(int, int) override {}
    void ShowStillPicture(const QImage&) override {}
    void ShowPictureArea() override {}
    void SetTopMost(bool) override {}
    void SetCursorVisible(bool) override {}
    void SetShown(bool) override {}
    quintptr Handle() const override { return 0; }
};

// A main window for the engine that shows nothing and keeps only the position slider.
class QuietEngineView : public EngineView {
public:
    WindowState State() const override { return WindowState::Normal; }
    void SetTimeLabel(const QString&) override {}
    void SetLengthLabel(const QString&) override {}
    void SetTitleBox(const QString&) override {}
    void ShowCannotOpen(const QString&) override {}
    void MovePositionSlider(int value) override { slider = value; }
    int PositionSliderValue() const override { return slider; }
    void MoveVolumeSlider(int) override {}
    void ShowCurrentRow(int) override {}
    void StartReselectTimer() override {}
    void ShowBookmarkIndicator() override {}
    void ShowMainWindow() override {}
    void PressClose() override {}
    void ExitProgram() override {}
    void OpenHandOverQueue() override {}
    void ButtonsChanged() override {}
    int slider = 0;
};

} // namespace ovantis::test
