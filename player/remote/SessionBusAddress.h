#pragma once

namespace ovantis {

// Where no session bus address is set, libdbus looks for a bus at $XDG_RUNTIME_DIR/bus
// and otherwise launches a bus daemon of its own, which outlives the player. This sets
// the address it would find first, or one that reaches no bus, so the player joins a
// session bus that runs and never starts one. Made before anything reaches the bus;
// Restore() once the player's own connection is made, so that the programs it starts get
// the environment it was given.
class SessionBusAddressGuard {
public:
    SessionBusAddressGuard();
    ~SessionBusAddressGuard() { Restore(); }
    SessionBusAddressGuard(const SessionBusAddressGuard&) = delete;
    SessionBusAddressGuard& operator=(const SessionBusAddressGuard&) = delete;

    void Restore();

private:
    bool invented_ = false;
};

} // namespace ovantis
