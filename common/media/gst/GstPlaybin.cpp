// The media module: the playback component's pipelines over GStreamer's playbin. Only
// this library links GStreamer; programs load it with their first clip.
#include "media/Playbin.h"

#include <gst/audio/streamvolume.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace ovantis {
namespace {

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

// The sound output that the first clip with sound settled on, through an autoaudiosink
// (whose own fallback also keeps time).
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

class GstPlaybin final : public Playbin {
public:
    explicit GstPlaybin(const Setup& setup)
        : windowHandle_(setup.windowHandle)
        , report_(setup.report)
    {
        playbin_ = gst_element_factory_make("playbin", nullptr);
        if (!playbin_)
            return;
        gst_object_ref_sink(playbin_);
        GstElement* audio = nullptr;
        if (!setup.audioSink.isEmpty())
            audio = SinkFrom(setup.audioSink);
        else if (KnownAudioSink())
            audio = DefaultSink(*KnownAudioSink());
        else
            audio = audioSearch_ = gst_element_factory_make("autoaudiosink", nullptr);
        if (audio)
            g_object_set(playbin_, "audio-sink", audio, nullptr);
        if (GstElement* video = setup.videoSink.isEmpty() ? DefaultVideoSink() : SinkFrom(setup.videoSink))
            g_object_set(playbin_, "video-sink", video, nullptr);
        panorama_ = gst_element_factory_make("audiopanorama", nullptr);
        if (panorama_) {
            g_object_set(panorama_, "method", 1 /* simple: attenuate the opposite channel */, nullptr);
            g_object_set(playbin_, "audio-filter", panorama_, nullptr);
        }
        GstBus* bus = gst_element_get_bus(playbin_);
        gst_bus_set_sync_handler(bus, &GstPlaybin::SyncHandler, this, nullptr);
        gst_object_unref(bus);
        g_signal_connect(playbin_, "about-to-finish", G_CALLBACK(&GstPlaybin::AboutToFinish), this);
    }

    ~GstPlaybin() override
    {
        if (!playbin_)
            return;
        gst_element_set_state(playbin_, GST_STATE_NULL); // joins the streaming threads
        GstBus* bus = gst_element_get_bus(playbin_);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(playbin_);
    }

    bool Made() const { return playbin_ != nullptr; }

    bool Open(const QByteArray& uri) override
    {
        g_object_set(playbin_, "uri", uri.constData(), nullptr);
        if (const quintptr handle = *windowHandle_)
            gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(playbin_), handle);
        return gst_element_set_state(playbin_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
    }

    QList<QByteArray> SetFollowing(const QList<QByteArray>& uris) override
    {
        std::lock_guard lock(followingLock_);
        const qsizetype taken = qsizetype(taken_.size());
        following_.clear();
        // Only a list that goes on from the clips taken can be queued behind them.
        if (uris.size() >= taken && std::equal(taken_.begin(), taken_.end(), uris.begin()))
            following_.assign(uris.begin() + taken, uris.end());
        QList<QByteArray> queued(taken_.begin(), taken_.end());
        queued.append(QList<QByteArray>(following_.begin(), following_.end()));
        return queued;
    }

    int FollowingTaken() const override
    {
        std::lock_guard lock(followingLock_);
        return int(taken_.size());
    }

    bool TakeFollowingStarted() override
    {
        std::lock_guard lock(followingLock_);
        if (taken_.empty())
            return false;
        taken_.pop_front();
        return true;
    }

    bool SetPlaying(bool playing) override
    {
        return gst_element_set_state(playbin_, playing ? GST_STATE_PLAYING : GST_STATE_PAUSED)
            != GST_STATE_CHANGE_FAILURE;
    }

    bool Seek(double seconds) override
    {
        {
            // No following clip is taken while the seek flushes: it would be played from
            // the position sought instead of the open clip.
            std::lock_guard lock(followingLock_);
            if (!taken_.empty())
                return false;
            seeking_ = true;
        }
        const bool sought = gst_element_seek_simple(playbin_, GST_FORMAT_TIME,
                                       GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                       gint64(seconds * double(GST_SECOND)));
        std::lock_guard lock(followingLock_);
        seeking_ = false;
        return sought;
    }

    double Duration() const override
    {
        gint64 duration = 0;
        return gst_element_query_duration(playbin_, GST_FORMAT_TIME, &duration) && duration > 0 ? Seconds(duration)
                                                                                                 : 0;
    }

    double Position() const override
    {
        gint64 position = 0;
        return gst_element_query_position(playbin_, GST_FORMAT_TIME, &position) && position >= 0 ? Seconds(position)
                                                                                                 : 0;
    }

    QSize PictureSize() const override
    {
        gint videoStreams = 0;
        g_object_get(playbin_, "n-video", &videoStreams, nullptr);
        if (videoStreams <= 0)
            return {};
        QSize size;
        GstPad* pad = nullptr;
        g_signal_emit_by_name(playbin_, "get-video-pad", 0, &pad);
        if (!pad)
            return size;
        if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
            GstVideoInfo info;
            if (gst_video_info_from_caps(&info, caps) && info.width > 0 && info.height > 0) {
                const int width = info.par_d > 0 ? int(std::lround(double(info.width) * info.par_n / info.par_d))
                                                 : info.width;
                size = QSize(width, info.height);
            }
            gst_caps_unref(caps);
        }
        gst_object_unref(pad);
        return size;
    }

    void KeepSoundOutput() override
    {
        if (!audioSearch_)
            return;
        gint audioStreams = 0;
        g_object_get(playbin_, "n-audio", &audioStreams, nullptr);
        if (audioStreams > 0) {
            KnownAudioSink() = SettledFactory(audioSearch_);
            audioSearch_ = nullptr;
        }
    }

    void SetVolume(double decibels) override
    {
        gst_stream_volume_set_volume(GST_STREAM_VOLUME(playbin_), GST_STREAM_VOLUME_FORMAT_DB, decibels);
    }

    void SetPanorama(double panorama) override
    {
        if (panorama_)
            g_object_set(panorama_, "panorama", gfloat(panorama), nullptr);
    }

    void SetWindowHandle(quintptr handle) override
    {
        if (handle)
            gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(playbin_), handle);
    }

    void Expose() override { gst_video_overlay_expose(GST_VIDEO_OVERLAY(playbin_)); }

private:
    // Runs on a streaming thread when the open clip's data has all been read: the following
    // clip, if one is set, is queued to play on from the open one's last sample.
    static void AboutToFinish(GstElement* playbin, gpointer data)
    {
        auto* self = static_cast<GstPlaybin*>(data);
        std::lock_guard lock(self->followingLock_);
        if (self->following_.empty() || self->seeking_)
            return;
        self->taken_.push_back(self->following_.front());
        self->following_.pop_front();
        g_object_set(playbin, "uri", self->taken_.back().constData(), nullptr);
    }

    // Runs on GStreamer's threads: hands the window handle to the sink at once, and passes
    // the messages the component follows on to it; the rest are dropped.
    static GstBusSyncReply SyncHandler(GstBus*, GstMessage* message, gpointer data)
    {
        auto* self = static_cast<GstPlaybin*>(data);
        if (gst_is_video_overlay_prepare_window_handle_message(message)) {
            // The picture area, not a window of the sink's own inside it, takes the keys and
            // clicks: a sink that drew into a child window of its own (the GL sink does) and
            // asked for input there would keep them from the player, full screen included.
            gst_video_overlay_handle_events(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), FALSE);
            if (const quintptr handle = *self->windowHandle_)
                gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), handle);
        } else if (const std::optional<Message> reported = Reported(message)) {
            if (*reported != Message::StreamStart || self->NewGroup(message))
                self->report_(*reported);
        }
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    // Every clip the pipeline plays is a group of streams of its own; a clip of chained
    // streams (Ogg files joined end to end) starts new streams within its group.
    bool NewGroup(GstMessage* message)
    {
        guint group = 0;
        if (!gst_message_parse_group_id(message, &group))
            return true;
        std::lock_guard lock(followingLock_);
        return std::exchange(lastGroup_, group) != group;
    }

    static std::optional<Message> Reported(GstMessage* message)
    {
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR:
            return Message::Error;
        case GST_MESSAGE_EOS:
            return Message::EndOfStream;
        case GST_MESSAGE_ASYNC_DONE:
            return Message::AsyncDone;
        case GST_MESSAGE_DURATION_CHANGED:
            return Message::DurationChanged;
        case GST_MESSAGE_STREAM_START:
            return Message::StreamStart;
        default:
            return std::nullopt;
        }
    }

    const std::atomic<quintptr>* windowHandle_;
    std::function<void(Message)> report_;
    GstElement* playbin_ = nullptr;
    GstElement* panorama_ = nullptr;
    GstElement* audioSearch_ = nullptr; // playbin's autoaudiosink while no clip has found the output
    mutable std::mutex followingLock_;
    std::deque<QByteArray> following_; // for the next about-to-finish
    std::deque<QByteArray> taken_;     // queued by it, until their streams start
    bool seeking_ = false;
    guint lastGroup_ = GST_GROUP_ID_INVALID;
};

} // namespace
} // namespace ovantis

extern "C" __attribute__((visibility("default"))) ovantis::Playbin* OVANTIS_MAKE_PLAYBIN(const ovantis::Playbin::Setup& setup)
{
    if (!setup.windowHandle || !setup.report)
        return nullptr;
    ovantis::EnsureGStreamer();
    auto* playbin = new ovantis::GstPlaybin(setup);
    if (playbin->Made())
        return playbin;
    delete playbin; // without GStreamer's base plugins nothing opens
    return nullptr;
}
