#pragma once

#include <QString>

namespace ovantis::test {

// Media files made at test time with GStreamer's test sources.
bool MakeWav(const QString& path, double seconds);
bool MakeVideo(const QString& path, double seconds, int width, int height);
// A standard MIDI file of `notes` quarter notes at 120 beats a minute (half a second each).
bool MakeMidi(const QString& path, int notes);
// Any file from a GStreamer description whose source and encoders come first and whose
// "filesink location=PATH" this adds.
bool MakeWithPipeline(const QString& path, const QString& sourceAndEncoders);
bool WriteFile(const QString& path, const QByteArray& bytes);

} // namespace ovantis::test
