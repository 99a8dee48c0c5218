/*
 * Writes media files for tests. WAV and AVI files come from GStreamer pipelines that end in a
 * filesink, while MIDI files are built byte by byte. RunPipeline parses a launch description,
 * plays it and waits up to 30 seconds for end of stream or an error, and only end of stream counts
 * as success. MakeMidi puts together a one-track file from variable-length delta times and
 * big-endian header fields, then writes it with WriteFile.
 */
#include "GeneratedMedia.h"

#include <QFile>

#include <gst/gst.h>

namespace ovantis::test {
namespace {

bool RunPipeline(const QString& description)
{
    // gst_init does nothing after its first call, so every pipeline can call it.
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    // A parse error counts as failure even when a partial pipeline came back; that pipeline is
    // released here.
    if (error) {
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // A timeout returns a null message, which gives false. After playing starts, the pipeline is
    // always set back to NULL before it is released.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND,
                                                     GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

QByteArray VariableLength(quint32 value)
{
    // Writes 7 bits per byte, most significant group first, with the high bit set on every byte
    // but the last. For example, 480 = 3 × 128 + 96 gives 0x83 0x60.
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char((value & 0x7f) | 0x80));
    return bytes;
}

QByteArray BigEndian(quint32 value, int size)
{
    QByteArray bytes;
    // Writes the low `size` bytes of value, most significant first; BigEndian(6, 4) gives 00 00 00
    // 06.
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

} // namespace

bool MakeWav(const QString& path, double seconds)
{
    // Each buffer holds 1024 samples at 44,100 a second. For 2 seconds, int(86.13) gives 86
    // buffers, so the length is rounded down to whole buffers.
    const int buffers = int(seconds * 44100 / 1024);
    return RunPipeline(QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=2 "
                                      "! wavenc ! filesink location=\"%2\"")
                           .arg(buffers)
                           .arg(path));
}

bool MakeVideo(const QString& path, double seconds, int width, int height)
{
    // At 25 frames a second the clip has seconds × 25 frames, truncated.
    return RunPipeline(QStringLiteral("videotestsrc num-buffers=%1 ! video/x-raw,width=%2,height=%3,framerate=25/1 "
                                      "! jpegenc ! avimux ! filesink location=\"%4\"")
                           .arg(int(seconds * 25))
                           .arg(width)
                           .arg(height)
                           .arg(path));
}

bool MakeMidi(const QString& path, int notes)
{
    constexpr int kTicksPerQuarter = 480;
    QByteArray events;
    for (int i = 0; i < notes; ++i) {
        // The pitches cycle through 60 to 71.
        const char note = char(60 + i % 12);
        // Each note is a note-on at delta 0 with velocity 100, then a note-off 480 ticks (one
        // quarter) later, both on channel 0.
        events += VariableLength(0) + QByteArray("\x90", 1) + note + char(100);
        events += VariableLength(kTicksPerQuarter) + QByteArray("\x80", 1) + note + char(0);
    }
    // The end-of-track meta event closes the track.
    events += VariableLength(0) + QByteArray("\xff\x2f\x00", 3);
    // The header gives chunk length 6, format 0, one track and 480 ticks per quarter. No tempo
    // event is written, so players use the standard default.
    const QByteArray header = "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(kTicksPerQuarter, 2);
    return WriteFile(path, header + "MTrk" + BigEndian(quint32(events.size()), 4) + events);
}

bool MakeWithPipeline(const QString& path, const QString& sourceAndEncoders)
{
    return RunPipeline(sourceAndEncoders + QStringLiteral(" ! filesink location=\"%1\"").arg(path));
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Success needs both the truncating open and a write of every byte.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace ovantis::test
