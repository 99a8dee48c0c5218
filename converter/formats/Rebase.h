#pragma once

#include <QString>
#include <QStringView>

namespace ovantis::converter {

// "http://…", "file:///…" and the like: a list entry that is no file path.
bool IsUrl(QStringView path);

// A list entry or clip path as a path of this system: a file: URL as its local file; any
// other text as it stands.
QString LocalFileOfEntry(QStringView path);

// A path that names, from `toFolder`, the file that `path` names from `fromFolder` (both
// folders absolute). Absolute paths and URLs stay as they are, and so does every path when
// the two folders are the same. A path written with '\' keeps '\'.
QString RebasePath(QStringView path, const QString& fromFolder, const QString& toFolder);

// Whether the relative `path` stays inside the folder it is taken from: not absolute, no
// URL, and no ".." that climbs above the folder.
bool StaysInsideFolder(QStringView path);

} // namespace ovantis::converter
