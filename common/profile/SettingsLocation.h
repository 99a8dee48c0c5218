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

struct SettingsFolderChoice {
    QString folder;     // ending in '/'
    bool kept = true;   // whether what is written there outlives the session
    bool fresh = false; // whether the session's folder was made just now
};

// ChooseSettingsFolder, and when neither the program folder nor the user's folder takes
// writes: the folder "ovantis-settings" of `sessionFolder` (the user's private runtime
// folder), seeded from the user's settings or else the program folder's, so that the
// programs of the suite still share their settings and hand-over queue until the session
// ends; the program folder when there is no session folder either.
SettingsFolderChoice ChooseSettingsFolder(const QString& programFolder, const QString& userFolder,
                                          const QString& sessionFolder);

// The choice for this process, made once: the program folder's, the user's
// $XDG_CONFIG_HOME/ovantis/ and the user's runtime folder.
const SettingsFolderChoice& ProcessSettingsFolder();

} // namespace ovantis
