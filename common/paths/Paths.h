#pragma once

#include <QString>
#include <QStringView>

namespace ovantis {

// Paths in the suite's files may use '\' (files made on Windows) or '/'; every helper
// here accepts both as a separator.
bool IsPathSeparator(QChar c);

// The part of `path` up to and including its last separator; "" when it has none.
QString ExtractFolder(QStringView path);

// The file name of `path` cut before its last dot; "" when the path has no separator
// or the name has no dot ("C:\a\b.c.mid" gives "b.c").
QString ExtractTitle(QStringView path);

// True for "/x", "\x" and drive paths such as "C:\x".
bool IsAbsolutePath(QStringView path);

// `relative` taken from inside `folder`, as a change into `folder` followed by opening
// `relative` would find it; an absolute `relative` stands for itself.
QString JoinPath(QStringView folder, QStringView relative);

// A path of the suite's files as this system opens it: separators made '/', relative
// paths taken from the process's current folder, "." and ".." folded. A path that names
// an existing file as written (a name the system gave, where '\' is a legal character)
// keeps its backslashes.
QString LocalPath(QStringView path);

// True when `path` (one trailing separator ignored) names a file that can be opened for
// reading; a folder is no file.
bool FileExists(QStringView path);

// The folder of the running program, ending in '/'.
QString ProgramFolder();

} // namespace ovantis
