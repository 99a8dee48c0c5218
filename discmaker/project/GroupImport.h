#pragma once

#include "DiscProject.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ovantis::disc {

// Replaces the project's packets with the packets that the group file names, each as a
// plain packet of the clips its [file j] entries name (a brake packet arrives as one clip
// holding its whole media file). Relative packet, clip and picture paths are taken from the
// group's folder and stored whole. Each clip's file length is added to the used size; a
// media file that is missing is reported through `reportMissing` with a message of the kind
// "File not found: PATH" and imported with the size 0. A group or packet whose count cannot
// be read ends the import there, with the packets read so far. The used size is counted
// anew from the empty disc's. A picture given as a bare number (a built disc's packet
// without picture) or "{No picture}" is none. Returns the names of the imported packets,
// for the packet list.
QStringList ImportGroup(const QString& groupFile, DiscProject& project,
                        const std::function<void(const QString& message)>& reportMissing);

} // namespace ovantis::disc
