#pragma once

#include <QString>

namespace ovantis {

// The largest packet or group file that is read: far beyond 32,767 clips of long paths.
inline constexpr qint64 kMaxDocumentSize = qint64(16) << 20;

// Whether the file may be a packet or group file and is worth parsing: not larger than
// kMaxDocumentSize and no NUL byte in its first block (a media file, an image). A missing
// file passes: it reads as a file without keys. Decided from the file's size and first
// block only, so a large media file named as a packet costs no memory.
bool MayBeProfileDocument(const QString& file);

} // namespace ovantis
