#pragma once

#include "Problem.h"
#include "TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace ovantis::converter {

// A sheet holds at most the 99 tracks of a disc.
inline constexpr std::size_t kMaxCueTracks = 99;
inline constexpr qsizetype kMaxCueBytes = qsizetype(1) << 20;
// Sheet times are minutes, seconds and frames, 75 frames a second.
inline constexpr int kCueFramesPerSecond = 75;
// The longest title or file name that a packet can hold.
inline constexpr qsizetype kMaxCueTextLength = 2047;

struct CueTrack {
    int number = 0;
    QString title;
    QString performer;
    qint64 startFrame = -1; // INDEX 01
};

struct CueFile {
    QString path; // as the sheet writes it: relative to the sheet's folder, or absolute
    QString type; // WAVE, MP3, AIFF …
    std::vector<CueTrack> tracks;
};

struct CueSheet {
    QString title;
    QString performer;
    std::vector<CueFile> files;
};

struct CueReading {
    CueSheet sheet;
    ProblemAt problem;
    TextEncoding encoding;
};

// A CUE sheet as rippers and players write it, its encoding detected like a list's. A
// track belongs to the FILE of its INDEX 01 (a gap appended to the previous file leaves
// the TRACK line before the FILE line); TITLE and PERFORMER before the first FILE name
// the disc. Refused, with the line where the fault shows: binary bytes; a line that is no
// command or is out of place; more than 99 tracks or FILE lines; a track without INDEX 01,
// a broken time, or an INDEX 01 not after the previous track's in the same file; a text
// longer than a packet holds; a sheet with no FILE, or with one FILE and no track.
CueReading ReadCueSheet(QByteArrayView bytes);

// The sheet as UTF-8 with CR LF line ends; quotes inside texts are written as they are,
// as rippers do, and read back so.
QByteArray WriteCueSheet(const CueSheet& sheet);

// "mm:ss:ff" of a frame count, and back (nothing for a broken time).
QString CueTimeText(qint64 frames);
std::optional<qint64> CueTimeFrames(QStringView text);

// A brake time ("000012.50") of a sheet frame: the nearest hundredth of a second.
QString BrakeTimeOfFrame(qint64 frame);
// The sheet frame nearest to a brake time in seconds; nothing for a negative time or one
// beyond the longest a sheet writes (9999 minutes).
std::optional<qint64> FrameOfSeconds(double seconds);

// The file type word of a sheet's FILE line for a media file, by its extension.
QString CueFileType(QStringView mediaFile);

} // namespace ovantis::converter
