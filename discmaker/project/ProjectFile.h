#pragma once

#include "DiscProject.h"

#include <QString>
#include <QStringList>

namespace ovantis::disc {

// Writes the project into `file` (its keys overwritten in place, others kept) in the
// order path, size, num, then each packet's keys followed by its clips' section.
// `targetPath` is the disc's target folder as the user typed it. Whether the file was written.
bool SaveProject(const QString& file, const DiscProject& project, const QString& targetPath);

struct LoadedProject {
    QString targetPath;
    bool customSize = false;  // the file's disc size is not the standard one
    QStringList packetNames;  // the loaded packets' names, for the packet list
    bool countsBroken = false; // a count was missing, no number or negative; that part was left out
};

// Replaces the project's packets with those of `file`; the disc size follows the file and
// the used size is counted anew: the empty disc's, then each clip's size and each brake
// packet's media file. A value that cannot be read leaves what was
// there before. A file naming more clips than one load may hold is read up to that bound.
LoadedProject LoadProject(const QString& file, DiscProject& project);

} // namespace ovantis::disc
