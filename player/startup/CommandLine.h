#pragma once

#include <QString>

namespace ovantis {

// Whether a queued command line asks for a folder: "/f" followed by the folder, with or
// without a blank, or an existing folder by itself. A path that exists is what it names,
// even when it begins with "/f" ("/films/a.ogg", "/films").
bool IsFolderCommand(const QString& commandLine);

// The folder a folder command names, as written after "/f".
QString FolderOfCommand(const QString& commandLine);

// The command line as the running player must read it: a relative file or folder is made
// absolute against `currentFolder`, the folder the starting instance was started in.
// Empty command lines and "/auto" stay as they are.
QString AbsoluteCommandLine(const QString& commandLine, const QString& currentFolder);

} // namespace ovantis
