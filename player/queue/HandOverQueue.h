#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace ovantis {

// The hand-over queue in [ftl] of the settings file, through which a starting instance,
// the file manager, the disc launcher and the tutorial pass command lines to the running
// player. [ftl] wr is the queue's flag ("1" while an instance changes it), num the count
// of entries and "1" … num the command lines, oldest first.
//
// Reading num, writing the new entry and writing num back happen under the settings
// store's lock as one step, so instances that start at the same moment lose no entry.

// The entry by which the tutorial asks the running player to keep its playlist and find box
// while a lesson runs, followed by a file's path: they are put back once that file is gone.
inline constexpr QStringView kKeepPlaylistEntry = u"/lesson ";

// Queues `commandLine` unless it is empty or "/auto" in any letter case; whether it was
// queued. A flag left at anything but "0" (by an instance that died while holding it) is
// waited for at most `staleFlagAfter`, then taken over; a missing flag counts as free.
bool QueueCommandLine(const QString& settingsFile, const QString& commandLine,
                      std::chrono::milliseconds staleFlagAfter = std::chrono::seconds(3));

// Whether entries wait ([ftl] num is not "0").
bool QueueHasEntries(const QString& settingsFile);

// Takes every queued command line, oldest first, and empties the queue (num and wr back
// to "0") in one step.
QStringList TakeQueuedCommandLines(const QString& settingsFile);

} // namespace ovantis
