#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace ovantis::converter {

// The file name a title gives: its last path component (after the last '\' or '/'),
// trimmed; "" for ".", ".." and empty names.
QString NameFromTitle(QStringView title);

// Renames the clip file `file` to the name its title gives, inside `folder`. Only a regular
// file that lies in `folder` or below it moves, only into `folder` itself, and never onto
// an existing file. The new name, or nothing when the file keeps its name.
std::optional<QString> RenameByTitle(const QString& file, const QString& folder, QStringView title);

} // namespace ovantis::converter
