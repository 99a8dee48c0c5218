#pragma once

#include "media/Playbin.h"

namespace ovantis {

// The file name of the media module, which lies beside the program.
inline constexpr const char* kMediaModuleName = "libovmedia.so";

// Opens the module's file beside the program without loading it, once per process, so
// that the copy loaded later is the one installed with the program even when an update
// replaced the file in the meantime. Cheap; called where a program makes its playback
// component.
void KeepMediaModuleFile();

// The media module's entry point, loaded with the first call that finds it; nullptr when
// the module cannot be loaded (the clip then fails to open, as it does without GStreamer,
// and a later clip tries again).
MakePlaybinFunction MediaModule();

} // namespace ovantis
