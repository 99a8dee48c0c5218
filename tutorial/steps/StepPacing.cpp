/*
 * Reads the step timer's interval from the environment, clamped to 10–100 ms and 100 when unset or
 * unreadable, and turns a wait into whole steps.
 */
#include "StepPacing.h"

#include <QtGlobal>

#include <algorithm>

namespace ovantis::tutorial {
namespace {

constexpr int kDesignedInterval = 100;
constexpr int kQuickestInterval = 10;

} // namespace

int StepIntervalMilliseconds()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("OVANTIS_TUTORIAL_STEP_MS", &ok);
    return ok ? std::clamp(asked, kQuickestInterval, kDesignedInterval) : kDesignedInterval;
}

int StepsLasting(int milliseconds)
{
    const int interval = StepIntervalMilliseconds();
    // Rounds up: 250 ms at 100 ms gives 3 steps, and 0 ms still gives 1.
    return std::max(1, (milliseconds + interval - 1) / interval);
}

} // namespace ovantis::tutorial
