#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "media/Playbin.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace ovantis {

// States of the playback component as the player reads them.
enum MediaState : int {
    kNotLoaded = -1,
    kStopped = 0,
    kPaused = 1,
    kRunning = 2,
};

// The playback component of the player's windows, over GStreamer's playbin (in the media
// module, loaded with the first clip): a clip is
// opened by setting FileName and is ready when OpenComplete is emitted; positions are
// seconds; the end of a clip is reported as a rewind to 0 (PositionChange from the end
// to 0, the clip stopped at its start). Everything it emits happens on the thread that
// owns it, the window thread.
class MediaComponent : public QObject {
    Q_OBJECT
public:
    // GStreamer descriptions of the sinks ("fakesink sync=true" in tests); empty for the
    // desktop's own, with a silent sink that keeps time when no sound device opens.
    struct Sinks {
        QString audio;
        QString video;
    };

    explicit MediaComponent(QObject* parent = nullptr, Sinks sinks = {});
    ~MediaComponent() override;

    QString FileName() const { return fileName_; }
    // Opens the clip asynchronously ("" closes). A file that cannot be played leaves the
    // state at kNotLoaded and emits OpenFailed.
    void SetFileName(const QString& path);
    // The clips that play on, in order, in the open one's place with no gap when it ends
    // (none: nothing follows); ClipFollowed reports each as the open clip. Forgotten when
    // another clip opens or the open one closes. Clips the pipeline has already taken up
    // follow whatever is asked later; FollowingFiles tells what follows now.
    void SetFollowingFiles(const QStringList& paths);
    QStringList FollowingFiles() const { return followingFiles_; }
    // Opens a clip that a playlist names: as SetFileName, except that an empty name is a
    // clip that cannot be played, reported by OpenFailed like any other.
    void Open(const QString& path);

    double CurrentPosition() const;
    // Seeks; false when nothing is loaded or the seek was refused (the position stays).
    bool SetCurrentPosition(double seconds);
    // The clip's length; for streams that tell it only after a while (MP3 without a
    // header of its length), 0 until they do.
    double SelectionEnd() const;
    int CurrentState() const { return state_; }

    // Hundredths of a decibel: 0 is full volume, -8000 the quietest used.
    int Volume() const { return volume_; }
    void SetVolume(int hundredthsOfDecibel);
    // Hundredths of a decibel by which the opposite channel is attenuated: positive
    // values turn the left channel down, negative ones the right.
    int Balance() const { return balance_; }
    void SetBalance(int hundredthsOfDecibel);

    // The audiopanorama setting that attenuates the opposite channel by `balance`
    // hundredths of a decibel (-1 all left, 1 all right).
    static double PanoramaFor(int balance);

    bool FullScreenMode() const { return fullScreen_; }
    void SetFullScreenMode(bool on);

    void Run();
    void Pause();
    void Stop();

    // Whether the open clip has a picture, and the picture's own size in pixels.
    bool HasPicture() const { return hasPicture_; }
    QSize NaturalSize() const { return naturalSize_; }

    // The native window the picture is drawn into (0: none yet).
    void SetWindowHandle(quintptr handle);
    // Where the native window comes from while none was set: asked on this thread when a
    // clip's pipeline is built, before the clip starts ({}: nowhere).
    void SetWindowSource(std::function<quintptr()> source) { windowSource_ = std::move(source); }
    // Redraws the last picture into the window (after the window was exposed).
    void Expose();

    // Reported by the picture area (see VideoArea).
    void ReportKeyPress(int keyCode) { emit KeyPress(keyCode); }
    void ReportMouseDown(int button, int shift, double x, double y) { emit MouseDown(button, shift, x, y); }

signals:
    void OpenComplete();
    // The clip last asked for cannot be played (missing, unreadable, not media).
    void OpenFailed();
    void StateChange(int oldState, int newState);
    void PositionChange(double oldPosition, double newPosition);
    // The clip played to its end, reported before the position's rewind to 0: the one sign
    // of an end (a seek to 0 near the end is a seek).
    void EndReached();
    // The open clip ended and the following one plays on: FileName is now the following
    // clip's, its position counts from its start, and no EndReached came for the one before.
    void ClipFollowed();
    void Timer();
    void KeyPress(int keyCode);
    void MouseDown(int button, int shift, double x, double y);
    void FullScreenModeChanged(bool on);

private:
    bool BuildPipeline();
    void DestroyPipeline();
    void FailOpening();
    void Handle(Playbin::Message message);
    void FinishOpening();
    void ReachEnd();
    void Follow();
    // Opens the open clip again in a pipeline of its own; false when it cannot be.
    bool Reopen();
    void Close();
    void ChangeState(int newState);
    void ApplyVolume();
    void ApplyBalance();
    bool SeekTo(double seconds);

    Sinks sinks_;
    std::unique_ptr<Playbin> playbin_;
    QString fileName_;
    QStringList followingFiles_; // queued in the pipeline, the taken ones first
    QStringList wantedFollowing_; // as last asked for
    int state_ = kNotLoaded;
    bool opening_ = false;
    // The clip is opened again to seek in it (its following clip was taken already): the
    // position to seek to once it has opened.
    std::optional<double> reopenedAt_;
    double positionSeen_ = 0; // at the last tick of the timer
    quint64 clipSerial_ = 0; // tells a late failure report of a clip since closed
    std::atomic<quint64> pipelineSerial_{0}; // tells the messages of a pipeline since closed
    mutable double length_ = 0;
    bool hasPicture_ = false;
    QSize naturalSize_;
    int volume_ = 0;
    int balance_ = 0;
    bool fullScreen_ = false;
    std::atomic<quintptr> windowHandle_{0}; // read by GStreamer's threads
    std::function<quintptr()> windowSource_;
    QTimer timer_;
};

} // namespace ovantis
