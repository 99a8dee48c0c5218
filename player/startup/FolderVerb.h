#pragma once

#include <QString>

namespace ovantis {

// Offers "Play clips" for folders in the file manager: a desktop entry that opens a
// folder with "ovplayer /f FOLDER" (in the "Open With" choices; it does not become the
// folders' default). Written on every start; failures are ignored.
void RegisterFolderVerb(const QString& programFolder);

} // namespace ovantis
