#pragma once

#include <QTemporaryDir>

namespace ovantis::test {

// A desktop of the test process's own: HOME, the XDG configuration, data, cache and state
// folders, the configuration and data search paths and the runtime folder all point into a
// temporary folder, so that nothing a test or a program it starts reads or writes is the
// machine's (another player's desktop entry, the user's defaults, the desktop session's
// variables and its bus, also the one at $XDG_RUNTIME_DIR/bus). Only a private bus started
// for the test (OVANTIS_TEST_PRIVATE_BUS=1 beside its address) stays. The search paths hold only what the suite's packages install
// there, linked from the system's: the shared MIME database and the General MIDI sounds.
// GStreamer's plugin cache is shared by the tests of one build. A test
// that needs other folders sets them itself. Made before the application object.
class PrivateDesktop {
public:
    PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

private:
    QTemporaryDir root_;
};

} // namespace ovantis::test
