#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

namespace ovantis {

// One clip's pipeline: GStreamer's playbin with the sinks the playback component asks
// for. It is made by the media module (libovmedia.so), which the component loads with its
// first clip, so that a program starts without loading GStreamer's libraries.
class Playbin {
public:
    // What the pipeline reports, as far as the component cares.
    enum class Message { Error, EndOfStream, AsyncDone, DurationChanged, StreamStart };

    struct Setup {
        // GStreamer descriptions of the sinks ("fakesink sync=true" in tests); empty for the
        // desktop's own, with a silent sink that keeps time when no output opens.
        QString audioSink;
        QString videoSink;
        // The native window the picture goes into (0: none); read on GStreamer's threads.
        const std::atomic<quintptr>* windowHandle = nullptr;
        // Called on GStreamer's threads, in the order the messages were posted; never after
        // the pipeline was destroyed.
        std::function<void(Message)> report;
    };

    virtual ~Playbin() = default;

    // Starts opening `uri`, paused at its start; false when that failed at once.
    virtual bool Open(const QByteArray& uri) = 0;
    // The clips that play on, in order and with no gap, each when the one before it has
    // been read to its end (none: nothing follows). Clips the pipeline has taken already
    // follow in any case; the rest of the list is queued behind them when the list starts
    // with them, else nothing more is. Returns what follows now, the taken clips first.
    virtual QList<QByteArray> SetFollowing(const QList<QByteArray>& uris) = 0;
    // How many following clips the pipeline has taken while the open one still plays: a
    // seek now would land in them, so the open clip is opened again, in a pipeline of its
    // own, first.
    virtual int FollowingTaken() const = 0;
    // Called for a stream's start: true when it is the following clip's, which is then the
    // open clip (its position counts from its own start).
    virtual bool TakeFollowingStarted() = 0;
    // Paused or playing; false when the change failed at once.
    virtual bool SetPlaying(bool playing) = 0;
    // Seconds, flushing and accurate; false when refused, and when a following clip has
    // been taken (FollowingTaken tells): the seek would land in it.
    virtual bool Seek(double seconds) = 0;
    // The clip's length and position in seconds; 0 while unknown.
    virtual double Duration() const = 0;
    virtual double Position() const = 0;
    // The open clip's picture size (pixel aspect applied); empty without a picture.
    virtual QSize PictureSize() const = 0;
    // Once the clip is open: when it has sound and this pipeline searched for the desktop's
    // sound output, the output found serves every pipeline made after it (a clip without
    // sound never searches; the search costs as much processor time as seconds of video).
    virtual void KeepSoundOutput() = 0;

    virtual void SetVolume(double decibels) = 0;
    // audiopanorama's setting (-1 all left, 1 all right).
    virtual void SetPanorama(double panorama) = 0;
    virtual void SetWindowHandle(quintptr handle) = 0;
    // Redraws the last picture.
    virtual void Expose() = 0;
};

// The media module's entry point: a new pipeline, or nullptr when playbin cannot be made.
// Its name carries the interface's version: a module of another version is not used.
using MakePlaybinFunction = Playbin* (*)(const Playbin::Setup& setup);
#define OVANTIS_MAKE_PLAYBIN ovantis_make_playbin_1
inline constexpr const char* kMakePlaybinSymbol = "ovantis_make_playbin_1";

} // namespace ovantis
