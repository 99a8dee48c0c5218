#pragma once

#include "Conversions.h"

#include <QString>

namespace ovantis::converter {

// What a finished conversion wrote, in English or Russian: the target, how many clips
// (parts of a brake packet, tracks of a sheet) it holds, the clip files renamed when
// renaming was asked for, and the code page of a source that was a guess.
enum class WrittenKind { ListClips, SheetTracks, PacketClips };
QString DoneText(WrittenKind kind, const QString& target, const Outcome& outcome, bool renamingAsked, bool russian);

} // namespace ovantis::converter
