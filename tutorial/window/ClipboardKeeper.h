#pragma once

#include "steps/Ports.h"

class QMimeData;

namespace ovantis::tutorial {

// The argument that makes the tutorial's program a clipboard keeper.
inline constexpr const char* kKeepClipboardArgument = "--keep-clipboard";

// The contents as the toolkit's clipboard offers them.
QMimeData* MimeDataOf(const ClipboardContents& contents);

// Starts a process of this program that owns the clipboard with `contents` until another
// program takes it (or the display goes); false when it could not be started.
bool StartClipboardKeeper(const ClipboardContents& contents);

// The keeper's side: reads (and deletes) the file its starter wrote, owns the clipboard and
// returns once another program has taken it. Needs the application object.
int KeepClipboard(const QString& file);

} // namespace ovantis::tutorial
