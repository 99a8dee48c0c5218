#include "MediaComponent.h"

#include "platform/NativeFileName.h"
#include "platform/NativeFiles.h"

#include "media/MediaModule.h"

#include <QDir>
#include <QHash>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ovantis {
namespace {

Q_LOGGING_CATEGORY(lcMedia, "ovantis.media", QtWarningMsg)

constexpr int kTimerMilliseconds = 250;

QByteArray UriOf(const QString& path)
{
    // Built from the name's bytes, which need not be UTF-8.
    return FileUri(QDir::cleanPath(path.startsWith(u'/') ? path : CurrentFolder() + u'/' + path));
}

} // namespace

MediaComponent::MediaComponent(QObject* parent, Sinks sinks)
    : QObject(parent)
    , sinks_(std::move(sinks))
{
    timer_.setInterval(kTimerMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        positionSeen_ = CurrentPosition();
        emit Timer();
    });
    KeepMediaModuleFile();
}

// A pipeline of its own for every clip: sinks left over from the clip before (an audio
// sink after a video without sound) would keep the new clip's end from being reported.
// GStreamer itself is loaded and started with the first clip, so a window hosting the
// component shows at once and a program that never plays pays nothing.
bool MediaComponent::BuildPipeline()
{
    const MakePlaybinFunction make = MediaModule();
    if (!make)
        return false;
    if (!windowHandle_ && windowSource_)
        windowHandle_ = windowSource_();
    DestroyPipeline();
    const quint64 pipeline = ++pipelineSerial_;
    // The pipeline's messages come on GStreamer's threads; each is handled on the owner's
    // thread in the order it was posted, unless the pipeline was closed in the meantime.
    auto report = [this, pipeline](Playbin::Message message) {
        QMetaObject::invokeMethod(this, [this, message, pipeline] {
            if (pipeline == pipelineSerial_ && playbin_)
                Handle(message);
        }, Qt::QueuedConnection);
    };
    playbin_.reset(make({sinks_.audio, sinks_.video, &windowHandle_, report}));
    if (!playbin_)
        return false; // without GStreamer's base plugins nothing opens; every call stays harmless
    ApplyVolume();
    ApplyBalance();
    return true;
}

void MediaComponent::DestroyPipeline()
{
    if (!playbin_)
        return;
    ++pipelineSerial_; // what its threads still report is of no concern now
    playbin_.reset(); // joins the streaming threads
}

MediaComponent::~MediaComponent() { DestroyPipeline(); }

void MediaComponent::Handle(Playbin::Message message)
{
    qCDebug(lcMedia) << "message" << int(message) << "opening" << opening_ << "state" << state_;
    switch (message) {
    case Playbin::Message::Error:
        if (playbin_->FollowingTaken() > 0) {
            // Most likely the following clip's: the open one goes on without it, and should
            // it be the broken one, it fails again on its own.
            const double at = opening_ ? 0 : positionSeen_; // the broken pipeline's own may be past it
            wantedFollowing_.clear();
            if (Reopen()) {
                if (!opening_)
                    reopenedAt_ = at;
                break;
            }
            if (!playbin_)
                break;
        }
        if (opening_)
            FailOpening(); // a file that cannot be played: nothing opens
        else if (state_ != kNotLoaded)
            ReachEnd(); // a clip broken further in ends where it breaks
        break;
    case Playbin::Message::EndOfStream:
        if (!opening_ && state_ != kNotLoaded)
            ReachEnd();
        break;
    case Playbin::Message::AsyncDone:
        if (opening_) {
            FinishOpening();
        } else if (reopenedAt_) {
            playbin_->Seek(*std::exchange(reopenedAt_, std::nullopt));
            playbin_->SetPlaying(state_ == kRunning);
            SetFollowingFiles(wantedFollowing_);
        }
        break;
    case Playbin::Message::StreamStart:
        // The open clip's own start comes while it opens; a later one is the following clip's.
        if (!opening_ && !reopenedAt_ && state_ != kNotLoaded && playbin_->TakeFollowingStarted())
            Follow();
        break;
    case Playbin::Message::DurationChanged:
        if (!opening_ && state_ != kNotLoaded) {
            if (const double duration = playbin_->Duration(); duration > 0)
                length_ = duration; // an unknown one keeps the length known so far
        }
        break;
    }
}

void MediaComponent::SetFileName(const QString& path)
{
    Close();
    fileName_ = path;
    if (path.isEmpty())
        return;
    if (!IsRegularFile(path) || !BuildPipeline()) {
        FailOpening();
        return;
    }
    opening_ = true;
    // Started once the caller's step is done, so that a following clip set in the same step
    // is known before the pipeline reads the whole of a short clip while it opens.
    const quint64 clip = clipSerial_;
    QMetaObject::invokeMethod(this, [this, clip, uri = UriOf(path)] {
        if (clip == clipSerial_ && opening_ && !playbin_->Open(uri))
            FailOpening();
    }, Qt::QueuedConnection);
}

// A pipeline of its own: one that took a following clip, or broke on it, keeps its state.
// The following clips are set again once the clip has opened and been sought (a short clip
// is read to its end while it opens, and one taken then would be where the seek lands).
bool MediaComponent::Reopen()
{
    followingFiles_.clear();
    if (!BuildPipeline()) {
        Close(); // nothing can be played any more: the clip is closed, as the player will see
        return false;
    }
    return playbin_->Open(UriOf(fileName_));
}

void MediaComponent::SetFollowingFiles(const QStringList& paths)
{
    wantedFollowing_ = paths;
    if (!playbin_ || reopenedAt_)
        return;
    QList<QByteArray> uris;
    QHash<QByteArray, QString> files;
    for (const QString& path : paths) {
        if (path.isEmpty() || !IsRegularFile(path))
            break; // the one that cannot be played ends where it is reached, with a stop
        const QByteArray uri = UriOf(path);
        uris << uri;
        files.insert(uri, path);
    }
    const QList<QByteArray> queued = playbin_->SetFollowing(uris);
    QStringList following;
    for (qsizetype i = 0; i < queued.size(); ++i) // taken clips keep the names they had
        following << (i < followingFiles_.size() && UriOf(followingFiles_[i]) == queued[i] ? followingFiles_[i]
                                                                                          : files.value(queued[i]));
    followingFiles_ = following;
}

void MediaComponent::Follow()
{
    fileName_ = followingFiles_.isEmpty() ? QString() : followingFiles_.takeFirst();
    positionSeen_ = 0;
    length_ = 0; // asked for again: the following clip's own
    hasPicture_ = false;
    naturalSize_ = {};
    emit ClipFollowed();
}

void MediaComponent::Open(const QString& path)
{
    if (!path.isEmpty()) {
        SetFileName(path);
        return;
    }
    Close();
    fileName_.clear();
    FailOpening();
}

// Reported after the caller's own step, like every other event of the component, and
// only while the clip that failed is still the one asked for.
void MediaComponent::FailOpening()
{
    Close();
    const quint64 clip = ++clipSerial_;
    QMetaObject::invokeMethod(this, [this, clip] {
        if (clip == clipSerial_)
            emit OpenFailed();
    }, Qt::QueuedConnection);
}

void MediaComponent::FinishOpening()
{
    opening_ = false;
    length_ = playbin_->Duration();
    naturalSize_ = playbin_->PictureSize();
    hasPicture_ = !naturalSize_.isEmpty();
    playbin_->KeepSoundOutput();
    timer_.start();
    ChangeState(kStopped);
    emit OpenComplete();
}

void MediaComponent::ReachEnd()
{
    const double end = SelectionEnd() > 0 ? SelectionEnd() : CurrentPosition();
    length_ = end; // a stream that never told its length has it now: the end is reported from it
    playbin_->SetPlaying(false);
    SeekTo(0);
    if (!playbin_)
        return; // could not be opened again to seek: closed
    ChangeState(kStopped);
    emit EndReached();
    emit PositionChange(end, 0);
}

void MediaComponent::Close()
{
    timer_.stop();
    ++clipSerial_;
    DestroyPipeline(); // messages of the clip closed go with its bus
    opening_ = false;
    positionSeen_ = 0;
    reopenedAt_.reset();
    followingFiles_.clear();
    wantedFollowing_.clear();
    length_ = 0;
    hasPicture_ = false;
    naturalSize_ = {};
    ChangeState(kNotLoaded);
}

void MediaComponent::ChangeState(int newState)
{
    if (newState == state_)
        return;
    const int oldState = state_;
    state_ = newState;
    emit StateChange(oldState, newState);
}

double MediaComponent::SelectionEnd() const
{
    if (length_ <= 0 && state_ != kNotLoaded && !opening_)
        length_ = playbin_->Duration();
    return length_;
}

double MediaComponent::CurrentPosition() const
{
    if (state_ == kNotLoaded || !playbin_)
        return 0;
    return reopenedAt_ ? *reopenedAt_ : playbin_->Position();
}

bool MediaComponent::SeekTo(double seconds)
{
    const double length = SelectionEnd();
    const double target = std::clamp(seconds, 0.0, length > 0 ? length : seconds);
    if (reopenedAt_) {
        reopenedAt_ = target;
        return true;
    }
    if (playbin_->Seek(target))
        return true;
    if (playbin_->FollowingTaken() == 0)
        return false;
    // The pipeline has queued the following clip and would jump into it: the open clip is
    // opened again and sought once it has.
    if (!Reopen())
        return false;
    reopenedAt_ = target;
    return true;
}

bool MediaComponent::SetCurrentPosition(double seconds)
{
    if (state_ == kNotLoaded || !std::isfinite(seconds))
        return false;
    const double old = CurrentPosition();
    if (!SeekTo(seconds))
        return false;
    const double length = SelectionEnd();
    emit PositionChange(old, std::clamp(seconds, 0.0, length > 0 ? length : seconds));
    return true;
}

void MediaComponent::SetVolume(int hundredthsOfDecibel)
{
    volume_ = std::clamp(hundredthsOfDecibel, -10000, 0);
    ApplyVolume();
}

void MediaComponent::ApplyVolume()
{
    if (playbin_)
        playbin_->SetVolume(volume_ / 100.0);
}

void MediaComponent::SetBalance(int hundredthsOfDecibel)
{
    balance_ = std::clamp(hundredthsOfDecibel, -10000, 10000);
    ApplyBalance();
}

double MediaComponent::PanoramaFor(int balance)
{
    const double remainingGain = std::pow(10.0, -std::abs(balance) / 2000.0);
    return (balance > 0 ? 1.0 : -1.0) * (1.0 - remainingGain);
}

void MediaComponent::ApplyBalance()
{
    if (playbin_)
        playbin_->SetPanorama(PanoramaFor(balance_));
}

void MediaComponent::SetFullScreenMode(bool on)
{
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    emit FullScreenModeChanged(on);
}

void MediaComponent::Run()
{
    if (state_ == kNotLoaded || opening_)
        return;
    if (!reopenedAt_) // a clip opened again starts once sought
        playbin_->SetPlaying(true);
    ChangeState(kRunning);
}

void MediaComponent::Pause()
{
    if (state_ == kNotLoaded || opening_)
        return;
    if (!reopenedAt_)
        playbin_->SetPlaying(false);
    ChangeState(kPaused);
}

void MediaComponent::Stop()
{
    if (state_ == kNotLoaded || opening_)
        return;
    playbin_->SetPlaying(false);
    SeekTo(0);
    if (playbin_)
        ChangeState(kStopped);
}

void MediaComponent::SetWindowHandle(quintptr handle)
{
    windowHandle_ = handle;
    if (playbin_)
        playbin_->SetWindowHandle(handle);
}

void MediaComponent::Expose()
{
    if (playbin_ && windowHandle_ && state_ != kNotLoaded)
        playbin_->Expose();
}

} // namespace ovantis
