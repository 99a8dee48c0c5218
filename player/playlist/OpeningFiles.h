#pragma once

#include "playlist/Playlist.h"

#include <QString>
#include <QStringList>

namespace ovantis {

// The pattern of every media type the player handles, from [types] of the settings:
// "*." file0, then ";*." file1 … up to num − 1 ("*.mid;*.wav;*.avi").
QString BuildMediaPattern(const QString& settingsFile);
// The extensions of that pattern: file0, file1 … ("mid", "wav", "avi").
QStringList HandledMediaExtensions(const QString& settingsFile);

// The files of `folder` whose names match `pattern` (letter case ignored), sorted by name.
QStringList FolderMediaFiles(const QString& folder, const QString& pattern);

// Adds one dropped or queued file: a group replaces the playlist, a packet is appended as
// a new packet, anything else is appended as a clip (its full path as path and title) to
// the last packet. A packet or group that cannot be read adds nothing. Returns whether a
// group was loaded.
bool AddToPlaylist(Playlist& playlist, const QString& path);

// Opens the queued command lines in order: "/f" with a folder replaces the playlist with
// the folder's media files, anything else goes through AddToPlaylist. Returns whether a
// group (or folder) replaced the playlist.
bool OpenQueuedCommandLines(Playlist& playlist, const QStringList& entries, const QString& mediaPattern);

} // namespace ovantis
