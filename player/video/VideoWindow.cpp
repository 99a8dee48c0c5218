#include "VideoWindow.h"

#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "platform/WindowPlacement.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace ovantis {
namespace {

constexpr int kVolumeStep = 5;
constexpr double kJumpSeconds = 60;

int LowerCase(int keyCode) { return (keyCode >= 'A' && keyCode <= 'Z') ? keyCode + ('a' - 'A') : keyCode; }

} // namespace

VideoWindow::VideoWindow(MediaComponent& media, VideoWindowView& view)
    : media_(media)
    , view_(view)
{
}

bool VideoWindow::Take(bool& flag)
{
    const bool was = flag;
    flag = false;
    return was;
}

bool VideoWindow::IsRunning() const { return media_.CurrentState() == kRunning; }

template <typename Change>
void VideoWindow::WithPauseIfRunning(Change change)
{
    if (IsRunning()) {
        media_.Pause();
        change();
        media_.Run();
    } else {
        change();
    }
}

void VideoWindow::OpenClip(const QString& path)
{
    currentClipFile_ = path;
    view_.ShowPictureArea();
    view_.MoveLeftEdge(kOutOfSightLeft);
    media_.SetFileName(path);
}

void VideoWindow::SeekTo(const QString& positionText)
{
    positionText_ = positionText;
    WithPauseIfRunning([&] { media_.SetCurrentPosition(LenientNumber(positionText)); });
}

QString VideoWindow::GetLength()
{
    lengthText_ = NumberToText(media_.SelectionEnd());
    return lengthText_;
}

void VideoWindow::StopIfRunning()
{
    if (IsRunning())
        media_.Stop();
}

void VideoWindow::PauseIfRunning()
{
    if (IsRunning())
        media_.Pause();
}

void VideoWindow::PlayClip()
{
    const int state = media_.CurrentState();
    if (state != kRunning && state != kNotLoaded)
        media_.Run();
}

void VideoWindow::SetFullScreen(bool on) { OnPictureKeyPress(on ? 'f' : 'n'); }

void VideoWindow::SetVideoWindowVisible(bool visible)
{
    view_.SetShown(visible);
    videoWindowShown_ = visible;
}

void VideoWindow::SetVideoPicture(const QString& path)
{
    picturePath_ = path;
    QImageReader reader(path);
    StillPicture = reader.read();
}

void VideoWindow::AcknowledgeBookmark(const QString& text)
{
    bookmarkAck_ = text;
    VideoBookmark = text;
    bookmarkPush_ = true;
}

void VideoWindow::PollVideoWindow()
{
    if (VideoBookmark != bookmarkAck_)
        bookmarkPending_ = true;
    if (bookmarkPush_) {
        bookmarkPush_ = false;
        VideoBookmark = bookmarkAck_;
    }
    if (VideoState != knownState_) {
        knownState_ = media_.CurrentState();
        VideoState = knownState_;
    }
    if (PositionUpdated) {
        if (VideoPosition.isEmpty())
            VideoPosition = QStringLiteral("0");
        positionText_ = VideoPosition;
    }
    if (VideoVolume != volumeFromVideo_) {
        volumeFromVideo_ = VideoVolume;
        volumeChangedFlag_ = true;
    }
    if (ClipFinished) {
        clipEndedFlag_ = true;
        ClipFinished = false;
        media_.Stop();
        media_.SetFileName(QString());
        view_.MoveLeftEdge(kOutOfSightLeft);
    }
}

void VideoWindow::FollowVolumeSlider(std::int16_t value)
{
    VideoVolume = value;
    volumeFromVideo_ = value; // not a change asked for in the video window
}

void VideoWindow::OnOpenComplete()
{
    const bool hasPicture = media_.HasPicture();
    const int width = hasPicture ? media_.NaturalSize().width() * kTwipsPerPixel : kNoPictureWidth;
    const int height = hasPicture ? media_.NaturalSize().height() * kTwipsPerPixel : kNoPictureHeight;
    view_.ResizeInside(width, height);
    view_.ShowPictureArea();
    if (!hasPicture) {
        if (StillPicture.isNull() || StillPicture.height() == 0) {
            view_.MoveLeftEdge(kOutOfSightLeft);
        } else {
            view_.MoveTo(kShownLeft, kShownTop);
            view_.ShowStillPicture(StillPicture);
            view_.ResizeInside(StillPicture.width() * kTwipsPerPixel, StillPicture.height() * kTwipsPerPixel);
        }
    } else {
        view_.MoveTo(kShownLeft, kShownTop);
    }
    media_.Run();
}

void VideoWindow::OnStateChange(int, int)
{
    if (media_.FullScreenMode() && IsRunning()) {
        media_.SetFullScreenMode(false);
        media_.Pause();
        media_.Run();
        view_.SetCursorVisible(true);
    }
    VideoState = media_.CurrentState();
}

void VideoWindow::OnPositionChange(double oldPosition, double newPosition)
{
    if (std::trunc(media_.SelectionEnd()) == std::trunc(oldPosition) && newPosition == 0)
        ClipFinished = true;
}

void VideoWindow::OnTimer()
{
    VideoPosition = NumberToText(media_.CurrentPosition());
    PositionUpdated = true;
}

void VideoWindow::LeaveFullScreen()
{
    WithPauseIfRunning([&] { media_.SetFullScreenMode(false); });
    view_.SetCursorVisible(true);
}

void VideoWindow::OnMouseDown()
{
    if (media_.FullScreenMode())
        LeaveFullScreen();
}

void VideoWindow::SeekIgnoringErrors(double seconds)
{
    // The control refuses positions outside the clip; the position then stays.
    if (seconds < 0 || seconds > media_.SelectionEnd())
        return;
    media_.SetCurrentPosition(seconds);
}

void VideoWindow::OnPictureKeyPress(int keyCode)
{
    switch (LowerCase(keyCode)) {
    case 'f':
        if (media_.CurrentState() != kNotLoaded && media_.HasPicture() && !media_.FullScreenMode()) {
            WithPauseIfRunning([&] { media_.SetFullScreenMode(true); });
            view_.SetCursorVisible(false);
        }
        break;
    case 'n':
        if (media_.FullScreenMode())
            LeaveFullScreen();
        break;
    case 'p':
        VideoState = kPaused;
        media_.Pause();
        break;
    case 's':
        VideoState = kStopped;
        media_.Stop();
        break;
    case 'r':
        VideoState = kRunning;
        media_.Run();
        break;
    case 'b':
        SeekIgnoringErrors(media_.CurrentPosition() - kJumpSeconds);
        break;
    case 'm':
        SeekIgnoringErrors(media_.CurrentPosition() + kJumpSeconds);
        break;
    case 'k':
        VideoBookmark = NumberToText(media_.CurrentPosition());
        break;
    case 'l': {
        const double target = LenientNumber(VideoBookmark);
        WithPauseIfRunning([&] { SeekIgnoringErrors(target); });
        break;
    }
    case '+':
        VideoVolume = std::int16_t(std::min(100, VideoVolume + kVolumeStep));
        break;
    case '-':
        VideoVolume = std::int16_t(std::max(0, VideoVolume - kVolumeStep));
        break;
    case 't':
        onTop_ = !onTop_;
        view_.SetTopMost(onTop_);
        break;
    default:
        break;
    }
}

void VideoWindow::Form_KeyPress(int keyCode)
{
    switch (keyCode) {
    case 'f':
    case 'n':
    case 'b':
    case 'm':
    case 'k':
    case 'l':
    case '+':
    case '-':
        OnPictureKeyPress(keyCode);
        break;
    default:
        break;
    }
}

} // namespace ovantis
