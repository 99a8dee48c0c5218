#pragma once

#include "TrayRequests.h"

#include <QStringList>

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

    // The requests waiting to be carried out, by name ("play", "volume", ...), for the log.
    QStringList Pending() const
    {
        QStringList names;
        const std::pair<bool, const char*> requests[] = {
            {PlayRequested, "play"},         {PauseRequested, "pause"},       {StopRequested, "stop"},
            {NextRequested, "next"},         {PreviousRequested, "previous"}, {ShowRequested, "show"},
            {ExitRequested, "exit"},         {bool(PositionRequested), "position"}, {bool(SeekRequested), "seek"},
            {bool(VolumeRequested), "volume"}};
        for (const auto& [pending, name] : requests)
            if (pending)
                names << QLatin1String(name);
        return names;
    }
};

} // namespace ovantis
