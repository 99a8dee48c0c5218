#pragma once

class QWidget;

namespace ovantis::tutorial {

// Closes `window`, as "Exit" does, when the program is asked to end (SIGTERM, SIGINT, SIGHUP
// at the end of a session): the window's closing puts back what a lesson changed.
void CloseOnEndSignals(QWidget* window);

} // namespace ovantis::tutorial
