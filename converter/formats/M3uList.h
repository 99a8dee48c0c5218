#pragma once

#include "Problem.h"
#include "TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace ovantis::converter {

// A list holds at most as many entries as a packet's 16-bit count.
inline constexpr std::size_t kMaxListEntries = 32767;
// No list of that many entries comes near this size.
inline constexpr qsizetype kMaxListBytes = qsizetype(64) << 20;
// The longest path or title that a packet can hold.
inline constexpr qsizetype kMaxListValueLength = 2047;

// One clip of an m3u list: the line that names its file and the title of the
// "#EXTINF:<seconds>,<title>" line before it ("" when there is none).
struct ListEntry {
    QString path;
    QString title;
    bool titled = false; // an "#EXTINF" line gave the title, empty or not
    int line = 0;        // where the path stands in a list read
};

struct ListReading {
    std::vector<ListEntry> entries;
    ProblemAt problem;
    TextEncoding encoding;
};

// The clips of an m3u or m3u8 list, read as UTF-8 or in the code page detected
// (DecodeLegacyText). Empty lines and lines beginning with '#' are no clips; an "#EXTINF"
// line gives the next clip its title. Binary bytes, more than kMaxListEntries clips and a
// path or title longer than a packet holds are refused.
ListReading ReadM3u(QByteArrayView bytes);

enum class M3uForm {
    Extended, // "#EXTM3U", then an "#EXTINF:-1,<title>" line before each clip's line
    Plain     // one line per clip and nothing else
};

// The list as UTF-8 with CR LF line ends. An entry without a path is left out (an empty
// line names no clip; callers refuse such clips first), and a relative path beginning with '#' is written after "./", so
// that no line reads back as a comment.
QByteArray WriteM3u(const std::vector<ListEntry>& entries, M3uForm form);

} // namespace ovantis::converter
