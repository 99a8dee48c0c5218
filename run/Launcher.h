#pragma once

#include <QString>

#include <cstdint>

namespace ovantis::launcher {

// The installed player's program: [path] app of ovplayer/ovplayer.conf in the user's
// configuration folder, else in the first system configuration folder that sets it; "" when
// none does.
QString InstalledPlayerPath();

// The disc's group file below the launcher's folder `folder` (with or without a trailing separator).
QString DiscGroupFile(const QString& folder);

// The suite's installer package on the disc in `folder` (its setup.deb), "" when it has none.
QString DiscInstaller(const QString& folder);

// The language the launcher speaks: [main] language of the disc's settings (ovplayer.ini
// beside the launcher), 2 for Russian and 1 for English; without one, Russian where the
// desktop's language is Russian and English elsewhere.
std::int16_t DiscLanguage(const QString& folder);

// Starts `player` with `groupFile` as its one argument, without a shell and without
// waiting; whether it started. When not, `problem` holds the system's reason, or "" when
// no player is set up at all.
bool StartPlayer(const QString& player, const QString& groupFile, QString* problem);

// Opens `package` with the desktop's program for it (xdg-open, started with the package as
// its one argument, without a shell); the reason when it could not be started, else "".
QString OpenWithPackageInstaller(const QString& package);

} // namespace ovantis::launcher
