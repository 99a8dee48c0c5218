#pragma once

#include "Problem.h"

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

struct CueTrack {
    int number = 0;
    QString title;
    QString performer;
    qint64 startFrame = -1; // INDEX 01
};

struct CueFile {
    QString path; // relative to the sheet's folder, as the sheet writes it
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
};

// A CUE sheet, read as UTF-8 or Windows-1251 like a list. Refused, with the line where
// the fault shows: binary bytes; a line that is no command or is out of place; more than
// 99 tracks or FILE lines; a track without INDEX 01, a broken time, or an INDEX 01 not
// after the previous track's in the same file; a FILE outside the sheet's folder; a sheet
// with no FILE, or with one FILE and no track.
CueReading ReadCueSheet(QByteArrayView bytes);

// The sheet as UTF-8 with CR LF line ends; '"' inside texts, which a sheet cannot quote,
// becomes '\''.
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
