#pragma once

#include <QLoggingCategory>

// The steps of the player's start and what each cost, for anyone who runs it with
// QT_LOGGING_RULES="ovantis.startup.info=true": the wall time since main() began and the
// processor time since the process began (the dynamic linker's work included).
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

namespace ovantis {

// Starts the wall clock of the steps; called first thing in main().
void StartStartupLog();

// Logs that the step `name` is done.
void LogStartupStep(const char* name);

} // namespace ovantis
