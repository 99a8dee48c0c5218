#pragma once

#include <QString>

namespace ovantis {

// The file name that the installer's recorded path `recordedInstaller` ([main] screxe)
// ends in: the part after its last '\' or '/'; "" when it has no separator, and "" for
// names that would leave the setup folder ("." and "..").
QString InstallerFileName(const QString& recordedInstaller);

// Keeps the suite's installer package where the disc build finds it: when the program
// folder's setup/ovantis.deb is missing, copies setup/<the recorded installer's file name>
// to it. Nothing is reported; whether the copy was made is returned for the callers that
// care.
bool KeepInstallerCopy(const QString& programFolder, const QString& recordedInstaller);

} // namespace ovantis
