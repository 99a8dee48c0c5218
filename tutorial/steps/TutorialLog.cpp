/*
 * Defines the tutorial's category, silent below warnings unless logging rules enable it.
 */
#include "TutorialLog.h"

Q_LOGGING_CATEGORY(lcTutorial, "ovantis.tutorial", QtWarningMsg)
