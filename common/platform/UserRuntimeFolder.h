#pragma once

#include <QString>

namespace ovantis {

// Whether `folder` is a folder (not a link to one) of the user running this process that
// nobody else may enter: owned by them, without any right for group or others.
bool IsPrivateFolder(const QString& folder);

// A folder for the user's sockets and files of this session that other users can neither
// read nor put things into, ending in '/': $XDG_RUNTIME_DIR when it is such a folder;
// otherwise a folder "ovantis-<uid>" in the temporary folder, made with mode 0700 or
// checked to be the user's own private one, and failing that one in the user's cache
// folder. "" when none can be had.
QString UserRuntimeFolder();

} // namespace ovantis
