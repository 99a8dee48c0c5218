#pragma once

#include <QLoggingCategory>

// The lessons' progress, for anyone who runs the tutorial with
// QT_LOGGING_RULES="ovantis.tutorial.info=true" (the end-to-end tests read it).
Q_DECLARE_LOGGING_CATEGORY(lcTutorial)
