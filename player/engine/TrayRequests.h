#pragma once

namespace ovantis {

// The seven requests of the tray menu window: set there, taken (read and cleared in one
// step) by the playback timer.
struct TrayRequests {
    bool PlayRequested = false;
    bool PauseRequested = false;
    bool StopRequested = false;
    bool NextRequested = false;
    bool PreviousRequested = false;
    bool ShowRequested = false;
    bool ExitRequested = false;

    static bool Take(bool& flag)
    {
        const bool was = flag;
        flag = false;
        return was;
    }
};

} // namespace ovantis
