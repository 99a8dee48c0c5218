/*
 * Gives each phase and event the fixed name the playback log prints; the returned strings are
 * literals, valid for the program's whole life.
 */
#include "PlaybackPhase.h"

namespace ovantis {

const char* PhaseName(PlaybackPhase phase)
{
    switch (phase) {
    case PlaybackPhase::Idle: return "Idle";
    case PlaybackPhase::Opening: return "Opening";
    case PlaybackPhase::OpeningHeld: return "OpeningHeld";
    case PlaybackPhase::Playing: return "Playing";
    case PlaybackPhase::Paused: return "Paused";
    case PlaybackPhase::Stopped: return "Stopped";
    }
    // Reached only by a value that no enumerator names, such as one cast from a stray integer;
    // with no default case, compilers that check switches can flag an enumerator added without a
    // name.
    return "?";
}

const char* EventName(PlaybackEvent event)
{
    switch (event) {
    case PlaybackEvent::OpenStarted: return "OpenStarted";
    case PlaybackEvent::PartStarted: return "PartStarted";
    case PlaybackEvent::Held: return "Held";
    case PlaybackEvent::Opened: return "Opened";
    case PlaybackEvent::OpenFailed: return "OpenFailed";
    case PlaybackEvent::Ran: return "Ran";
    case PlaybackEvent::Paused: return "Paused";
    case PlaybackEvent::Stopped: return "Stopped";
    case PlaybackEvent::Forgotten: return "Forgotten";
    case PlaybackEvent::Closed: return "Closed";
    }
    // The same fallback for an event value outside the enumeration.
    return "?";
}

} // namespace ovantis
