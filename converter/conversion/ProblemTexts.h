#pragma once

#include "formats/Problem.h"

#include <QString>

namespace ovantis::converter {

// What the user is told about a problem, in English or Russian.
QString ProblemText(Problem problem, bool russian);
// The same, after the line of the source where it was found ("Line 12: …").
QString ProblemText(ProblemAt problem, bool russian);

} // namespace ovantis::converter
