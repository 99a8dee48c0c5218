#pragma once

namespace ovantis::converter {

// Why a conversion did not take place; nothing is written when there is one.
enum class Problem {
    None,
    SourceUnreadable,     // the source cannot be opened
    NotARegularFile,      // a folder, a named pipe, a device …
    SameSourceAndTarget,  // the target would replace its own source
    TargetExtension,      // the target's extension does not fit what is written
    SourceExtension,      // the source's extension does not fit the conversion asked for
    TargetNotRegularFile, // a target that is a link, a named pipe, a folder …: never written through
    ValueTooLong,         // a path or title longer than a packet holds
    SourceTooLarge,       // larger than any list or sheet
    NotAPacket,           // no packet count
    NotText,              // binary bytes in a list or sheet
    TooManyClips,         // more entries than a packet's count holds
    CueDamaged,           // a line that is no sheet command, or one out of place
    CueTooManyTracks,     // more tracks than a sheet may hold
    CueBadTime,           // a track time that is missing, broken or out of order
    CueNoTrack,           // no FILE, or a single FILE without tracks
    CueFilesWithSeveralTracks, // several FILEs, one of them holding several tracks
    ClipWithoutPath,      // a clip naming no file, which a list cannot hold
    NotABrakePacket,      // a sheet is made from a brake packet only
    BrakeTooManyParts,    // more parts than a sheet holds tracks
    BrakeBadTime,         // a part time that is negative or out of order
    BrakeTimeNotANumber,  // a part time that is no number
    BrakeWithoutFile,     // a brake packet that names no media file
    TargetUnwritable,
};

// A problem and the line of the source it was found on (0 when none).
struct ProblemAt {
    Problem problem = Problem::None;
    int line = 0;
};

} // namespace ovantis::converter
