#pragma once

#include "paths/Paths.h"

#include <QString>

namespace ovantis {

// Set by an editor's "Ok" after it wrote temp.ovl or temp.ovg into the settings folder;
// never cleared (the main window tests it together with the file's presence).
extern bool EditorResult;

// The editors' results lie beside the settings file: in the program folder, or in the
// user's settings folder where the program folder cannot be written.
inline QString PacketEditorResultFile(const QString& settingsFile)
{
    return ExtractFolder(settingsFile) + QStringLiteral("temp.ovl");
}

inline QString GroupEditorResultFile(const QString& settingsFile)
{
    return ExtractFolder(settingsFile) + QStringLiteral("temp.ovg");
}

} // namespace ovantis
