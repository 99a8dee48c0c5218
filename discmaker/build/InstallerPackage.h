#pragma once

#include <QString>

namespace ovantis::disc {

// The suite's installer package that a disc receives as setup.deb: the package that
// [main] screxe of the program folder's ovplayer.ini names, looked for by its file name in
// the program folder's setup/ (where the packaging puts it), else the copy the player keeps
// as setup/ovantis.deb. "" when neither is a file.
QString FindInstallerPackage(const QString& programFolder);

} // namespace ovantis::disc
