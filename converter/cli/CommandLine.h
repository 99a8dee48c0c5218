#pragma once

#include <QStringList>

#include <cstdio>

namespace ovantis::converter {

// Exit statuses of the command-line use.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1; // the conversion did not take place; nothing written
inline constexpr int kExitUsage = 2;   // the command line itself is wrong

// Carries out a conversion named on the command line (the arguments after the program's
// name), telling what it did on `out` and what went wrong on `errors`; the exit status.
int RunCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* errors);

} // namespace ovantis::converter
