#pragma once

namespace ovantis {

// Set by an editor's "Ok" after it wrote temp.ovl or temp.ovg into the program folder;
// never cleared (the main window tests it together with the file's presence).
extern bool EditorResult;

} // namespace ovantis
