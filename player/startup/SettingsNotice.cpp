/*
 * Decides from a SettingsFolderChoice whether settings will be lost, and then shows the
 * two-language warning in a box with no parent window.
 */
#include "SettingsNotice.h"

#include <QMessageBox>

namespace ovantis {

QString SettingsNotKeptText(const QString& userFolder)
{
    return QStringLiteral("Settings cannot be saved in %1. The player runs with its default settings, and the "
                          "changes you make will not be kept.\n\n"
                          "Настройки нельзя сохранить в %1. Проигрыватель работает с настройками по умолчанию, "
                          "сделанные изменения не сохранятся.")
        .arg(userFolder);
}

bool SettingsNoticeDue(const SettingsFolderChoice& choice)
{
    // A kept folder never warns. Otherwise it warns when the folder is fresh, or when its path
    // lacks "ovantis-settings/".
    return !choice.kept && (choice.fresh || !choice.folder.contains(QLatin1String("ovantis-settings/")));
}

void TellWhenSettingsAreNotKept(const SettingsFolderChoice& choice, const QString& userFolder)
{
    if (SettingsNoticeDue(choice))
        QMessageBox::warning(nullptr, QStringLiteral("Ovantis"), SettingsNotKeptText(userFolder));
}

} // namespace ovantis
