/*
 * Defines the playback category; below warnings it stays silent unless logging rules enable it.
 */
#include "PlaybackLog.h"

Q_LOGGING_CATEGORY(lcPlayback, "ovantis.playback", QtWarningMsg)
