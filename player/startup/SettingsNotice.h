#pragma once

#include "profile/SettingsLocation.h"

#include <QString>

namespace ovantis {

// The text that tells, in English and in Russian (the language may not be chosen yet), that
// the settings cannot be kept in `userFolder`.
QString SettingsNotKeptText(const QString& userFolder);

// Whether the notice is due for `choice`: once per session, when the settings live only
// for the session (or, with no folder for the session, at every start).
bool SettingsNoticeDue(const SettingsFolderChoice& choice);

// Shows the notice in a message box when it is due.
void TellWhenSettingsAreNotKept(const SettingsFolderChoice& choice, const QString& userFolder);

} // namespace ovantis
