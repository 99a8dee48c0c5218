#pragma once

#include <QLoggingCategory>

// What the player plays and why it moves on, for anyone who runs it with
// QT_LOGGING_RULES="ovantis.playback.info=true" (the end-to-end tests read it).
Q_DECLARE_LOGGING_CATEGORY(lcPlayback)
