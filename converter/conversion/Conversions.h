#pragma once

#include "formats/M3uList.h"
#include "formats/TextEncoding.h"
#include "formats/Problem.h"

#include <QString>

#include <functional>

namespace ovantis::converter {

// What a conversion did: the problem that stopped it (nothing written then), or the
// number of clips or parts written and of clip files renamed.
struct Outcome {
    ProblemAt problem;
    int written = 0;
    int renamed = 0;
    TextEncoding encoding; // how a list or sheet source was read

    bool Succeeded() const { return problem.problem == Problem::None; }
};

struct ExportOptions {
    bool renameByTitle = false; // rename each clip file in its own folder after its title
    M3uForm form = M3uForm::Extended;
};

// Told how far a conversion is: `done` of `total` clips.
using Progress = std::function<void(int done, int total)>;

// Every conversion refuses, writing nothing: a source that is no regular file (a folder, a
// named pipe: never opened) or whose extension does not fit the conversion, a target that
// is its own source, a target whose extension does not fit what it gets (.m3u or .m3u8
// for a list, .cue for a sheet, .ovl for a packet), a target that is a symbolic link, a
// named pipe or a device (never written through), and a path or title that, as written,
// is longer than a packet, list or sheet reads back.

// Packet → m3u list. The list holds the clips of the packet as plain readers see it
// ([main] files and [file i]), their relative paths rewritten to name the same files from
// the list's folder. A clip without a path is refused: a list cannot hold it. Renaming
// keeps each file in its own folder; every clip naming a renamed file, however spelled,
// names its new name, in the list and in the packet, whose path keys are edited. The list
// file is replaced in one step.
Outcome ExportPacketToM3u(const QString& packetFile, const QString& listFile, const ExportOptions& options,
                          const Progress& progress = {});

// m3u list → packet: a clip per list entry, titled by its "#EXTINF" line (an empty title
// as well) or, without one, by the entry itself, relative paths rewritten for the packet's folder, file: URLs of this
// machine as local paths. The packet file is replaced, so that no key of an older file
// stays in it.
Outcome ImportM3uToPacket(const QString& listFile, const QString& packetFile, const Progress& progress = {});

// Brake packet → CUE sheet: one FILE, a track per part. Refused: a packet that names no
// media file, a part time that is no number, negative or out of order, more than 99
// parts.
Outcome ExportBrakePacketToCue(const QString& packetFile, const QString& sheetFile);

// CUE sheet → packet: a sheet with one FILE becomes a brake packet (a part per track),
// one with several FILE lines a plain packet with a clip per file; several files of which
// one holds several tracks fit neither and are refused.
Outcome ImportCueToPacket(const QString& sheetFile, const QString& packetFile);

// What a source file is, by its name and, once read, its contents.
enum class SourceKind { Packet, BrakePacket, M3uList, CueSheet };
struct SourceCheck {
    SourceKind kind = SourceKind::M3uList;
    ProblemAt problem;
};
// Reads the source as the conversion will and tells what it is, or why it is refused.
SourceCheck CheckSource(const QString& file);

} // namespace ovantis::converter
