#include "MediaComponent.h"

#include <QFileInfo>
#include <QUrl>

#include <gst/audio/streamvolume.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>

namespace ovantis {
namespace {

constexpr int kTimerMilliseconds = 250;

void EnsureGStreamer()
{
    static const bool initialised = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    (void)initialised;
}

// A sink from a description such as "fakesink sync=true"; nullptr when it cannot be made.
GstElement* SinkFrom(const QString& description)
{
    GError* error = nullptr;
    GstElement* sink = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (error) {
        g_error_free(error);
        if (sink)
            gst_object_unref(sink);
        return nullptr;
    }
    return sink;
}

// The desktop's sound output, or a silent sink that keeps time when none opens, so that
// clips and their timing go on on a machine without a sound device.
GstElement* DefaultAudioSink()
{
    if (GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr)) {
        if (gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
            gst_element_set_state(sink, GST_STATE_NULL);
            return sink;
        }
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
    }
    return SinkFrom(QStringLiteral("fakesink sync=true"));
}

double Seconds(gint64 nanoseconds) { return double(nanoseconds) / double(GST_SECOND); }

} // namespace

MediaComponent::MediaComponent(QObject* parent, Sinks sinks)
    : QObject(parent)
    , sinks_(std::move(sinks))
{
    timer_.setInterval(kTimerMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &MediaComponent::Timer);
}

// GStreamer and the pipeline are made when the first clip opens: a window that hosts the
// component shows at once, and a program that never plays pays nothing.
bool MediaComponent::EnsurePipeline()
{
    if (playbin_)
        return true;
    EnsureGStreamer();
    playbin_ = gst_element_factory_make("playbin", nullptr);
    if (!playbin_)
        return false; // without GStreamer's base plugins nothing opens; every call stays harmless
    gst_object_ref_sink(playbin_);
    if (GstElement* audio = sinks_.audio.isEmpty() ? DefaultAudioSink() : SinkFrom(sinks_.audio))
        g_object_set(playbin_, "audio-sink", audio, nullptr);
    if (!sinks_.video.isEmpty()) {
        if (GstElement* video = SinkFrom(sinks_.video))
            g_object_set(playbin_, "video-sink", video, nullptr);
    }
    panorama_ = gst_element_factory_make("audiopanorama", nullptr);
    if (panorama_) {
        g_object_set(panorama_, "method", 1 /* simple: attenuate the opposite channel */, nullptr);
        g_object_set(playbin_, "audio-filter", panorama_, nullptr);
    }
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, reinterpret_cast<GstBusSyncHandler>(&MediaComponent::SyncHandler), this, nullptr);
    gst_object_unref(bus);
    ApplyVolume();
    ApplyBalance();
    return true;
}

MediaComponent::~MediaComponent()
{
    if (!playbin_)
        return;
    gst_element_set_state(playbin_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(playbin_);
}

// Runs on GStreamer's threads: hands the window handle to the sink at once, and has the
// owner's thread drain the bus for everything else.
int MediaComponent::SyncHandler(void*, GstMessage* message, void* data)
{
    auto* self = static_cast<MediaComponent*>(data);
    if (gst_is_video_overlay_prepare_window_handle_message(message)) {
        if (const quintptr handle = self->windowHandle_)
            gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), handle);
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
    QMetaObject::invokeMethod(self, [self] { self->DrainBus(); }, Qt::QueuedConnection);
    return GST_BUS_PASS;
}

void MediaComponent::DrainBus()
{
    if (!playbin_)
        return;
    GstBus* bus = gst_element_get_bus(playbin_);
    while (GstMessage* message = gst_bus_pop(bus)) {
        Handle(message);
        gst_message_unref(message);
    }
    gst_object_unref(bus);
}

void MediaComponent::Handle(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
        if (opening_)
            Close(); // a file that cannot be played: nothing opens, nothing is reported
        else if (state_ != kNotLoaded)
            ReachEnd(); // a clip broken further in ends where it breaks
        break;
    case GST_MESSAGE_EOS:
        if (!opening_ && state_ != kNotLoaded)
            ReachEnd();
        break;
    case GST_MESSAGE_ASYNC_DONE:
        if (opening_)
            FinishOpening();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        if (!opening_ && state_ != kNotLoaded) {
            gint64 duration = 0;
            if (gst_element_query_duration(playbin_, GST_FORMAT_TIME, &duration) && duration > 0)
                length_ = Seconds(duration);
        }
        break;
    default:
        break;
    }
}

void MediaComponent::SetFileName(const QString& path)
{
    Close();
    fileName_ = path;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !EnsurePipeline())
        return;
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    g_object_set(playbin_, "uri", uri.constData(), nullptr);
    if (windowHandle_)
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(playbin_), windowHandle_);
    opening_ = true;
    if (gst_element_set_state(playbin_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        Close();
}

void MediaComponent::FinishOpening()
{
    opening_ = false;
    gint64 duration = 0;
    length_ = gst_element_query_duration(playbin_, GST_FORMAT_TIME, &duration) && duration > 0 ? Seconds(duration) : 0;

    gint videoStreams = 0;
    g_object_get(playbin_, "n-video", &videoStreams, nullptr);
    hasPicture_ = false;
    naturalSize_ = {};
    if (videoStreams > 0) {
        GstPad* pad = nullptr;
        g_signal_emit_by_name(playbin_, "get-video-pad", 0, &pad);
        if (pad) {
            if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
                GstVideoInfo info;
                if (gst_video_info_from_caps(&info, caps) && info.width > 0 && info.height > 0) {
                    const int width = info.par_d > 0 ? int(std::lround(double(info.width) * info.par_n / info.par_d))
                                                     : info.width;
                    naturalSize_ = QSize(width, info.height);
                    hasPicture_ = true;
                }
                gst_caps_unref(caps);
            }
            gst_object_unref(pad);
        }
    }
    timer_.start();
    ChangeState(kStopped);
    emit OpenComplete();
}

void MediaComponent::ReachEnd()
{
    const double end = SelectionEnd() > 0 ? SelectionEnd() : CurrentPosition();
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    SeekTo(0);
    ChangeState(kStopped);
    emit PositionChange(end, 0);
}

void MediaComponent::Close()
{
    timer_.stop();
    if (playbin_) {
        gst_element_set_state(playbin_, GST_STATE_NULL);
        GstBus* bus = gst_element_get_bus(playbin_);
        gst_bus_set_flushing(bus, TRUE); // messages of the clip closed are dropped
        gst_bus_set_flushing(bus, FALSE);
        gst_object_unref(bus);
    }
    opening_ = false;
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
    if (length_ <= 0 && state_ != kNotLoaded && !opening_) {
        gint64 duration = 0;
        if (gst_element_query_duration(playbin_, GST_FORMAT_TIME, &duration) && duration > 0)
            length_ = Seconds(duration);
    }
    return length_;
}

double MediaComponent::CurrentPosition() const
{
    if (state_ == kNotLoaded || !playbin_)
        return 0;
    gint64 position = 0;
    if (!gst_element_query_position(playbin_, GST_FORMAT_TIME, &position) || position < 0)
        return 0;
    return Seconds(position);
}

bool MediaComponent::SeekTo(double seconds)
{
    const double length = SelectionEnd();
    const double target = std::clamp(seconds, 0.0, length > 0 ? length : seconds);
    return gst_element_seek_simple(playbin_, GST_FORMAT_TIME,
                                   GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                   gint64(target * double(GST_SECOND)));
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
        gst_stream_volume_set_volume(GST_STREAM_VOLUME(playbin_), GST_STREAM_VOLUME_FORMAT_DB, volume_ / 100.0);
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
    if (panorama_)
        g_object_set(panorama_, "panorama", gfloat(PanoramaFor(balance_)), nullptr);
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
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
    ChangeState(kRunning);
}

void MediaComponent::Pause()
{
    if (state_ == kNotLoaded || opening_)
        return;
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    ChangeState(kPaused);
}

void MediaComponent::Stop()
{
    if (state_ == kNotLoaded || opening_)
        return;
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    SeekTo(0);
    ChangeState(kStopped);
}

void MediaComponent::SetWindowHandle(quintptr handle)
{
    windowHandle_ = handle;
    if (playbin_ && handle)
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(playbin_), handle);
}

void MediaComponent::Expose()
{
    if (playbin_ && windowHandle_ && state_ != kNotLoaded)
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(playbin_));
}

} // namespace ovantis
