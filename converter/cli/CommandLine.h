#pragma once

#include <QStringList>

#include <cstdio>

namespace ovantis::converter {

// Exit statuses of the command-line use.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // the target could not be written; nothing written
inline constexpr int kExitRefused = 2; // the command line, the source or the target refused; nothing written

// Carries out a conversion named on the command line (the arguments after the program's
// name), telling what it did on `out` and what went wrong on `errors`; the exit status.
int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* errors);

} // namespace ovantis::converter
