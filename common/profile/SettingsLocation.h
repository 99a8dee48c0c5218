#pragma once

#include <QString>

namespace ovantis {

// Whether files can be created in `folder`, found out by creating (and removing) one:
// permissions, read-only mounts and a superuser's rights all count as they really are.
bool FolderIsWritable(const QString& folder);

// Where the suite keeps its settings and temporary files, ending in '/': the program
// folder while files can be written there (a build, a user's own install); otherwise
// `userFolder` (the user's configuration folder for the suite), created when missing and
// given a copy of the program folder's ovplayer.ini when it holds none yet. When the user
// folder cannot be made either, the program folder, whose settings can then still be read.
QString ChooseSettingsFolder(const QString& programFolder, const QString& userFolder);

} // namespace ovantis
