/*
 * Implements the video procedures on top of a MediaComponent and a VideoWindowView. The
 * component's events land in handlers that only set public variables such as ClipFinished,
 * VideoPosition or VideoState. PollVideoWindow turns those into take-once flags and cached texts,
 * and does the stopping, closing and hiding that an ended or failed clip needs. Opening or closing
 * a clip first resets all that per-clip state. While the clip runs, seeks and full-screen switches
 * are wrapped in a pause.
 */
#include "VideoWindow.h"

#include "engine/PlaybackLog.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "platform/NativeFiles.h"
#include "platform/WindowPlacement.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace ovantis {
namespace {

constexpr int kVolumeStep = 5;
constexpr double kJumpSeconds = 60;
// The key code the picture area reports for Escape (its character).
constexpr int kEscapeKey = 27;

// Only ASCII capitals change: 'F' becomes 'f', while '+', '-' and 27 pass through unchanged.
int LowerCase(int keyCode) { return (keyCode >= 'A' && keyCode <= 'Z') ? keyCode + ('a' - 'A') : keyCode; }

} // namespace

VideoWindow::VideoWindow(MediaComponent& media, VideoWindowView& view)
    : media_(media)
    , view_(view)
{
}

// Reads a one-shot flag and clears it, so each event is reported once: two calls in a row after a
// clip ends give true, then false.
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
    // A clip that is not running is never started by this; Run only follows a Pause issued here.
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
    // What was reported of the clip before belongs to it alone.
    ClipFinished = ClipFailed = clipEndedFlag_ = clipFailedFlag_ = clipOpened_ = holdWhenOpened_ = false;
    clipsFollowed_ = 0;
    ForgetPosition();
    currentClipFile_ = path;
    view_.ShowPictureArea();
    view_.PutOutOfSight();
    // holdWhenOpened_ was cleared above, so HoldWhenOpened must be called after OpenClip and
    // before the component reports OpenComplete.
    media_.Open(path);
}

void VideoWindow::ForgetPosition()
{
    VideoPosition.clear();
    PositionUpdated = false;
    positionText_.clear();
}

void VideoWindow::PrepareFollowingClips(const QStringList& paths) { media_.SetFollowingFiles(paths); }

void VideoWindow::CloseClip()
{
    ClipFinished = ClipFailed = clipEndedFlag_ = clipFailedFlag_ = clipOpened_ = holdWhenOpened_ = false;
    clipsFollowed_ = 0;
    currentClipFile_.clear();
    // An empty file name closes the clip in the component; the cached length text is kept.
    media_.SetFileName(QString());
    view_.PutOutOfSight();
}

double VideoWindow::StreamPosition() const { return media_.CurrentPosition(); }

void VideoWindow::SeekTo(const QString& positionText)
{
    // The target text is stored at once, so GetPosition reports it before the next poll copies a
    // position from the timer.
    positionText_ = positionText;
    WithPauseIfRunning([&] { media_.SetCurrentPosition(LenientNumber(positionText)); });
}

QString VideoWindow::GetLength()
{
    // A closed clip has no length to tell: the last one known stays.
    if (media_.CurrentState() != kNotLoaded)
        lengthText_ = NumberToText(media_.SelectionEnd());
    return lengthText_;
}

void VideoWindow::StopIfRunning()
{
    if (IsRunning())
        media_.Stop();
}

void VideoWindow::StopClip()
{
    const int state = media_.CurrentState();
    if (state == kRunning || state == kPaused)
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
    // Paused and stopped clips start; a running clip is left alone, and with nothing loaded there
    // is nothing to run.
    if (state != kRunning && state != kNotLoaded)
        media_.Run();
}

// This goes through the key table, so switching on applies only when a clip with a picture is
// loaded and not yet full screen.
void VideoWindow::SetFullScreen(bool on) { OnPictureKeyPress(on ? 'f' : 'n'); }

void VideoWindow::SetVideoWindowVisible(bool visible)
{
    view_.SetShown(visible);
    videoWindowShown_ = visible;
}

void VideoWindow::SetVideoPicture(const QString& path)
{
    picturePath_ = path;
    QFile file;
    // The reader picks the format from the lower-cased suffix. An empty path, a file that does not
    // open, or an image that fails to decode all leave a null QImage.
    StillPicture = path.isEmpty() || !OpenFile(file, path)
        ? QImage()
        : QImageReader(&file, QFileInfo(path).suffix().toLower().toLatin1()).read();
}

void VideoWindow::AcknowledgeBookmark(const QString& text)
{
    bookmarkAck_ = text;
    VideoBookmark = text;
    bookmarkPush_ = true;
}

void VideoWindow::PollVideoWindow()
{
    // A 'k' press stores a new position text that differs from the last acknowledged one, so one
    // bookmark is marked pending.
    if (VideoBookmark != bookmarkAck_)
        bookmarkPending_ = true;
    if (bookmarkPush_) {
        bookmarkPush_ = false;
        VideoBookmark = bookmarkAck_;
    }
    // knownState_ takes the component's own state, not VideoState, so a state that a key press
    // wrote ahead of the component is corrected here. GetPlayState sees changes only after a poll.
    if (VideoState != knownState_) {
        knownState_ = media_.CurrentState();
        VideoState = knownState_;
    }
    if (PositionUpdated) {
        if (VideoPosition.isEmpty())
            VideoPosition = QStringLiteral("0");
        positionText_ = VideoPosition;
    }
    // Example: with the slider at 50, '+' makes VideoVolume 55; the poll records 55 and raises the
    // volume flag once.
    if (VideoVolume != volumeFromVideo_) {
        volumeFromVideo_ = VideoVolume;
        volumeChangedFlag_ = true;
    }
    if (ClipFinished) {
        clipEndedFlag_ = true;
        ClipFinished = false;
        clipOpened_ = false;
        GetLength(); // kept: the clip's length is still asked for after it closed
        media_.Stop();
        media_.SetFileName(QString());
        view_.PutOutOfSight();
    }
    if (ClipFailed) {
        clipFailedFlag_ = true;
        ClipFailed = false;
        view_.PutOutOfSight();
    }
}

void VideoWindow::FollowVolumeSlider(std::int16_t value)
{
    VideoVolume = value;
    volumeFromVideo_ = value; // not a change asked for in the video window
}

void VideoWindow::OnOpenComplete()
{
    qCDebug(lcPlayback) << "opened" << currentClipFile_;
    clipOpened_ = true;
    FitToClip();
    if (!holdWhenOpened_)
        media_.Run();
}

void VideoWindow::OnClipFollowed()
{
    qCDebug(lcPlayback) << "followed by" << media_.FileName();
    currentClipFile_ = media_.FileName();
    ForgetPosition();
    ++clipsFollowed_;
    FitToClip();
}

void VideoWindow::FitToClip()
{
    const bool hasPicture = media_.HasPicture();
    // Sizes are in twips: the natural picture size in pixels times kTwipsPerPixel, or 30 by 1000
    // twips when the clip has no picture.
    const int width = hasPicture ? media_.NaturalSize().width() * kTwipsPerPixel : kNoPictureWidth;
    const int height = hasPicture ? media_.NaturalSize().height() * kTwipsPerPixel : kNoPictureHeight;
    view_.ResizeInside(width, height);
    view_.ShowPictureArea();
    // Without a picture, the window shows the packet's still picture at its own size, or goes out
    // of sight when there is none.
    if (!hasPicture) {
        if (StillPicture.isNull() || StillPicture.height() == 0) {
            view_.PutOutOfSight();
        } else {
            view_.MoveTo(kShownLeft, kShownTop);
            view_.ShowStillPicture(StillPicture);
            view_.ResizeInside(StillPicture.width() * kTwipsPerPixel, StillPicture.height() * kTwipsPerPixel);
        }
    } else {
        view_.MoveTo(kShownLeft, kShownTop);
    }
}

void VideoWindow::OnOpenFailed()
{
    qCInfo(lcPlayback) << "cannot open" << currentClipFile_;
    // This only sets the flag; PollVideoWindow reports the failure and hides the window.
    ClipFailed = true;
}

void VideoWindow::OnStateChange(int oldState, int newState)
{
    qCDebug(lcPlayback) << "state" << oldState << "->" << newState;
    // A clip that stops or ends leaves the full screen; pausing and running it (as the
    // switch into the full screen itself does) keeps it there.
    if (media_.FullScreenMode() && (newState == kStopped || newState == kNotLoaded)) {
        media_.SetFullScreenMode(false);
        view_.SetCursorVisible(true);
    }
    VideoState = newState;
}

void VideoWindow::OnPositionChange(double oldPosition, double newPosition)
{
    qCDebug(lcPlayback) << "position" << oldPosition << "->" << newPosition << "of" << media_.SelectionEnd();
}

void VideoWindow::OnEndReached() { ClipFinished = true; }

void VideoWindow::OnTimer()
{
    // Each component tick refreshes the position text that the next poll hands to GetPosition.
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
    // Example: 30 s into a clip, 'b' asks for -30 and nothing moves; the position is not clamped
    // to 0.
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
    case kEscapeKey: // as every desktop player leaves the full screen
        if (media_.FullScreenMode())
            LeaveFullScreen();
        break;
    case 'p':
        // VideoState is written before the component acts, so the next poll sees it differ from
        // knownState_ and reads the state again.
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
        // Volume stays within 0..100: 98 plus 5 gives 100, and 3 minus 5 gives 0.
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

void VideoWindow::OnWindowKeyPress(int keyCode)
{
    // There is no case folding here, so 'F' is ignored, and p, s, r, t and Escape do nothing in
    // the window itself.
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

void FollowMediaEvents(MediaComponent& media, VideoWindow& video, QObject* context)
{
    // The lambdas hold `video` by reference, so it must outlive `context`, whose destruction ends
    // the connections.
    QObject::connect(&media, &MediaComponent::OpenComplete, context, [&video] { video.OnOpenComplete(); });
    QObject::connect(&media, &MediaComponent::OpenFailed, context, [&video] { video.OnOpenFailed(); });
    QObject::connect(&media, &MediaComponent::StateChange, context, [&video](int oldState, int newState) {
        video.OnStateChange(oldState, newState);
    });
    QObject::connect(&media, &MediaComponent::PositionChange, context, [&video](double oldPosition, double newPosition) {
        video.OnPositionChange(oldPosition, newPosition);
    });
    QObject::connect(&media, &MediaComponent::EndReached, context, [&video] { video.OnEndReached(); });
    QObject::connect(&media, &MediaComponent::ClipFollowed, context, [&video] { video.OnClipFollowed(); });
    QObject::connect(&media, &MediaComponent::Timer, context, [&video] { video.OnTimer(); });
    QObject::connect(&media, &MediaComponent::KeyPress, context, [&video](int keyCode) { video.OnPictureKeyPress(keyCode); });
    QObject::connect(&media, &MediaComponent::MouseDown, context, [&video] { video.OnMouseDown(); });
}

} // namespace ovantis
