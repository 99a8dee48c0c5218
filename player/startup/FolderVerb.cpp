/*
 * Writes a hidden desktop entry, offered for inode/directory, whose Exec runs the player in
 * programFolder with "/f" and the chosen folder.
 */
#include "FolderVerb.h"

#include "platform/DesktopEntryFile.h"

#include <QStandardPaths>

namespace ovantis {

void RegisterFolderVerb(const QString& programFolder)
{
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // Without a writable applications location nothing is written.
    if (applications.isEmpty())
        return;
    // The program name is appended directly, so programFolder must end in a separator.
    const QString exec = QuotedForExec(programFolder + QStringLiteral("ovplayer")) + QStringLiteral(" /f %f");
    WriteFileIfChanged(applications + QStringLiteral("/ovplayer-play-clips.desktop"),
                       QStringLiteral("[Desktop Entry]\nType=Application\nName=Play clips\nName[ru]=Играть клипы\n"
                                      "Exec=%1\nTryExec=%2\nMimeType=inode/directory;\nNoDisplay=true\nTerminal=false\n")
                           .arg(exec, DesktopString(programFolder + QStringLiteral("ovplayer")))
                           .toUtf8());
}

} // namespace ovantis
