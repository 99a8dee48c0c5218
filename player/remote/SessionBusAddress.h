#pragma once

namespace ovantis {

// Where no session bus address is set, libdbus looks for a bus at $XDG_RUNTIME_DIR/bus
// and otherwise launches a bus daemon of its own, which outlives the player. This sets
// the address it would find first, or one that reaches no bus, so the player joins a
// session bus that runs and never starts one. Call before anything reaches the bus.
void KeepFromLaunchingASessionBus();

} // namespace ovantis
