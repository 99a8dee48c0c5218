#pragma once

namespace ovantis {

// Lets the process keep large freed blocks for reuse. By default the C library hands
// every large block back to the system when it is freed and has the next one faulted in
// page by page, which costs more than the work itself when the player loads or saves a
// large packet again and again. Every program calls this first thing in main.
void KeepFreedMemoryForReuse();

} // namespace ovantis
