#include "MediaComponent.h"

#include "platform/NativeFileName.h"
#include "platform/NativeFiles.h"

#include <QDir>
#include <QLoggingCategory>

#include <gst/audio/streamvolume.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace ovantis {
namespace {

Q_LOGGING_CATEGORY(lcMedia, "ovantis.media", QtWarningMsg)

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

// The factory of the output that an autoaudiosink or autovideosink at READY or beyond
// settled on; "" when it found no real output (it then settles for a fakesink of its own).
QByteArray SettledFactory(GstElement* autoSink)
{
    QByteArray chosen;
    if (!GST_IS_BIN(autoSink))
        return chosen;
    GstIterator* children = gst_bin_iterate_elements(GST_BIN(autoSink));
    GValue child = G_VALUE_INIT;
    while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
        if (GstElementFactory* factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&child))))
            chosen = GST_OBJECT_NAME(factory);
        g_value_reset(&child);
    }
    g_value_unset(&child);
    gst_iterator_free(children);
    return chosen == "fakesink" ? QByteArray() : chosen;
}

// The sink that autoaudiosink or autovideosink settles on here, by factory name. Asked
// once: the search tries every kind of output and can take a second where some are missing.
QByteArray DesktopSinkFactory(const char* autoFactory)
{
    GstElement* sink = gst_element_factory_make(autoFactory, nullptr);
    if (!sink)
        return {};
    QByteArray chosen;
    if (gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE)
        chosen = SettledFactory(sink);
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
    return chosen;
}

// The desktop's output, or a silent sink that keeps time when there is none, so that clips
// and their timing go on on a machine without a sound device or a picture output.
GstElement* DefaultSink(const QByteArray& chosen)
{
    if (!chosen.isEmpty()) {
        if (GstElement* sink = gst_element_factory_make(chosen.constData(), nullptr))
            return sink;
    }
    return SinkFrom(QStringLiteral("fakesink sync=true"));
}

// The sound output that the first clip with sound settled on. A clip without sound never
// searches for one (the search costs as much processor time as seconds of video), so the
// search is left to the first clip that has sound, through an autoaudiosink (whose own
// fallback also keeps time), and its answer serves every later clip.
std::optional<QByteArray>& KnownAudioSink()
{
    static std::optional<QByteArray> known;
    return known;
}

GstElement* DefaultVideoSink()
{
    static const QByteArray chosen = DesktopSinkFactory("autovideosink");
    return DefaultSink(chosen);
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

// A pipeline of its own for every clip: sinks left over from the clip before (an audio
// sink after a video without sound) would keep the new clip's end from being reported.
// GStreamer itself is started with the first clip, so a window hosting the component
// shows at once and a program that never plays pays nothing.
bool MediaComponent::BuildPipeline()
{
    EnsureGStreamer();
    ++pipelineSerial_;
    playbin_ = gst_element_factory_make("playbin", nullptr);
    if (!playbin_)
        return false; // without GStreamer's base plugins nothing opens; every call stays harmless
    gst_object_ref_sink(playbin_);
    GstElement* audio = nullptr;
    if (!sinks_.audio.isEmpty())
        audio = SinkFrom(sinks_.audio);
    else if (KnownAudioSink())
        audio = DefaultSink(*KnownAudioSink());
    else
        audio = audioSearch_ = gst_element_factory_make("autoaudiosink", nullptr);
    if (audio)
        g_object_set(playbin_, "audio-sink", audio, nullptr);
    if (GstElement* video = sinks_.video.isEmpty() ? DefaultVideoSink() : SinkFrom(sinks_.video))
        g_object_set(playbin_, "video-sink", video, nullptr);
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

void MediaComponent::DestroyPipeline()
{
    if (!playbin_)
        return;
    ++pipelineSerial_; // what its threads still report is of no concern now
    gst_element_set_state(playbin_, GST_STATE_NULL); // joins the streaming threads
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(playbin_);
    playbin_ = nullptr;
    panorama_ = nullptr;
    audioSearch_ = nullptr;
}

MediaComponent::~MediaComponent() { DestroyPipeline(); }

// Runs on GStreamer's threads: hands the window handle to the sink at once, and takes
// every other message off the bus to the owner's thread, where it is handled in the order
// it was posted. Taking the message itself (rather than asking the owner's thread to empty
// the bus later) means no message can wait unseen on the bus.
int MediaComponent::SyncHandler(void*, GstMessage* message, void* data)
{
    auto* self = static_cast<MediaComponent*>(data);
    if (gst_is_video_overlay_prepare_window_handle_message(message)) {
        if (const quintptr handle = self->windowHandle_)
            gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), handle);
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
    const std::shared_ptr<GstMessage> owned(message, gst_message_unref);
    const quint64 pipeline = self->pipelineSerial_;
    QMetaObject::invokeMethod(self, [self, owned, pipeline] {
        if (pipeline == self->pipelineSerial_ && self->playbin_) // not a message of a pipeline since closed
            self->Handle(owned.get());
    }, Qt::QueuedConnection);
    return GST_BUS_DROP;
}

void MediaComponent::Handle(GstMessage* message)
{
    qCDebug(lcMedia) << GST_MESSAGE_TYPE_NAME(message) << GST_OBJECT_NAME(GST_MESSAGE_SRC(message)) << "opening" << opening_ << "state" << state_;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
        if (opening_)
            FailOpening(); // a file that cannot be played: nothing opens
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
    if (path.isEmpty())
        return;
    if (!IsRegularFile(path) || !BuildPipeline()) {
        FailOpening();
        return;
    }
    // Built from the name's bytes, which need not be UTF-8.
    const QByteArray uri = FileUri(QDir::cleanPath(path.startsWith(u'/') ? path : CurrentFolder() + u'/' + path));
    g_object_set(playbin_, "uri", uri.constData(), nullptr);
    if (windowHandle_)
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(playbin_), windowHandle_);
    opening_ = true;
    if (gst_element_set_state(playbin_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        FailOpening();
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
    gint audioStreams = 0;
    g_object_get(playbin_, "n-audio", &audioStreams, nullptr);
    if (audioSearch_ && audioStreams > 0) {
        KnownAudioSink() = SettledFactory(audioSearch_);
        audioSearch_ = nullptr;
    }
    timer_.start();
    ChangeState(kStopped);
    emit OpenComplete();
}

void MediaComponent::ReachEnd()
{
    const double end = SelectionEnd() > 0 ? SelectionEnd() : CurrentPosition();
    length_ = end; // a stream that never told its length has it now: the end is reported from it
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    SeekTo(0);
    ChangeState(kStopped);
    emit PositionChange(end, 0);
}

void MediaComponent::Close()
{
    timer_.stop();
    ++clipSerial_;
    DestroyPipeline(); // messages of the clip closed go with its bus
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
