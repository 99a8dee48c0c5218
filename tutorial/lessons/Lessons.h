#pragma once

#include "ScriptRow.h"

namespace ovantis::tutorial {

inline constexpr int kLessonCount = 6;
inline constexpr int kOptionsLesson = 4;
inline constexpr int kDiscMakerLesson = 5;
inline constexpr int kMainWindowLesson = 0;

// The script of lesson 0 … 5; an empty script for any other number.
const Script& LessonScript(int lesson);

// The last scripted step of a lesson (the step after it ends the lesson); 0 for none.
int LastStep(int lesson);

// The row of `script` whose steps hold `step`, or nullptr.
const ScriptRow* RowOfStep(const Script& script, int step);

} // namespace ovantis::tutorial
