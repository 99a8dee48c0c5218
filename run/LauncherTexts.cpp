/*
 * Picks the launcher's English or Russian messages and joins them into the warning shown when the
 * player does not start. LauncherTextsFor returns references to two function-local statics that
 * are built once, on first use, so a returned reference stays valid for the rest of the program.
 * NoPlayerMessage fills the placeholders of the chosen texts.
 */
#include "LauncherTexts.h"

namespace ovantis::launcher {

const LauncherTexts& LauncherTextsFor(std::int16_t language)
{
    static const LauncherTexts english{
        QStringLiteral("Ovantis"),
        QStringLiteral("The Ovantis player is not installed on this computer."),
        QStringLiteral("The Ovantis player (%1) could not be started: %2."),
        QStringLiteral("Its installer is on this disc:\n%1\n\nOpen it with the package installer?"),
        QStringLiteral("This disc carries no installer."),
        QStringLiteral("Install"),
        QStringLiteral("Close"),
        QStringLiteral("The package installer could not be started for %1: %2.")};
    static const LauncherTexts russian{
        QStringLiteral("Ovantis"),
        QStringLiteral("Плеер Ovantis не установлен на этом компьютере."),
        QStringLiteral("Не удалось запустить плеер Ovantis (%1): %2."),
        QStringLiteral("Его установщик находится на этом диске:\n%1\n\nОткрыть его программой установки пакетов?"),
        QStringLiteral("На этом диске нет установщика."),
        QStringLiteral("Установить"),
        QStringLiteral("Закрыть"),
        QStringLiteral("Не удалось запустить программу установки пакетов для %1: %2.")};
    // Only 2 selects Russian. Any other value, including 0 or a negative one, falls back to
    // English, so an unreadable language setting still yields texts.
    return language == 2 ? russian : english;
}

QString NoPlayerMessage(const LauncherTexts& texts, const QString& player, const QString& problem,
                        const QString& installer)
{
    // An empty player means none is set up, so `problem` is not shown. Otherwise the two-argument
    // arg fills %1 and %2 in one pass, so a % inside the player's path is not taken as a
    // placeholder.
    const QString what = player.isEmpty() ? texts.notInstalled : texts.notStarted.arg(player, problem);
    // A blank line separates what went wrong from what the disc offers. For example, no player and
    // no installer gives notInstalled, two line breaks, then noInstallerOnDisc.
    return what + QStringLiteral("\n\n")
        + (installer.isEmpty() ? texts.noInstallerOnDisc : texts.installerOnDisc.arg(installer));
}

} // namespace ovantis::launcher
