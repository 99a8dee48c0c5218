#pragma once

#include "TrayRequests.h"

#include <optional>
#include <utility>

namespace ovantis {

// What a remote control (the desktop's media keys and panels) asks of the player: the
// tray menu's requests and a few of its own, taken by the playback timer like those.
struct RemoteRequests : TrayRequests {
    // Seconds into the item that plays.
    std::optional<double> PositionRequested;
    // Seconds to move by, forwards or (negative) backwards.
    std::optional<double> SeekRequested;
    // The volume slider's 0..100.
    std::optional<int> VolumeRequested;

    template <typename T>
    static std::optional<T> Take(std::optional<T>& request)
    {
        return std::exchange(request, std::nullopt);
    }
    using TrayRequests::Take;

    bool Any() const
    {
        return PlayRequested || PauseRequested || StopRequested || NextRequested || PreviousRequested || ShowRequested
               || ExitRequested || PositionRequested || SeekRequested || VolumeRequested;
    }
};

} // namespace ovantis
