#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdint>

namespace ovantis::disc {

// Carries out "--help" or "--build PROJECT.dmj [TARGET]" (`arguments` without the program
// name): builds the project's layout into TARGET or the project's saved path, printing the
// log lines and a final count. Returns the exit code: 0 only when every file arrived, 1
// when some did not, 2 for a command line, project or target that cannot be used.
int RunHeadlessBuild(const QStringList& arguments, QTextStream& out, QTextStream& errors,
                     const QString& programFolder, std::int16_t uiLanguage);

} // namespace ovantis::disc
