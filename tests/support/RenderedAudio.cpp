/*
 * Records what fakesinks in the process play. It does this with a GLib emission hook on the
 * fakesink "handoff" signal, which sees every sink that emits handoffs, rather than connecting to
 * each sink. The constructor looks the signal up on a throwaway fakesink and installs the hook
 * with the shared State as its data. OnHandoff runs on streaming threads, copies each buffer's
 * samples and appends them under the mutex, and Take swaps the list out under the same mutex. The
 * destructor removes the hook.
 */
#include "RenderedAudio.h"

#include <gst/gst.h>

#include <mutex>

namespace ovantis::test {

struct RenderedAudio::State {
    std::mutex mutex;
    std::vector<Buffer> buffers;
    // signal and hook stay 0 when no fakesink can be made or it has no such signal, and then
    // nothing is recorded.
    guint signal = 0;
    gulong hook = 0;
};

namespace {

gboolean OnHandoff(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
{
    // values[0] is the emitting sink and values[1] the buffer. With fewer values there is nothing
    // to record. Returning TRUE keeps the hook installed.
    if (count < 2)
        return TRUE;
    auto* state = static_cast<RenderedAudio::State*>(data);
    // The time is taken at the handoff; with sync=true the sink has already waited for the
    // buffer's time by then.
    RenderedAudio::Buffer played{g_value_get_object(&values[0]), g_get_monotonic_time(), {}};
    auto* buffer = static_cast<GstBuffer*>(g_value_get_boxed(&values[1]));
    GstMapInfo map;
    // Samples are read as int16 to match the S16LE caps in SinkDescription. A buffer that cannot
    // be mapped is still recorded, with no samples.
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(map.data);
        played.samples.assign(samples, samples + map.size / sizeof(std::int16_t));
        gst_buffer_unmap(buffer, &map);
    }
    const std::lock_guard lock(state->mutex);
    state->buffers.push_back(std::move(played));
    return TRUE;
}

} // namespace

QString RenderedAudio::SinkDescription()
{
    return QStringLiteral("audioconvert ! audio/x-raw,format=S16LE,channels=1,rate=44100 ! fakesink sync=true signal-handoffs=true");
}

RenderedAudio::RenderedAudio()
    : state_(std::make_unique<State>())
{
    gst_init(nullptr, nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return;
    state_->signal = g_signal_lookup("handoff", G_OBJECT_TYPE(sink));
    gst_object_unref(sink);
    if (state_->signal)
        state_->hook = g_signal_add_emission_hook(state_->signal, 0, &OnHandoff, state_.get(), nullptr);
}

RenderedAudio::~RenderedAudio()
{
    if (state_->hook)
        g_signal_remove_emission_hook(state_->signal, state_->hook);
}

std::vector<RenderedAudio::Buffer> RenderedAudio::Take()
{
    const std::lock_guard lock(state_->mutex);
    return std::exchange(state_->buffers, {});
}

} // namespace ovantis::test
