#pragma once

#include "PathSnapshot.h"
#include "SettingsSnapshot.h"
#include "steps/Ports.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ovantis::tutorial {

// The files a lesson's programs write in the user's XDG folders: the default applications,
// the autostart entries, the desktop entries, the user's MIME database and the icon theme.
QStringList DesktopFilesOfTheUser();

// What a lesson may change, recorded before it and put back when it is over, however it ends.
class LessonUndo {
public:
    // Records the desktop files, the settings and the folder that the disc lesson builds in;
    // with `playerRunning` the player is asked to keep its playlist until PutBack.
    void Record(const QString& settingsFile, const QString& workFolder, bool playerRunning);
    bool IsRecorded() const { return recorded_; }

    // The clipboard as it stood before a lesson put something there; given back by PutBack
    // unless ClipboardGivenBack came first.
    void RecordClipboard(ClipboardContents contents) { clipboard_ = std::move(contents); }
    const std::optional<ClipboardContents>& Clipboard() const { return clipboard_; }
    void ClipboardGivenBack() { clipboard_.reset(); }

    // Puts everything back, once; without a desktop (the display is gone) only the files.
    void PutBack(DesktopPort* desktop);

    // The file whose removal gives the player its playlist back.
    QString PlaylistKeeper() const { return playlistKeeper_; }

private:
    bool recorded_ = false;
    std::optional<PathSnapshot> desktopFiles_;
    std::optional<PathSnapshot> discFolder_;
    std::optional<SettingsSnapshot> settings_;
    std::optional<ClipboardContents> clipboard_;
    QString playlistKeeper_;
};

} // namespace ovantis::tutorial
