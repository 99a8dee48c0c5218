#pragma once

#include "VideoProcedures.h"
#include "VideoWindowView.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <utility>

class QObject;

namespace ovantis {

class MediaComponent;

// The video window's logic: its public variables, the control's event handlers, its key
// table, and the module procedures through which the main window reaches it. The main
// window never waits on it: it polls with PollVideoWindow on every tick of its timer.
class VideoWindow : public VideoProcedures {
public:
    // Where the window stands while it shows something.
    static constexpr int kShownLeft = 3100, kShownTop = 450;
    // The size of the playback control before a clip opens, and of one without picture.
    static constexpr int kNoPictureWidth = 30, kNoPictureHeight = 1000;

    VideoWindow(MediaComponent& media, VideoWindowView& view);

    // Public variables of the window.
    std::int32_t VideoState = 0;
    QString VideoPosition;
    bool PositionUpdated = false;
    QString VideoBookmark;
    std::int16_t VideoVolume = 0;
    bool ClipFinished = false;
    bool ClipFailed = false;
    QImage StillPicture;

    // Module procedures.
    void OpenClip(const QString& path) override;
    void CloseClip() override;
    void HoldWhenOpened() override { holdWhenOpened_ = true; }
    void PrepareFollowingClips(const QStringList& paths) override;
    int TakeClipsFollowed() override { return std::exchange(clipsFollowed_, 0); }
    void SeekTo(const QString& positionText) override;
    QString GetPosition() const override { return positionText_; }
    double StreamPosition() const override;
    QString GetLength() override;
    int GetPlayState() const override { return knownState_; }
    QString CurrentClipFile() const override { return currentClipFile_; }
    void StopIfRunning() override;
    void StopClip() override;
    void PauseIfRunning() override;
    void PlayClip() override;
    void SetFullScreen(bool on);
    void SetVideoWindowVisible(bool visible) override;
    // A picture that does not load leaves no picture: a packet without one shows none.
    void SetVideoPicture(const QString& path) override;
    void AcknowledgeBookmark(const QString& text) override;
    bool TakeClipEnded() override { return Take(clipEndedFlag_); }
    void ForgetClipEnded() override { ClipFinished = clipEndedFlag_ = false; }
    bool TakeClipFailed() override { return Take(clipFailedFlag_); }
    bool ClipOpened() const override { return clipOpened_; }
    bool TakeVolumeChanged() override { return Take(volumeChangedFlag_); }
    bool TakeBookmarkPending() override { return Take(bookmarkPending_); }
    std::int16_t VolumeFromVideo() const override { return volumeFromVideo_; }
    quintptr GetVideoWindowHandle() const { return view_.Handle(); }
    bool VideoWindowShown() const override { return videoWindowShown_; }
    QString PicturePath() const { return picturePath_; }
    void PollVideoWindow() override;
    // The video window's + and - start from the volume slider's value and follow it.
    void FollowVolumeSlider(std::int16_t value);

    // Key presses in the playback control (letters act in either case) and in the window
    // itself (only the lower-case f, n, b, m, k, l and + and -).
    void OnPictureKeyPress(int keyCode);
    void OnWindowKeyPress(int keyCode);

    // The control's events.
    void OnOpenComplete();
    void OnOpenFailed();
    void OnStateChange(int oldState, int newState);
    void OnPositionChange(double oldPosition, double newPosition);
    // The clip's stream ended: it is finished, whatever the position reads.
    void OnEndReached();
    // The clip prepared to follow plays on in the ended one's place.
    void OnClipFollowed();
    void OnTimer();
    void OnMouseDown();

    bool OnTop() const { return onTop_; }

private:
    static bool Take(bool& flag);
    bool IsRunning() const;
    // Pauses around `change` when the clip runs, as the control needs for seeks and for
    // switching the full-screen mode.
    template <typename Change>
    void WithPauseIfRunning(Change change);
    void LeaveFullScreen();
    // The window's size and place for what the open clip shows: its picture, the packet's
    // still picture, or nothing.
    void FitToClip();
    void ForgetPosition();
    void SeekIgnoringErrors(double seconds);

    MediaComponent& media_;
    VideoWindowView& view_;
    bool onTop_ = false;

    QString currentClipFile_;
    int knownState_ = 0;
    QString positionText_;
    QString lengthText_;
    QString bookmarkAck_;
    bool bookmarkPush_ = false;
    bool bookmarkPending_ = false;
    std::int16_t volumeFromVideo_ = 0;
    bool volumeChangedFlag_ = false;
    bool clipEndedFlag_ = false;
    bool clipFailedFlag_ = false;
    int clipsFollowed_ = 0;
    bool clipOpened_ = false;
    bool holdWhenOpened_ = false;
    QString picturePath_;
    bool videoWindowShown_ = false;
};

// Hands the component's events to the video window's handlers, for as long as `context`
// lives: the opening, its failure, states, positions, the end, the timer, keys and clicks.
void FollowMediaEvents(MediaComponent& media, VideoWindow& video, QObject* context);

} // namespace ovantis
