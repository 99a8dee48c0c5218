#pragma once

#include <QByteArray>
#include <QString>

namespace ovantis {

// A path as the Exec key of a desktop entry needs it: quoted when it holds a blank or
// another reserved character, so that they stay part of the path; as it is otherwise.
QString QuotedForExec(const QString& path);

// A text as a string key of a desktop entry holds it (TryExec=, Name=): backslashes, line
// breaks and tabs escaped, a leading blank as "\s".
QString DesktopString(const QString& text);

// The user's own list of default applications: mimeapps.list of the XDG configuration folder.
QString UserMimeAppsList();

enum class FileWrite { Unchanged, Written, Failed };

// Puts `text` into the file at `path` (its folder made when missing) in one replacement;
// a file that already holds exactly this text is left alone.
FileWrite WriteFileIfChanged(const QString& path, const QByteArray& text);

} // namespace ovantis
