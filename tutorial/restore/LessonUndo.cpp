/*
 * Records what a lesson may change, namely the user's desktop integration files under the standard
 * config and data folders, the disc lesson's folder and the settings file, and puts it back
 * afterwards. Record takes the snapshots and PutBack restores and then drops them, so each Record
 * is undone by at most one PutBack.
 */
#include "LessonUndo.h"

#include "queue/HandOverQueue.h"
#include "steps/LessonFiles.h"

#include <QFile>
#include <QStandardPaths>

namespace ovantis::tutorial {

QStringList DesktopFilesOfTheUser()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {config + QStringLiteral("/mimeapps.list"), config + QStringLiteral("/autostart"),
            data + QStringLiteral("/applications"), data + QStringLiteral("/mime"),
            data + QStringLiteral("/icons/hicolor")};
}

void LessonUndo::Record(const QString& settingsFile, const QString& workFolder, bool playerRunning)
{
    desktopFiles_ = PathSnapshot::Take(DesktopFilesOfTheUser());
    discFolder_ = PathSnapshot::Take({DiscLessonFolder(workFolder)});
    settings_ = SettingsSnapshot::Take(settingsFile);
    clipboard_.reset();
    playlistKeeper_.clear();
    // An empty file is made and its path queued to the player behind kKeepPlaylistEntry; if it
    // cannot be created, nothing is queued and PutBack has no file to remove.
    if (playerRunning) {
        // The file lives as long as the lesson; its name reaches the player through the
        // hand-over queue, which the settings' restoring empties again.
        const QString keeper = workFolder + QStringLiteral("tutorial-lesson");
        QFile file(keeper);
        if (file.open(QIODevice::WriteOnly)) {
            file.close();
            playlistKeeper_ = keeper;
            QueueCommandLine(settingsFile, kKeepPlaylistEntry.toString() + keeper);
        }
    }
    recorded_ = true;
}

void LessonUndo::PutBack(DesktopPort* desktop)
{
    // recorded_ is cleared first, so a second call, or one without Record, does nothing; a null
    // desktop skips the clipboard but the kept text is still dropped.
    if (!recorded_)
        return;
    recorded_ = false;
    if (desktop && clipboard_)
        desktop->PutClipboardBack(*clipboard_);
    clipboard_.reset();
    if (discFolder_)
        discFolder_->PutBack();
    if (desktopFiles_)
        desktopFiles_->PutBack();
    if (settings_)
        settings_->PutBack();
    if (!playlistKeeper_.isEmpty())
        QFile::remove(playlistKeeper_);
    discFolder_.reset();
    desktopFiles_.reset();
    settings_.reset();
    playlistKeeper_.clear();
}

} // namespace ovantis::tutorial
