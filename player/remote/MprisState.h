#pragma once

#include <QString>
#include <QVariantMap>

namespace ovantis {

class PlaybackEngine;
class VideoProcedures;

// What the player tells remote controls about itself, read from the engine and the clip
// that plays, and compared from one tick to the next to tell what changed.
struct MprisState {
    QString playbackStatus = QStringLiteral("Stopped");
    QVariantMap metadata;
    double volume = 1;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;

    // The properties of the player interface, by their names.
    QVariantMap Properties() const;
};

// "Playing", "Paused" or "Stopped" as the user hears it: playing also between clips that
// follow each other.
QString PlaybackStatus(const PlaybackEngine& engine);
// The metadata's track of item `item` of packet `packet` in the list's rows of generation
// `generation`: an id never names another item later.
QString TrackId(unsigned generation, int packet, int item);
// The track of the item that plays now.
QString CurrentTrackId(const PlaybackEngine& engine);
// `volumeSlider` is the volume slider's 0..100.
MprisState ReadMprisState(PlaybackEngine& engine, VideoProcedures& video, int volumeSlider);
// The properties that differ between two states, with their new values.
QVariantMap ChangedProperties(const MprisState& before, const MprisState& after);
// A local file as remote controls take it: a file URL with every byte beyond plain ASCII
// (blanks, Cyrillic) percent-encoded.
QString FileUrl(const QString& path);
// Microseconds, as remote controls count time.
qlonglong Microseconds(double seconds);

} // namespace ovantis
