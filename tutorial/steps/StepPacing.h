#pragma once

namespace ovantis::tutorial {

// The interval of the step timer: a tenth of a second, the pace a user can follow. Runs that
// do not watch the pacing may ask for a quicker one through OVANTIS_TUTORIAL_STEP_MS
// (10 to 100 milliseconds); the lessons' waits stay as long in time.
int StepIntervalMilliseconds();

// The steps that last `milliseconds` at that interval, at least one.
int StepsLasting(int milliseconds);

} // namespace ovantis::tutorial
