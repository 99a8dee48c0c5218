#pragma once

#include <array>
#include <cstdint>

namespace ovantis {

// What the player does with the item that plays, as the user is told it (the buttons'
// meaning, the tray, remote controls). The media component has a state of its own; a part
// of a split clip that was stopped stands paused at its start there, and is Stopped here.
enum class PlaybackPhase : std::uint8_t {
    Idle,        // nothing was started, or what was started is forgotten
    Opening,     // the item's clip opens and runs once open
    OpeningHeld, // the item's clip opens and stays stopped once open
    Playing,
    Paused,
    Stopped,
};

enum class PlaybackEvent : std::uint8_t {
    OpenStarted,   // an item's clip was asked to open and to run
    PartStarted,   // a part of the clip already open was sought to and runs
    Held,          // the clip that opens is to stay stopped (Pause, s, files added without starting)
    Opened,        // the clip that was waited for has opened
    OpenFailed,    // ... or cannot be opened, or did not answer in time
    Ran,           // the clip runs (Play, a key, the video window, a remote control)
    Paused,        // the clip pauses
    Stopped,       // Stop, the end of the playlist, a clip's end that goes nowhere
    Forgotten,     // the clip that opens is no longer waited for (the playlist was replaced)
    Closed,        // the clip was closed and the playlist emptied, or the program ends
};

struct PhaseTransition {
    PlaybackPhase from;
    PlaybackEvent event;
    PlaybackPhase to;
};

// Every change of phase; an event that a phase does not list leaves it as it is.
inline constexpr std::array kPhaseTransitions{
    // Starting an item, whatever went before.
    PhaseTransition{PlaybackPhase::Idle, PlaybackEvent::OpenStarted, PlaybackPhase::Opening},
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::OpenStarted, PlaybackPhase::Opening},
    PhaseTransition{PlaybackPhase::OpeningHeld, PlaybackEvent::OpenStarted, PlaybackPhase::Opening},
    PhaseTransition{PlaybackPhase::Playing, PlaybackEvent::OpenStarted, PlaybackPhase::Opening},
    PhaseTransition{PlaybackPhase::Paused, PlaybackEvent::OpenStarted, PlaybackPhase::Opening},
    PhaseTransition{PlaybackPhase::Stopped, PlaybackEvent::OpenStarted, PlaybackPhase::Opening},
    PhaseTransition{PlaybackPhase::Idle, PlaybackEvent::PartStarted, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::Playing, PlaybackEvent::PartStarted, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::Paused, PlaybackEvent::PartStarted, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::Stopped, PlaybackEvent::PartStarted, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::PartStarted, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::OpeningHeld, PlaybackEvent::PartStarted, PlaybackPhase::Playing},
    // Waiting for the clip to open.
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::Held, PlaybackPhase::OpeningHeld},
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::Stopped, PlaybackPhase::OpeningHeld},
    PhaseTransition{PlaybackPhase::OpeningHeld, PlaybackEvent::Ran, PlaybackPhase::Opening},
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::Opened, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::OpeningHeld, PlaybackEvent::Opened, PlaybackPhase::Stopped},
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::OpenFailed, PlaybackPhase::Stopped},
    PhaseTransition{PlaybackPhase::OpeningHeld, PlaybackEvent::OpenFailed, PlaybackPhase::Stopped},
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::Forgotten, PlaybackPhase::Idle},
    PhaseTransition{PlaybackPhase::OpeningHeld, PlaybackEvent::Forgotten, PlaybackPhase::Idle},
    // The open clip. A stopped part stands paused in the component: Pause leaves it stopped.
    PhaseTransition{PlaybackPhase::Playing, PlaybackEvent::Paused, PlaybackPhase::Paused},
    PhaseTransition{PlaybackPhase::Playing, PlaybackEvent::Stopped, PlaybackPhase::Stopped},
    PhaseTransition{PlaybackPhase::Paused, PlaybackEvent::Ran, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::Paused, PlaybackEvent::Stopped, PlaybackPhase::Stopped},
    PhaseTransition{PlaybackPhase::Stopped, PlaybackEvent::Ran, PlaybackPhase::Playing},
    // A clip the engine no longer waited for, played or paused from elsewhere.
    PhaseTransition{PlaybackPhase::Idle, PlaybackEvent::Ran, PlaybackPhase::Playing},
    PhaseTransition{PlaybackPhase::Idle, PlaybackEvent::Paused, PlaybackPhase::Paused},
    PhaseTransition{PlaybackPhase::Idle, PlaybackEvent::Stopped, PlaybackPhase::Stopped},
    // Closing.
    PhaseTransition{PlaybackPhase::Opening, PlaybackEvent::Closed, PlaybackPhase::Idle},
    PhaseTransition{PlaybackPhase::OpeningHeld, PlaybackEvent::Closed, PlaybackPhase::Idle},
    PhaseTransition{PlaybackPhase::Playing, PlaybackEvent::Closed, PlaybackPhase::Idle},
    PhaseTransition{PlaybackPhase::Paused, PlaybackEvent::Closed, PlaybackPhase::Idle},
    PhaseTransition{PlaybackPhase::Stopped, PlaybackEvent::Closed, PlaybackPhase::Idle},
};

constexpr PlaybackPhase NextPhase(PlaybackPhase from, PlaybackEvent event)
{
    for (const PhaseTransition& transition : kPhaseTransitions)
        if (transition.from == from && transition.event == event)
            return transition.to;
    return from;
}

constexpr bool WaitsForOpen(PlaybackPhase phase)
{
    return phase == PlaybackPhase::Opening || phase == PlaybackPhase::OpeningHeld;
}

// What remote controls are told (MPRIS's PlaybackStatus).
constexpr const char* PhaseStatus(PlaybackPhase phase)
{
    switch (phase) {
    case PlaybackPhase::Opening:
    case PlaybackPhase::Playing: return "Playing";
    case PlaybackPhase::Paused: return "Paused";
    default: return "Stopped";
    }
}

// Their names as the documentation and the playback log spell them.
const char* PhaseName(PlaybackPhase phase);
const char* EventName(PlaybackEvent event);

} // namespace ovantis
