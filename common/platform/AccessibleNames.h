#pragma once

class QApplication;

namespace ovantis {

// Gives every control that has no accessible name of its own the words of its tooltip,
// so a screen reader names picture buttons, boxes and lists as the tooltip does; a name
// set by the window itself is never replaced.
void NameControlsFromTooltips(QApplication& application);

} // namespace ovantis
