#pragma once

#include <QString>

#include <cstdint>

namespace ovantis::launcher {

// What the launcher tells the user when it cannot start the player, in English (language 1)
// or Russian (2).
struct LauncherTexts {
    QString title;
    QString notInstalled;      // no player is set up on this computer
    QString notStarted;        // %1 the player's program, %2 the system's reason
    QString installerOnDisc;   // %1 the installer package on the disc
    QString noInstallerOnDisc;
    QString install;           // the button that opens the package
    QString close;
    QString openerFailed;      // %1 the package, %2 the system's reason
};

const LauncherTexts& LauncherTextsFor(std::int16_t language);

// The whole message for a player that did not start (`player` "" when none is set up, else
// `problem` says why it failed) and the disc's `installer` ("" when the disc has none).
QString NoPlayerMessage(const LauncherTexts& texts, const QString& player, const QString& problem,
                        const QString& installer);

} // namespace ovantis::launcher
