#pragma once

#include <QString>

namespace ovantis::launcher {

// The installed player's program: [path] app of ovplayer/ovplayer.conf in the user's
// configuration folder, else in the first system configuration folder that sets it; "" when
// none does.
QString InstalledPlayerPath();

// The disc's group file below the launcher's folder `folder` (with or without a trailing separator).
QString DiscGroupFile(const QString& folder);

// Starts `player` with `groupFile` as its one argument, without a shell and without
// waiting. The error text for a failed start, or "" when the player started.
QString StartPlayer(const QString& player, const QString& groupFile);

} // namespace ovantis::launcher
